#include "platform/vcl/edit.h"

#include "platform/backend/backend.h"
#include "platform/core/scaling.h"
#include "platform/edit/edit_clipboard_text.h"
#include "platform/graphics/bevel.h"
#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/accessibility_reports.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/app_services.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/control_host.h"
#include "platform/vcl/menu_popup.h"
#include "platform/vcl/property_setters.h"

#include <algorithm>

namespace {

constexpr int kBorder = 2;   // the sunken edge
constexpr int kPadding = 1;  // between the edge and the text
constexpr auto kCaretBlink = std::chrono::milliseconds(530);
constexpr int kPasteItem = 4;  // in the context menu

int CharacterCount(const AnsiString& text)
{
    return static_cast<int>(AnsiToUtf32(text).size());
}

// Width of the first `count` characters.
int PrefixWidth(const gfx::Font& font, std::u32string_view chars, int count)
{
    const int kept = std::clamp<int>(count, 0, static_cast<int>(chars.size()));
    return font.TextWidth(chars.substr(0, static_cast<std::size_t>(kept)));
}

} // namespace

TEdit::TEdit(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
    SetCursor(crIBeam);
}

TEdit::~TEdit() = default;

Clipboard* TEdit::HostClipboard() const
{
    const ControlHost* host = Host();
    return host ? host->SystemClipboard() : nullptr;
}

const AnsiString& TEdit::Text() const
{
    return model_.Text();
}

void TEdit::SetText(const AnsiString& text)
{
    if (model_.SetText(text))
        Changed(true);
}

int TEdit::MaxLength() const
{
    return static_cast<int>(model_.MaxLength());
}

void TEdit::SetMaxLength(int length)
{
    model_.SetMaxLength(static_cast<std::size_t>(std::max(length, 0)));
}

int TEdit::SelStart() const
{
    return static_cast<int>(model_.SelStart());
}

int TEdit::SelLength() const
{
    return static_cast<int>(model_.SelLength());
}

AnsiString TEdit::SelText() const
{
    return model_.SelectedText();
}

void TEdit::SelectAll()
{
    model_.SelectAll();
    Changed(false);
}

void TEdit::SelectRange(std::size_t anchor, std::size_t caret)
{
    model_.Select(anchor, caret);
    Changed(false);
}

void TEdit::ReplaceRange(std::size_t from, std::size_t to, const AnsiString& text)
{
    if (readOnly_)
        return;
    model_.Select(from, to);
    composition_.clear();
    if (text.empty())
        Changed(from != to && model_.Delete());
    else
        Changed(model_.Insert(text));
}

void TEdit::DescribeAccessible(AccessibleDescription& d) const
{
    d.role = a11y::Role::Entry;
    d.focusable = true;
    d.editable = !readOnly_;
    d.singleLine = true;
}

void TEdit::Undo()
{
    if (!readOnly_)
        Changed(model_.Undo());
}

void TEdit::CopyToClipboard()
{
    if (Clipboard* clipboard = HostClipboard(); clipboard && model_.SelLength() > 0)
        clipboard->SetText(
            Utf8ForClipboard(std::string_view(model_.Text()).substr(model_.SelStart(), model_.SelLength())));
}

void TEdit::CutToClipboard()
{
    if (readOnly_) {
        CopyToClipboard();
        return;
    }
    // Off a form there is no clipboard to keep what would be cut.
    Clipboard* clipboard = HostClipboard();
    if (!clipboard)
        return;
    const AnsiString cut = model_.Cut();
    if (cut.empty())
        return;
    clipboard->SetText(Utf8ForClipboard(cut));
    Changed(true);
}

void TEdit::PasteFromClipboard()
{
    if (readOnly_)
        return;
    // A paste asked for again (from the menu, or by the program) takes the
    // place of one still on its way.
    CancelPendingPaste();
    Clipboard* clipboard = HostClipboard();
    if (!clipboard)
        return;
    // The mouse waits for the text with the keys: a click after the paste
    // acts on what was pasted.
    if (ControlHost* host = Host())
        host->HoldInputFor(*this);
    try {
        paste_.Start(*clipboard, [this](const std::string& utf8) { PasteArrived(utf8); });
    } catch (...) {
        ReplayInputHeldForPaste();  // no paste came of it: nothing waits
        throw;
    }
}

