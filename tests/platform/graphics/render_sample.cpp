// Renders a sample of the drawing primitives (bevels, edit box, button,
// 12-pixel Song text, bold 19-pixel text) into a PPM file, for a person to
// look at: render_sample <out.ppm>
#include "platform/graphics/bevel.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_state_saver.h"
#include "platform/graphics/font_engine.h"
#include "tests/platform/graphics/song_request.h"

#include <cstdio>
#include <fstream>
#include <iostream>

using namespace gfx;

namespace {

void WritePpm(const Bitmap& b, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << b.width << " " << b.height << "\n255\n";
    for (std::uint32_t p : b.pixels) {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: render_sample <out.ppm>\n";
        return 2;
    }
    FontEngine fonts;
    const Font& song = fonts.Get(Song(-12));
    const Font& big = fonts.Get(Song(-19, true));

    Bitmap frame(300, 150, ColorToArgb(clBtnFace));
    Canvas canvas(frame);
    DrawBevel(canvas, {0, 0, 300, 150}, Bevel::RaisedPanel);

    // A caption and a sunken edit box, as a child painted in its own coordinates.
    canvas.DrawText(12, 16, U"明文数据：", song, clWindowText);
    {
        CanvasStateSaver saver(canvas);
        canvas.MoveOrigin(76, 12);
        canvas.IntersectClip({0, 0, 150, 20});
        const TRect inside = DrawBevel(canvas, {0, 0, 150, 20}, Bevel::SunkenEdge);
        canvas.FillRect(inside, clWindow);
        canvas.DrawText(4, (20 - song.Height()) / 2, U"Keltmere", song, clWindowText);
    }

    // A raised button with a centred caption and its focus outline.
    {
        CanvasStateSaver saver(canvas);
        canvas.MoveOrigin(76, 44);
        canvas.IntersectClip({0, 0, 75, 25});
        const TRect inside = DrawBevel(canvas, {0, 0, 75, 25}, Bevel::RaisedButton);
        const std::u32string caption = U"RC4加密";
        canvas.DrawText((75 - song.TextWidth(caption)) / 2, (25 - song.Height()) / 2, caption, song, clBtnText);
        canvas.DrawFocusRect({inside.Left + 2, inside.Top + 2, inside.Right - 2, inside.Bottom - 2});
    }
    {
        CanvasStateSaver saver(canvas);
        canvas.MoveOrigin(160, 44);
        canvas.IntersectClip({0, 0, 75, 25});
        DrawBevel(canvas, {0, 0, 75, 25}, Bevel::PressedButton);
        const std::u32string caption = U"RC4解密";  // pressed: the caption moves one pixel down-right
        canvas.DrawText((75 - song.TextWidth(caption)) / 2 + 1, (25 - song.Height()) / 2 + 1, caption, song,
                        clBtnText);
    }

    canvas.DrawText(12, 80, U"QQ: 12345678", song, clWindowText);
    canvas.DrawText(120, 80, U"点击获取源代码", song, clRed);
    canvas.DrawText(12, 104, U"Keltmere", big, clBlue);
    canvas.DrawText(120, 108, U"www.example.com ☃", song, clBlue);
    DrawBevel(canvas, {240, 100, 290, 140}, Bevel::LoweredPanel);

    WritePpm(frame, argv[1]);
    return 0;
}
