// Puts a form's frames on its window without SDL's window surface, where
// the system can take the frame as it is: the program then holds one copy
// of the window's pixels (the form's frame) instead of two, SDL's surface
// being a second one of the same size. Filled by the platform's folder
// (x11/ on Linux; none on Windows, or where the window's pixel layout is
// another than the frame's, where SDL's surface serves).
#pragma once

#include "platform/core/types.h"
#include "platform/graphics/bitmap.h"

#include <SDL.h>

#include <memory>
#include <vector>

class NativePresenter {
public:
    // nullptr where SDL's window surface is to be used for `window`.
    static std::unique_ptr<NativePresenter> For(SDL_Window* window);
    virtual ~NativePresenter() = default;

    // Puts `rects` of `frame` on the window, which keeps showing them
    // (when it is shown, uncovered, or not yet shown at all) until the next
    // frame covers them.
    virtual void Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects) = 0;
};
