// A pop-up menu drawn on top of its form: a column of items, each run by a
// click or its accelerator key. While it is open the form hands it the
// keyboard, and a press anywhere else closes it.
#pragma once

#include "platform/vcl/win_control.h"

#include <functional>
#include <vector>

struct TMenuItemInfo {
    AnsiString caption;  // empty for a separator line
    char accelerator = 0;  // upper-case letter, shown as "(X)"
    bool enabled = true;
    std::function<void()> action;
};

class TMenuPopup : public TWinControl {
public:
    explicit TMenuPopup(TComponent* owner);

    // Opens the menu with its top-left near `formPoint`, kept inside the form.
    void Popup(TPoint formPoint, std::vector<TMenuItemInfo> items);
    void CloseUp();
    // Turns an item on or off while the menu is open (what it depends on
    // may become known only then); a disabled item loses the highlight.
    void SetItemEnabled(int index, bool enabled);
    const std::vector<TMenuItemInfo>& Items() const { return items_; }
    int Highlighted() const { return highlighted_; }

    bool KeyDown(TKey key, TShiftState shift) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void Paint(gfx::Canvas& canvas) override;

private:
    int ItemAt(int y) const;
    int ItemTop(int index) const;
    int ItemHeight(int index) const;
    void Choose(int index);
    void Step(int direction);

    std::vector<TMenuItemInfo> items_;
    int highlighted_ = -1;
};
