#include "platform/vcl/hint_window.h"

#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/control_font.h"

#include <algorithm>

namespace {
constexpr int kPadX = 3;
constexpr int kPadY = 2;
} // namespace

THintWindow::THintWindow(TComponent* owner) : TWinControl(owner)
{
    SetVisible(false);
    SetColor(clInfoBk);
}

void THintWindow::ActivateHint(TPoint formPoint, const AnsiString& text)
{
    SetCaption(text);
    const gfx::Font& font = RenderFont(Font());
    const int width = font.TextWidth(AnsiToUtf32(text)) + 2 * kPadX;
    const int height = font.Height() + 2 * kPadY;
    int left = formPoint.x;
    int top = formPoint.y;
    if (const TWinControl* parent = Parent()) {
        left = std::clamp(left, 0, std::max(0, parent->ClientWidth() - width));
        if (top + height > parent->ClientHeight())
            top = std::max(0, formPoint.y - height - 24);  // above the pointer instead
    }
    SetBounds(left, top, width, height);
    BringToFront();
    SetVisible(true);
}

void THintWindow::Paint(gfx::Canvas& canvas)
{
    canvas.FillRect(ClientRect(), clInfoBk);
    canvas.FrameRect(ClientRect(), clInfoText);
    const gfx::Font& font = RenderFont(Font());
    canvas.DrawText(kPadX, kPadY, AnsiToUtf32(Caption()), font, clInfoText);
}
