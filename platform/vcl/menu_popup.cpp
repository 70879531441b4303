#include "platform/vcl/menu_popup.h"

#include "platform/graphics/bevel.h"
#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/control_host.h"

#include <algorithm>

namespace {

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kTextLeft = 22;
constexpr int kTextRight = 24;
constexpr int kBorder = 3;

AnsiString Label(const TMenuItemInfo& item)
{
    if (!item.accelerator)
        return item.caption;
    return item.caption + "(" + std::string(1, item.accelerator) + ")";
}

} // namespace

TMenuPopup::TMenuPopup(TComponent* owner) : TWinControl(owner)
{
    SetVisible(false);
    SetColor(clMenu);
}

int TMenuPopup::ItemHeight(int index) const
{
    return items_[static_cast<std::size_t>(index)].caption.empty() ? kSeparatorHeight : kItemHeight;
}

int TMenuPopup::ItemTop(int index) const
{
    int top = kBorder;
    for (int i = 0; i < index; ++i)
        top += ItemHeight(i);
    return top;
}

int TMenuPopup::ItemAt(int y) const
{
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (y >= ItemTop(i) && y < ItemTop(i) + ItemHeight(i))
            return i;
    return -1;
}

void TMenuPopup::Popup(TPoint formPoint, std::vector<TMenuItemInfo> items)
{
    items_ = std::move(items);
    highlighted_ = -1;
    const gfx::Font& font = RenderFont(Font());
    int width = 0;
    for (const auto& item : items_)
        width = std::max(width, font.TextWidth(AnsiToUtf32(Label(item))));
    width += kTextLeft + kTextRight;
    const int height = ItemTop(static_cast<int>(items_.size())) + kBorder;
    int left = formPoint.x;
    int top = formPoint.y;
    if (const TWinControl* parent = Parent()) {
        if (left + width > parent->ClientWidth())
            left = std::max(0, left - width);
        if (top + height > parent->ClientHeight())
            top = std::max(0, parent->ClientHeight() - height);
    }
    SetBounds(left, top, width, height);
    BringToFront();
    SetVisible(true);
    if (ControlHost* host = Host())
        host->SetPopup(this);
}

void TMenuPopup::CloseUp()
{
    if (ControlHost* host = Host(); host && host->Popup() == this)
        host->SetPopup(nullptr);
    SetVisible(false);
}

void TMenuPopup::SetItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return;
    TMenuItemInfo& item = items_[static_cast<std::size_t>(index)];
    if (item.enabled == enabled)
        return;
    item.enabled = enabled;
    if (!enabled && highlighted_ == index)
        highlighted_ = -1;
    Invalidate();
}

void TMenuPopup::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return;
    const TMenuItemInfo item = items_[static_cast<std::size_t>(index)];
    if (item.caption.empty() || !item.enabled)
        return;
    CloseUp();
    if (item.action)
        item.action();
}

void TMenuPopup::Step(int direction)
{
    const int count = static_cast<int>(items_.size());
    for (int n = 1; n <= count; ++n) {
        const int i = ((highlighted_ < 0 ? (direction > 0 ? -1 : 0) : highlighted_) + direction * n + count * 2) % count;
        if (!items_[static_cast<std::size_t>(i)].caption.empty() && items_[static_cast<std::size_t>(i)].enabled) {
            highlighted_ = i;
            Invalidate();
            return;
        }
    }
}

bool TMenuPopup::KeyDown(TKey key, TShiftState)
{
    switch (key) {
    case VK_ESCAPE: CloseUp(); return true;
    case VK_UP: Step(-1); return true;
    case VK_DOWN: Step(1); return true;
    case VK_RETURN: case VK_SPACE: Choose(highlighted_); return true;
    default: break;
    }
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (items_[static_cast<std::size_t>(i)].accelerator == static_cast<char>(key)) {
            Choose(i);
            return true;
        }
    return true;  // an open menu keeps the keyboard
}

void TMenuPopup::MouseMove(TShiftState shift, int x, int y)
{
    const int index = ClientRect().Contains({x, y}) ? ItemAt(y) : -1;
    const bool usable = index >= 0 && !items_[static_cast<std::size_t>(index)].caption.empty();
    if ((usable ? index : -1) != highlighted_) {
        highlighted_ = usable ? index : -1;
        Invalidate();
    }
    TWinControl::MouseMove(shift, x, y);
}

void TMenuPopup::MouseLeave()
{
    if (highlighted_ != -1) {
        highlighted_ = -1;
        Invalidate();
    }
}

void TMenuPopup::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TWinControl::MouseUp(button, shift, x, y);
    if (ClientRect().Contains({x, y}))
        Choose(ItemAt(y));
}

void TMenuPopup::Paint(gfx::Canvas& canvas)
{
    canvas.FillRect(ClientRect(), clMenu);
    gfx::DrawBevel(canvas, ClientRect(), gfx::Bevel::RaisedButton);
    const gfx::Font& font = RenderFont(Font());
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const TMenuItemInfo& item = items_[static_cast<std::size_t>(i)];
        const int top = ItemTop(i);
        if (item.caption.empty()) {
            canvas.HorizontalLine(kBorder, Width() - kBorder, top + 3, clBtnShadow);
            canvas.HorizontalLine(kBorder, Width() - kBorder, top + 4, clBtnHighlight);
            continue;
        }
        const bool lit = i == highlighted_;
        if (lit)
            canvas.FillRect({kBorder, top, Width() - kBorder, top + kItemHeight}, clHighlight);
        const int y = top + (kItemHeight - font.Height()) / 2;
        const std::u32string text = AnsiToUtf32(Label(item));
        if (!item.enabled) {
            canvas.DrawText(kTextLeft + 1, y + 1, text, font, clBtnHighlight);
            canvas.DrawText(kTextLeft, y, text, font, clGrayText);
        } else {
            canvas.DrawText(kTextLeft, y, text, font, lit ? clHighlightText : clMenuText);
        }
    }
}
