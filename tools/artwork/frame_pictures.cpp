/*
 * Turns picture names into JPEG files. A name selects its size from the list and its colour field
 * from FieldFor; the field is wrapped for the requested scale, rendered to pixels, encoded and
 * written. The list and FieldFor must therefore know the same names.
 */
#include "frame_pictures.h"

#include "file_io.h"
#include "frame_pieces.h"
#include "jpeg_file.h"
#include "scaled_field.h"
#include "title_buttons.h"

#include "platform/text/exception.h"

namespace {

// Button columns inside title-right: they sit at W - 55, W - 38 and
// W - 21 while title-right starts at W - 94.
constexpr double kMinimizeLeft = 94 - 55;
constexpr double kMaximizeLeft = 94 - 38;
constexpr double kCloseLeft = 94 - 21;

// Button fields are built from the title-right field plus the button's left column in it, for
// example 94 - 38 = 56 for maximize. Restore uses the same column because it takes maximize's
// place.
ColourField FieldFor(const std::string& name)
{
    if (name == "title-left")
        return frame_pieces::TitleLeft();
    if (name == "title-center")
        return frame_pieces::TitleCenter();
    if (name == "title-right")
        return frame_pieces::TitleRight();
    if (name == "button-min")
        return TitleButtonField(TitleButton::Minimize, frame_pieces::TitleRight(), kMinimizeLeft);
    if (name == "button-max")
        return TitleButtonField(TitleButton::Maximize, frame_pieces::TitleRight(), kMaximizeLeft);
    if (name == "button-restore")
        return TitleButtonField(TitleButton::Restore, frame_pieces::TitleRight(), kMaximizeLeft);
    if (name == "button-close")
        return TitleButtonField(TitleButton::Close, frame_pieces::TitleRight(), kCloseLeft);
    if (name == "border-left")
        return frame_pieces::BorderLeft();
    if (name == "border-right")
        return frame_pieces::BorderRight();
    if (name == "bottom-left")
        return frame_pieces::BottomLeft();
    if (name == "bottom-center")
        return frame_pieces::BottomCenter();
    if (name == "bottom-right")
        return frame_pieces::BottomRight();
    throw Exception("no frame picture named " + name);
}

}  // namespace

const std::vector<FramePicture>& FramePictureList()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<FramePicture> list{
        {"title-left", 81, 49},    {"title-center", 1024, 49}, {"title-right", 94, 49},
        {"button-min", 17, 19},    {"button-max", 17, 19},     {"button-restore", 17, 19},
        {"button-close", 17, 19},  {"border-left", 10, 800},   {"border-right", 13, 800},
        {"bottom-left", 10, 12},   {"bottom-center", 1024, 12}, {"bottom-right", 13, 12},
    };
    return list;
}

std::string FramePictureName(const std::string& name, int scale)
{
    return scale == 1 ? name : name + "@" + std::to_string(scale) + "x";
}

// Accepts any scale from 1 up, not just those in kFramePictureScales. The size grows with the
// scale: button-min, 17 x 19, becomes 34 x 38 at scale 2.
RgbImage DrawFramePicture(const std::string& name, int scale)
{
    if (scale < 1)
        throw Exception("a frame picture's scale must be 1 or more");
    for (const FramePicture& picture : FramePictureList())
        if (picture.name == name)
            return RenderColourField(picture.width * scale, picture.height * scale, ScaledField(FieldFor(name), scale));
    throw Exception("no frame picture named " + name);
}

void WriteFramePictures(const std::filesystem::path& folder)
{
    // An existing folder is no error, and files of the same name in it are overwritten. Three
    // scales of twelve pictures make 36 files.
    std::filesystem::create_directories(folder);
    for (int scale : kFramePictureScales)
        for (const FramePicture& picture : FramePictureList())
            WriteWholeFile(folder / (FramePictureName(picture.name, scale) + ".jpg"),
                           EncodeJpeg(DrawFramePicture(picture.name, scale)));
}
