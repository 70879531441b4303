// TEdit: a single-line text field with a sunken border, a blinking caret,
// selection by mouse and keyboard, clipboard commands, undo, input-method
// composition, horizontal scrolling and a right-click menu. Its text is an
// AnsiString; editing goes through EditModel, and only the part that shows
// is ever laid out (EditLayout), so tens of megabytes stay responsive.
//
// Input methods: the composition is drawn whole at the caret, underlined,
// with the input method's cursor inside it and the part it is converting
// underlined twice as thick; the field scrolls to keep that cursor in
// view, and tells the window where the composition starts, at the caret
// (the candidate window goes under it), whenever the caret or the
// scrolling moves it. A selection is deleted when the first
// composition text arrives, as GTK and Windows edits do, so what is
// composed takes its place; the commit arrives as typed text. A read-only
// field shows no composition.
//
// AutoSelect (on by default): focus that arrives by the keyboard selects the
// whole text, caret at its end, so that typing replaces it. That is Tab and
// Shift+Tab, the form's first focused control when the form is activated,
// and SetFocus from the program. A mouse press places the caret and
// selects nothing; a form that is only deactivated and activated again
// leaves the selection as it was.
//
// Paste asks the clipboard and goes on: the text lands when it arrives
// (edit_pending_paste.h). Meanwhile the window draws and serves as usual;
// keys and typed text for the field wait for the paste and then apply in
// order, and so do presses of the mouse anywhere on the form with all the
// input after them (the form holds them, held_input.h), so a click on a
// button after Ctrl+V acts on the pasted text. Escape gives the paste up,
// as does a paste asked for anew (from the menu), which takes its place.
#pragma once

#include "platform/edit/edit_clipboard_question.h"
#include "platform/edit/edit_layout.h"
#include "platform/edit/edit_model.h"
#include "platform/edit/edit_pending_paste.h"
#include "platform/vcl/one_shot_timer.h"
#include "platform/vcl/win_control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TMenuPopup;

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);

    static const PropertyTable& Properties();
    ~TEdit() override;

    const AnsiString& Text() const override;
    // Changes whenever the text does (EditModel::Revision).
    std::uint64_t TextRevision() const { return model_.Revision(); }
    void SetText(const AnsiString& text) override;
    int MaxLength() const;
    void SetMaxLength(int length);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }

    int SelStart() const;
    int SelLength() const;
    void SelectAll();
    AnsiString SelText() const;
    // Byte offset of the caret (one end of the selection).
    std::size_t CaretPosition() const { return model_.CaretPos(); }
    // Selects bytes from `anchor` to `caret` (the caret alone when equal).
    void SelectRange(std::size_t anchor, std::size_t caret);
    // Bytes [from, to) become `text` as if it were typed over them: the
    // single-line cut and MaxLength apply; an empty text deletes them.
    void ReplaceRange(std::size_t from, std::size_t to, const AnsiString& text);

    // An entry, named by the labels that stand for it (TLabel::FocusControl).
    void DescribeAccessible(AccessibleDescription& d) const override;

    // The commands of the right-click menu.
    void Undo();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void ClearSelection();
    // Opens the right-click menu with its corner at a client point.
    void ShowContextMenu(TPoint clientPoint);
    // The right-click menu while it is open, else null.
    const TMenuPopup* ContextMenu() const;

    TNotifyEvent OnChange;

    bool TakesFocusOnClick() const override { return true; }
    bool KeyDown(TKey key, TShiftState shift) override;
    void KeyPress(const AnsiString& text) override;
    void TextEditing(const AnsiString& text, int cursor, int targetLength) override;
    void FocusChanged(bool focused) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void Paint(gfx::Canvas& canvas) override;

    // Byte offset of the character boundary nearest to client x.
    std::size_t PositionAt(int x) const;
    // Where the character that starts at byte `position` is drawn, in
    // client coordinates (as scrolled now; it may lie outside the field).
    TRect CharacterRect(std::size_t position) const;
    // Where the characters from byte `from` to byte `to` are drawn, as one
    // box along the line (empty, at `from`, when they are equal).
    TRect RangeRect(std::size_t from, std::size_t to) const;
    // Byte offset of the character drawn at client x (the last one right
    // of the text, the first one left of it).
    std::size_t CharacterAt(int x) const;
    bool CaretVisible() const { return caretOn_; }
    const AnsiString& Composition() const { return composition_; }
    // Characters of the composition before the input method's cursor.
    int CompositionCursor() const { return compositionCursor_; }

    // Whether a paste is on its way.
    bool PastePending() const { return paste_.Pending(); }

private:
    // What a key does in the field; empty for keys that are not the field's.
    std::function<void()> KeyCommand(TKey key, TShiftState shift);
    void PasteArrived(const std::string& utf8);
    // Gives up a paste on its way, letting the input held for it apply.
    void CancelPendingPaste();
    // Applies the input held for the paste that ended; the form's goes on
    // unless a held key started another paste.
    void ReplayInputHeldForPaste();
    // Asks whether the clipboard has text for the open menu's Paste.
    void AskClipboardForMenu();
    void Changed(bool textChanged);
    void ScrollToCaret();
    void DropComposition();
    // Tells the window where text is being entered, if that moved.
    void ReportInputRect();
    void RestartCaretBlink();
    // Focused in the active window: only then are the selection and the
    // caret drawn, as native single-line edits hide both while their window
    // is inactive.
    bool ShowsFocus() const;
    void StopCaretBlink();
    // The host's clipboard; null off a form.
    Clipboard* HostClipboard() const;
    int TextX(std::size_t position) const;
    TRect TextArea() const;
    // Selects the text if focus arrived from the keyboard, once the form is
    // active.
    void AutoSelectOnEntry(bool entering);

    EditModel model_;
    EditLayout layout_{model_};  // also holds how far the text is scrolled
    bool readOnly_ = false;
    bool autoSelect_ = true;
    bool holdsFocus_ = false;       // the form's focused control, active or not
    bool selectWhenActive_ = false; // focus arrived by the keyboard, form not yet active
    bool focusingByMouse_ = false;
    bool selecting_ = false;
    bool caretOn_ = false;
    OneShotTimer caretTimer_;
    TMenuPopup* menu_ = nullptr;  // owned by this control as a component
    EditClipboardQuestion clipboardQuestion_;  // for the menu, while its answer is on its way
    AnsiString composition_;
    int compositionCursor_ = 0;   // characters
    int compositionTarget_ = 0;   // characters highlighted from the cursor on
    std::optional<TRect> reportedInputRect_;  // device pixels, while focused
    EditPendingPaste paste_;
};
