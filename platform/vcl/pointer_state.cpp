#include "platform/vcl/pointer_state.h"

#include "platform/vcl/win_control.h"

bool IsInside(const TControl* c, const TControl* ancestor)
{
    for (; c; c = c->Parent())
        if (c == ancestor)
            return true;
    return false;
}

PointerState::Cleared PointerState::Forget(const TControl& subtree)
{
    const auto inside = [&](const TControl* c) { return IsInside(c, &subtree); };
    Cleared cleared;
    if (inside(hintControl)) {
        hintControl = nullptr;
        cleared.hint = true;
    }
    if (inside(capture)) {
        capture = nullptr;
        cleared.capture = true;
    }
    if (inside(active)) {
        cleared.active = active;
        active = nullptr;
    }
    if (inside(popup))
        popup = nullptr;
    if (inside(hover))
        hover = nullptr;
    if (inside(clicked))
        clicked = nullptr;
    if (inside(mover))
        mover = nullptr;
    return cleared;
}