void TEdit::PasteArrived(const std::string& utf8)
{
    try {
        Changed(model_.PasteLine(AnsiFirstLineOf(utf8)));
    } catch (...) {
        // Reached from the event loop, past the form's own handler.
        if (AppServices* services = Services())
            services->HandleException();
    }
    ReplayInputHeldForPaste();
}

void TEdit::CancelPendingPaste()
{
    if (!paste_.Pending())
        return;
    paste_.Cancel();
    ReplayInputHeldForPaste();
}

void TEdit::ReplayInputHeldForPaste()
{
    paste_.ReplayHeld();
    if (ControlHost* host = Host(); host && !paste_.Pending())
        host->InputMayGoOn(*this);
}

void TEdit::ClearSelection()
{
    if (!readOnly_ && model_.SelLength() > 0)
        Changed(model_.Delete());
}

void TEdit::ShowContextMenu(TPoint clientPoint)
{
    ControlHost* host = Host();
    if (!host)
        return;
    if (!menu_) {
        menu_ = Create<TMenuPopup>();
        menu_->SetParent(&host->Root());
    }
    const bool selected = model_.SelLength() > 0;
    const bool writable = !readOnly_;
    std::vector<TMenuItemInfo> items{
        {Utf8ToAnsi("撤消"), 'U', writable && model_.CanUndo(), [this] { Undo(); }},
        {},
        {Utf8ToAnsi("剪切"), 'T', writable && selected, [this] { CutToClipboard(); }},
        {Utf8ToAnsi("复制"), 'C', selected, [this] { CopyToClipboard(); }},
        {Utf8ToAnsi("粘贴"), 'P', writable, [this] { PasteFromClipboard(); }},
        {Utf8ToAnsi("删除"), 'D', writable && selected, [this] { ClearSelection(); }},
        {},
        {Utf8ToAnsi("全选"), 'A', model_.SelLength() < model_.Text().size(), [this] { SelectAll(); }},
    };
    menu_->Popup(ClientToForm(clientPoint), std::move(items));
    if (writable)
        AskClipboardForMenu();
}

void TEdit::AskClipboardForMenu()
{
    // Another program may take its time to say whether it has text, or
    // never say: the menu is open meanwhile with Paste on, and a Paste that
    // then finds no text does nothing. An answer that comes while the menu
    // is open turns Paste off if there is no text.
    Clipboard* clipboard = HostClipboard();
    if (!clipboard)
        return;
    clipboardQuestion_.Ask(*clipboard, [this](const std::optional<bool>& hasText) {
        if (menu_ && menu_->Visible())
            menu_->SetItemEnabled(kPasteItem, hasText.value_or(true));
    });
}

const TMenuPopup* TEdit::ContextMenu() const
{
    return menu_ && menu_->Visible() ? menu_ : nullptr;
}

void TEdit::Changed(bool textChanged)
{
    if (textChanged)
        layout_.TextChanged();
    ScrollToCaret();
    Invalidate();
    RestartCaretBlink();
    ReportInputRect();
    if (AccessibilityReports* reports = ListeningReports())
        reports->EditChanged(*this);
    if (textChanged && OnChange && !Loading())
        OnChange(this);
}

bool TEdit::KeyDown(TKey key, TShiftState shift)
{
    // Escape stops waiting for a paste, and the keys held for it apply.
    if (key == VK_ESCAPE && shift == 0 && paste_.Pending()) {
        CancelPendingPaste();
        return true;
    }
    std::function<void()> command = KeyCommand(key, shift);
    if (!command)
        return false;
    if (paste_.Pending())
        paste_.Hold(std::move(command));
    else
        command();
    return true;
}

