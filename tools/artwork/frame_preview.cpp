/*
 * Paints the frame back to front onto one canvas: background and panel, title bar, side borders,
 * bottom bar. Each picture is loaded by its plain scale-1 name, decoded and copied opaquely, so
 * later pieces hide earlier ones and the order of the calls decides what shows where they overlap.
 * Clipping to the piece, its parent bar and the canvas keeps each copy within bounds.
 */
#include "frame_preview.h"

#include "file_io.h"
#include "jpeg_file.h"
#include "preview_font.h"

#include "platform/text/exception.h"

#include <algorithm>
#include <string>

namespace {

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
};

// Rectangles that do not meet give right <= left or bottom <= top; the drawing loops then run zero
// times.
Rect Intersect(Rect a, Rect b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Rect Piece(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Takes rgb as 0xRRGGBB and stores red, green, blue.
void Fill(RgbImage& canvas, Rect area, std::uint32_t rgb)
{
    area = Intersect(area, {0, 0, canvas.width, canvas.height});
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            std::uint8_t* pixel = canvas.At(x, y);
            pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
            pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
            pixel[2] = static_cast<std::uint8_t>(rgb);
        }
    }
}

// Draws `picture` at its natural size from the piece's top-left corner,
// clipped to the piece and to its parent.
void DrawPicture(RgbImage& canvas, const RgbImage& picture, Rect piece, Rect parent)
{
    // Including the picture's own size keeps the source coordinates below inside the picture when
    // the piece is larger than it.
    const Rect clip =
        Intersect(Intersect(piece, parent), Intersect(Piece(piece.left, piece.top, picture.width, picture.height),
                                                      {0, 0, canvas.width, canvas.height}));
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x)
            std::copy_n(picture.At(x - piece.left, y - piece.top), 3, canvas.At(x, y));
}

class PictureFolder {
public:
    explicit PictureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Reads and decodes the file on each call; nothing is cached.
    RgbImage Load(const std::string& name) const { return DecodeJpeg(ReadWholeFile(folder_ / (name + ".jpg"))); }

private:
    std::filesystem::path folder_;
};

constexpr std::uint32_t kFormColour = 0xCFCFCF;
constexpr std::uint32_t kButtonFace = 0xD4D0C8;
constexpr int kTitleHeight = 40;
constexpr int kBottomHeight = 12;

}  // namespace

RgbImage ComposeFramePreview(const PreviewRequest& request)
{
    const int w = request.width, h = request.height;
    if (w < 100 || h < 100 || w > 4096 || h > 4096)
        throw Exception("preview size must be between 100 and 4096 pixels each way");
    const PictureFolder pictures(request.pictures);
    RgbImage canvas(w, h);
    Fill(canvas, {0, 0, w, h}, kFormColour);

    // The application's panel fills what the frame leaves free.
    Fill(canvas, Piece(10, kTitleHeight, w - 23, h - kTitleHeight - kBottomHeight), kButtonFace);

    // Title bar, pieces bottom to top.
    const Rect titleBar = Piece(0, 0, w, kTitleHeight);
    // The middle picture ends at column 81 + 1024 = 1105, so in wide windows this colour stays
    // visible between it and title-right.
    Fill(canvas, titleBar, kButtonFace);
    DrawPicture(canvas, pictures.Load("title-center"), Piece(81, 0, 1024, 40), titleBar);
    const Rect captionLabel = Intersect(Piece(82, 11, w - 175, 31), titleBar);
    // Centres the text in the label: with w = 400 the label is 225 wide, and a 65-pixel caption
    // starts at 82 + 80 = 162. A caption wider than the label gets a start left of it.
    const int captionLeft = 82 + ((w - 175) - PreviewTextWidth(request.caption.c_str())) / 2;
    const std::uint8_t white[3] = {255, 255, 255};
    DrawPreviewText(canvas, request.caption.c_str(), captionLeft, 14,
                    {captionLabel.left, captionLabel.top, captionLabel.right, captionLabel.bottom}, white);
    // The end pieces follow the caption, so they cover any of it that reaches under them. In
    // windows narrower than 175 pixels they overlap each other, and title-left wins.
    DrawPicture(canvas, pictures.Load("title-right"), Piece(w - 94, 0, 94, 49), titleBar);
    DrawPicture(canvas, pictures.Load("title-left"), Piece(0, 0, 81, 49), titleBar);
    // The buttons lie within title-right's columns, so they must be drawn after it.
    const bool minimize = request.buttons != PreviewButtons::CloseOnly;
    if (minimize)
        DrawPicture(canvas, pictures.Load("button-min"), Piece(w - 55, 4, 17, 19), titleBar);
    // Restore and maximize share one slot, and a request selects at most one of them.
    if (request.buttons == PreviewButtons::MinRestoreClose)
        DrawPicture(canvas, pictures.Load("button-restore"), Piece(w - 38, 4, 17, 19), titleBar);
    if (request.buttons == PreviewButtons::MinMaxClose)
        DrawPicture(canvas, pictures.Load("button-max"), Piece(w - 38, 4, 17, 19), titleBar);
    DrawPicture(canvas, pictures.Load("button-close"), Piece(w - 21, 4, 17, 19), titleBar);

    // Side borders between the bars.
    const Rect window{0, 0, w, h};
    // A 300-pixel-high window leaves 300 - 40 - 12 = 248 rows. The border pictures have 800 rows;
    // below them the form colour remains.
    const int sideHeight = h - kTitleHeight - kBottomHeight;
    DrawPicture(canvas, pictures.Load("border-left"), Piece(0, kTitleHeight, 10, sideHeight), window);
    DrawPicture(canvas, pictures.Load("border-right"), Piece(w - 13, kTitleHeight, 13, sideHeight), window);

    // Bottom bar, pieces bottom to top.
    const int bottom = h - kBottomHeight;
    const Rect bottomBar = Piece(0, bottom, w, kBottomHeight);
    Fill(canvas, bottomBar, kButtonFace);
    DrawPicture(canvas, pictures.Load("bottom-left"), Piece(0, bottom, 10, 12), bottomBar);
    // Starts at column 8 and so covers the last two columns of bottom-left. Both are cut from the
    // same design, so the overlap matches.
    DrawPicture(canvas, pictures.Load("bottom-center"), Piece(8, bottom, 1024, 12), bottomBar);
    // Drawn last to cover the bottom edge's right end. The piece is 12 columns wide, so the
    // picture's thirteenth is cut off.
    DrawPicture(canvas, pictures.Load("bottom-right"), Piece(w - 12, bottom, 12, 12), bottomBar);
    return canvas;
}
