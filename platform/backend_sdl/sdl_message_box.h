// The SDL backend's message box, drawn by the program itself in the classic
// look: a decorated dialog window titled with the caption, the button-face
// background, a 32x32 icon on the left (drawn here, antialiased), the text to
// its right in the 12-pixel Song font, wrapped to at most kMaxTextWidth, and
// a default "确定" button centred below. Enter, Space (on release), Escape, a
// click on the button or a close request from the window manager close it.
//
// Modal: Run() takes every SDL event until the box is closed. Input for the
// application's other windows is dropped; their exposures are handed to a
// callback (so they can show their last frame again) and their other window
// events (moves, focus, close requests) are put back in SDL's queue for the
// application once the box is gone. Waiting goes through SdlEventWait, so
// destroying the box's window cannot race SDL's own wake-up message.
#pragma once

#include "platform/backend/backend.h"
#include "platform/core/types.h"
#include "platform/graphics/bitmap.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {
class Font;
}

class SdlEventWait;

// The lines `text` is shown in: broken at '\n', and where a line would be
// wider than `maxWidth`, after its last space or between two characters
// next to a CJK one (never before closing CJK punctuation); a word wider
// than `maxWidth` on its own is broken between characters. Spaces at a
// break are dropped.
std::vector<std::u32string> WrapMessageText(std::u32string_view text, const gfx::Font& font, int maxWidth);

class SdlMessageBox {
public:
    static constexpr int kMaxTextWidth = 400;

    // `font` (the 12-pixel Song font) must outlive the box.
    SdlMessageBox(std::string captionUtf8, std::string_view textUtf8, MessageBoxIcon icon, const gfx::Font& font);

    // The client area's size and where its parts lie in it.
    int Width() const { return width_; }
    int Height() const { return height_; }
    TRect IconRect() const { return iconRect_; }
    TRect TextRect() const { return textRect_; }
    TRect ButtonRect() const { return buttonRect_; }
    const std::vector<std::u32string>& Lines() const { return lines_; }

    // The client area, with the button drawn pressed or not.
    gfx::Bitmap Paint(bool buttonPressed) const;

    // Shows the box centred over `parent` (or on display 0 without one) and
    // handles events until it is closed. `otherWindowExposed` receives the
    // SDL id of any other window whose pixels were lost meanwhile. Throws
    // Exception when SDL cannot make the window.
    void Run(SdlEventWait& wait, SDL_Window* parent, const std::function<void(Uint32)>& otherWindowExposed);

private:
    void PaintIcon(gfx::Bitmap& target) const;
    void PaintButton(gfx::Bitmap& target, bool pressed) const;

    std::string caption_;
    MessageBoxIcon icon_;
    const gfx::Font* font_;
    std::vector<std::u32string> lines_;
    int width_ = 0;
    int height_ = 0;
    TRect iconRect_;
    TRect textRect_;
    TRect buttonRect_;
};