std::function<void()> TEdit::KeyCommand(TKey key, TShiftState shift)
{
    const bool ctrl = shift & ssCtrl;
    const bool extend = shift & ssShift;
    if (shift & ssAlt)
        return {};
    switch (key) {
    case VK_LEFT:
        return [=, this] { ctrl ? model_.MoveWordLeft(extend) : model_.MoveLeft(extend); Changed(false); };
    case VK_RIGHT:
        return [=, this] { ctrl ? model_.MoveWordRight(extend) : model_.MoveRight(extend); Changed(false); };
    case VK_HOME: return [=, this] { model_.MoveHome(extend); Changed(false); };
    case VK_END: return [=, this] { model_.MoveEnd(extend); Changed(false); };
    case VK_BACK:
        return [=, this] {
            if (!readOnly_)
                Changed(model_.Backspace(ctrl));
        };
    case VK_DELETE:
        return [=, this] {
            if (extend && !ctrl)
                CutToClipboard();
            else if (!readOnly_)
                Changed(model_.Delete(ctrl));
        };
    case VK_APPS: return [this] { ShowContextMenu({TextX(model_.CaretPos()), Height()}); };
    case VK_F10:
        if (!extend)
            return {};
        return [this] { ShowContextMenu({TextX(model_.CaretPos()), Height()}); };
    case VK_INSERT:
        if (ctrl)
            return [this] { CopyToClipboard(); };
        if (extend)
            return [this] { PasteFromClipboard(); };
        return {};
    default:
        break;
    }
    if (!ctrl)
        return {};
    switch (key) {
    case 'A': return [this] { SelectAll(); };
    case 'C': return [this] { CopyToClipboard(); };
    case 'X': return [this] { CutToClipboard(); };
    case 'V': return [this] { PasteFromClipboard(); };
    case 'Z': return [this] { Undo(); };
    default: return {};
    }
}

void TEdit::KeyPress(const AnsiString& text)
{
    if (readOnly_ || text.empty())
        return;
    // Control characters (Tab, Enter, Escape...) are keys, not text.
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x20)
        return;
    const auto type = [this, text] {
        DropComposition();
        Changed(model_.Insert(text));
    };
    if (paste_.Pending())
        paste_.Hold(type);
    else
        type();
}

void TEdit::TextEditing(const AnsiString& text, int cursor, int targetLength)
{
    if (readOnly_)
        return;
    if (composition_.empty() && !text.empty()) {
        // In its turn with typing: after a paste on its way.
        const auto replaceSelection = [this] { Changed(model_.DeleteSelectionForTyping()); };
        if (paste_.Pending())
            paste_.Hold(replaceSelection);
        else
            replaceSelection();
    }
    composition_ = text;
    const int count = CharacterCount(text);
    compositionCursor_ = std::clamp(cursor, 0, count);
    compositionTarget_ = std::clamp(targetLength, 0, count - compositionCursor_);
    ScrollToCaret();
    Invalidate();
    RestartCaretBlink();
    ReportInputRect();
}

void TEdit::DropComposition()
{
    composition_.clear();
    compositionCursor_ = 0;
    compositionTarget_ = 0;
}

void TEdit::ReportInputRect()
{
    const ControlHost* host = Host();
    NativeWindow* window = host ? host->Handle() : nullptr;
    if (!window || !Focused())
        return;
    // At the caret, where the composition starts, rather than at the input
    // method's cursor inside it: the candidate window then stays put while
    // the composition grows (a panel places it as it redraws, which may be
    // before the cursor's last move reaches it).
    const TRect area = TextArea();
    const int x = std::clamp(TextX(model_.CaretPos()), area.Left, std::max(area.Left, area.Right - 1));
    const TPoint origin = ClientToForm({0, 0});
    const TRect rect = scaling::ToDevice(Bounds(origin.x + x, origin.y, 1, Height()), host->Services()->Scale());
    if (reportedInputRect_ == rect)
        return;
    reportedInputRect_ = rect;
    window->SetTextInputRect(rect);
}

