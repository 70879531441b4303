// The SDL windows the backend has made, by SDL window id, and the one that
// holds the mouse. Each window is handed the list when it is made, enters
// it and leaves it; the backend reads it to route events. The list only
// observes the windows.
#pragma once

#include "platform/core/types.h"

#include <SDL.h>

#include <map>

class SdlWindow;

class SdlWindowList {
public:
    void Add(Uint32 id, SdlWindow& window) { windows_[id] = &window; }
    // Forgets the window, and its hold on the mouse.
    void Remove(Uint32 id, const SdlWindow& window)
    {
        if (capturing_ == &window)
            capturing_ = nullptr;
        windows_.erase(id);
        textInputRects_.erase(id);
    }

    SdlWindow* ById(Uint32 id) const
    {
        const auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second;
    }
    const std::map<Uint32, SdlWindow*>& All() const { return windows_; }
    bool Empty() const { return windows_.empty(); }
    // Any one of the windows, for asking the display things; null if none.
    SdlWindow* Any() const { return windows_.empty() ? nullptr : windows_.begin()->second; }

    // The window holding the mouse while a button is down, or null, and
    // the pointer's screen position last reported to it.
    SdlWindow* Capturing() const { return capturing_; }
    void SetCapturing(SdlWindow* window, TPoint pointer)
    {
        capturing_ = window;
        if (window)
            lastReported_ = pointer;
    }
    TPoint LastReported() const { return lastReported_; }
    void SetLastReported(TPoint pointer) { lastReported_ = pointer; }

    // Where a window last asked the input method's candidates to go (its
    // caret, in window pixels); a zero rectangle for one that never asked.
    void SetTextInputRect(Uint32 id, const SDL_Rect& rect) { textInputRects_[id] = rect; }
    SDL_Rect TextInputRect(Uint32 id) const
    {
        const auto it = textInputRects_.find(id);
        return it == textInputRects_.end() ? SDL_Rect{} : it->second;
    }

private:
    std::map<Uint32, SdlWindow*> windows_;
    SdlWindow* capturing_ = nullptr;
    TPoint lastReported_;
    std::map<Uint32, SDL_Rect> textInputRects_;
};