void TEdit::FocusChanged(bool focused)
{
    const ControlHost* host = Host();
    NativeWindow* window = host ? host->Handle() : nullptr;
    if (focused) {
        const bool entering = !holdsFocus_;
        holdsFocus_ = true;
        AutoSelectOnEntry(entering);
        if (window)
            window->StartTextInput();
        // Another field may have moved the window's input rectangle since.
        reportedInputRect_.reset();
        ReportInputRect();
        RestartCaretBlink();
    } else {
        // A form that is only deactivated keeps its focused control.
        holdsFocus_ = host && host->ActiveControl() == this;
        if (!holdsFocus_)
            selectWhenActive_ = false;
        if (window)
            window->StopTextInput();
        const bool composing = !composition_.empty();
        DropComposition();
        reportedInputRect_.reset();
        if (composing)
            ScrollToCaret();
        StopCaretBlink();
    }
    Invalidate();
}

void TEdit::AutoSelectOnEntry(bool entering)
{
    const ControlHost* host = Host();
    if (entering) {
        // A left press captures the mouse before it moves the focus.
        const bool byMouse = focusingByMouse_ || (host && host->CaptureControl() == this);
        selectWhenActive_ = autoSelect_ && !byMouse;
    }
    if (selectWhenActive_ && host && host->Active()) {
        selectWhenActive_ = false;
        model_.SelectAll();
        ScrollToCaret();
    }
}

bool TEdit::ShowsFocus() const
{
    return Focused() && Host()->Active();  // focused: it has a host
}

void TEdit::RestartCaretBlink()
{
    StopCaretBlink();
    const ControlHost* host = Host();
    AppServices* services = host ? host->Services() : nullptr;
    if (!Focused() || !services || !host->Active())
        return;
    caretOn_ = true;
    caretTimer_.Start(*services, kCaretBlink, [this] {
        const bool on = !caretOn_;
        RestartCaretBlink();
        caretOn_ = on;
        Invalidate();
    });
}

void TEdit::StopCaretBlink()
{
    caretTimer_.Stop();
    caretOn_ = false;
}

TRect TEdit::TextArea() const
{
    return {kBorder + kPadding, kBorder, Width() - kBorder - kPadding, Height() - kBorder};
}

int TEdit::TextX(std::size_t position) const
{
    return TextArea().Left + static_cast<int>(layout_.XOf(RenderFont(Font()), position));
}

std::size_t TEdit::PositionAt(int x) const
{
    return layout_.PositionAt(RenderFont(Font()), static_cast<long long>(x) - TextArea().Left);
}

TRect TEdit::CharacterRect(std::size_t position) const
{
    const AnsiString& text = model_.Text();
    const std::size_t next = std::min(text.size(), position + AnsiCharSize(text, position));
    const TRect area = TextArea();
    return {TextX(position), area.Top, TextX(next), area.Bottom};
}

TRect TEdit::RangeRect(std::size_t from, std::size_t to) const
{
    const TRect area = TextArea();
    const int left = TextX(std::min(from, to));
    return {left, area.Top, std::max(left, TextX(std::max(from, to))), area.Bottom};
}

std::size_t TEdit::CharacterAt(int x) const
{
    const AnsiString& text = model_.Text();
    std::size_t pos = PositionAt(x);
    if (pos > 0 && (pos == text.size() || TextX(pos) > x))
        pos = AnsiPrevCharPos(text, pos, &model_.SyncPoints());
    return pos;
}

void TEdit::ScrollToCaret()
{
    // A composition needs room after the caret up to its own cursor.
    const gfx::Font& font = RenderFont(Font());
    const int composed = composition_.empty() ? 0 : PrefixWidth(font, AnsiToUtf32(composition_), compositionCursor_);
    layout_.ScrollToShow(font, model_.CaretPos(), std::max(1, TextArea().Width() - composed));
}

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && !(shift & ssDouble)) {
        const std::size_t pos = PositionAt(x);
        if (shift & ssShift)
            model_.Select(model_.AnchorPos(), pos);
        else
            model_.Select(pos, pos);
        selecting_ = true;
        Changed(false);
    }
    if (button == mbRight && CanFocus()) {
        focusingByMouse_ = true;
        SetFocus();
        focusingByMouse_ = false;
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y)
{
    if (selecting_) {
        model_.Select(model_.AnchorPos(), PositionAt(x));
        Changed(false);
    }
    TWinControl::MouseMove(shift, x, y);
}

void TEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        selecting_ = false;
    TWinControl::MouseUp(button, shift, x, y);
    if (button == mbRight && ClientRect().Contains({x, y}))
        ShowContextMenu({x, y});
}

void TEdit::DblClick()
{
    model_.SelectWordAt(model_.CaretPos());
    Changed(false);
    TWinControl::DblClick();
}

void TEdit::Paint(gfx::Canvas& canvas)
{
    const TRect inner = gfx::DrawBevel(canvas, ClientRect(), gfx::Bevel::SunkenEdge);
    canvas.FillRect(inner, Enabled() ? Color() : clBtnFace);
    canvas.IntersectClip(inner);

    const gfx::Font& font = RenderFont(Font());
    const TRect area = TextArea();
    const int y = area.Top + (area.Height() - font.Height()) / 2;
    const TColor textColor = Enabled() ? Font().Color : clGrayText;
    const std::u32string composition = Focused() ? AnsiToUtf32(composition_) : std::u32string();
    const int compositionWidth = font.TextWidth(composition);

    // Only the characters that can show are laid out; what follows the
    // caret makes room for the input method's composition.
    const EditLayoutSlice slice = layout_.Slice(font, inner.Left - area.Left,
                                                inner.Right - area.Left + compositionWidth);
    const std::size_t caret = slice.IndexOfByte(model_.CaretPos());
    const std::size_t selStart = slice.IndexOfByte(model_.SelStart());
    const std::size_t selEnd = slice.IndexOfByte(model_.SelStart() + model_.SelLength());
    const auto xOf = [&](std::size_t index) {
        return area.Left + static_cast<int>(slice.x[index]) + (index >= caret ? compositionWidth : 0);
    };
    // Runs never straddle the caret, so each is shifted for the composition
    // as a whole or not at all.
    const auto run = [&](std::size_t from, std::size_t to, TColor color, TColor background) {
        if (from >= to)
            return;
        const int x = xOf(from);
        const std::u32string_view chars = std::u32string_view(slice.chars).substr(from, to - from);
        if (background != clNone)
            canvas.FillRect(Bounds(x, y, static_cast<int>(slice.x[to] - slice.x[from]), font.Height()), background);
        canvas.DrawText(x, y, chars, font, color);
    };
    if (ShowsFocus() && model_.SelLength() > 0) {
        run(0, selStart, textColor, clNone);
        run(selStart, selEnd, clHighlightText, clHighlight);
        run(selEnd, slice.Count(), textColor, clNone);
    } else {
        run(0, caret, textColor, clNone);
        run(caret, slice.Count(), textColor, clNone);
    }

    const int caretX = TextX(model_.CaretPos());
    const int cursorX = caretX + PrefixWidth(font, composition, compositionCursor_);
    if (!composition.empty()) {
        canvas.DrawText(caretX, y, composition, font, textColor);
        const int underline = y + font.Height() - 1;
        canvas.HorizontalLine(caretX, caretX + compositionWidth, underline, textColor);
        if (compositionTarget_ > 0) {
            const int targetEnd = caretX + PrefixWidth(font, composition, compositionCursor_ + compositionTarget_);
            canvas.HorizontalLine(cursorX, targetEnd, underline - 1, textColor);
        }
    }
    if (ShowsFocus() && caretOn_)
        canvas.VerticalLine(cursorX, y, y + font.Height(), clWindowText);
}

const PropertyTable& TEdit::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TEdit", &TWinControl::Properties(), {}};
        auto& s = t.setters;
        s["Text"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetText(TextValue(v)); });
        s["MaxLength"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetMaxLength(IntegerValue(v)); });
        s["ReadOnly"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetReadOnly(BoolValue(v)); });
        s["AutoSelect"] = On<TEdit>([](TEdit& c, const DfmValue& v, auto&) { c.SetAutoSelect(BoolValue(v)); });
        AddEventProperties(t, {EVENT_PROPERTY(TEdit, OnChange)});
        return t;
    }();
    return table;
}
