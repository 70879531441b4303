// The editing model behind the single-line edit control: text, caret,
// selection, editing operations and undo, with no drawing, window or
// clipboard of its own. TEdit maps keys, mouse and clipboard onto it.
//
// Positions are byte offsets into the AnsiString text and always lie on
// character boundaries (edit_char_boundaries.h). The selection runs from an
// anchor to the caret; it is empty when both are equal.
//
// Text invariant: the text never holds a zero byte; text from the program is
// cut at its first zero byte, typed and pasted text at its first zero byte
// or line break (CR or LF), as a single-line field takes one line.
//
// Change notification: every operation that can change the text returns
// true exactly when it did (Cut: when it returned a non-empty text), so the
// control knows when to raise OnChange. Caret moves never change the text.
//
// Cost: every operation is linear in the text size at worst; caret moves
// and typing cost only what they touch (and the move of the text after the
// caret). The undo step holds the bytes an edit removed, never a copy of
// what it inserted, which stays in the text.
#pragma once

#include "platform/edit/edit_char_boundaries.h"
#include "platform/text/ansi_string.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Bytes of `text` before its first line break (CR or LF) or zero byte:
// what a single-line field takes of typed or pasted text.
std::size_t FirstLineLength(std::string_view text);

class EditModel {
public:
    // `syncSpacing`: bytes between the sync points kept for looking back
    // (edit_char_boundaries.h); tests make it small.
    explicit EditModel(std::size_t syncSpacing = AnsiSyncPoints::kSpacing) : sync_(syncSpacing) {}

    const AnsiString& Text() const { return text_; }
    // Kept right for Text() through every change.
    const AnsiSyncPoints& SyncPoints() const { return sync_; }
    // Counts the changes of the text: what is worked out from one version of
    // it (character offsets, say) holds while this stays the same.
    std::uint64_t Revision() const { return revision_; }
    // Replaces the whole text, as a program writing the field's Text does:
    // the caret goes to the start with nothing selected, the undo step is
    // dropped and MaxLength is not applied. Returns whether the text differs.
    bool SetText(const AnsiString& text);

    // 0 means no limit. The limit holds typed and pasted text only: text
    // already in the field or set by the program is never cut.
    std::size_t MaxLength() const { return maxLength_; }
    void SetMaxLength(std::size_t maxLength) { maxLength_ = maxLength; }

    std::size_t CaretPos() const { return caret_; }
    std::size_t AnchorPos() const { return anchor_; }
    std::size_t SelStart() const;
    std::size_t SelLength() const;
    AnsiString SelectedText() const;

    // Selection setters clamp to the text and move a position that falls
    // inside a character back to that character's start.
    void Select(std::size_t anchor, std::size_t caret);
    void SelectAll();  // caret at the end
    // Double-click: selects the run of word characters, spaces or punctuation
    // that holds the character at `pos`.
    void SelectWordAt(std::size_t pos);

    // Caret moves. With `extend` (Shift) the anchor stays and the selection
    // grows or shrinks; without it the selection collapses. MoveLeft and
    // MoveRight without `extend` on a selection go to its start or end.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveWordLeft(bool extend);   // Ctrl+Left: to the previous word start
    void MoveWordRight(bool extend);  // Ctrl+Right: to the next word start
    void MoveHome(bool extend);
    void MoveEnd(bool extend);

    // Typed text (keyboard or input method), replacing the selection. Text
    // that is empty after the single-line cut, or of which nothing fits
    // MaxLength, changes nothing. Text equal to the selection it replaces
    // changes nothing either; the caret goes to its end all the same.
    bool Insert(std::string_view typed);
    // Delete the selection, or else the character (with `word`, Ctrl: the
    // text up to the previous word start) before the caret.
    bool Backspace(bool word = false);
    // Delete the selection, or else the character (with `word`: the text up
    // to the next word start) after the caret.
    bool Delete(bool word = false);
    // Deletes the selection as the start of typing: text typed next joins
    // the same undo step, so one Undo brings the selection back. An input
    // method's composition takes the selection's place this way before its
    // text is committed.
    bool DeleteSelectionForTyping();

    // Clipboard operations; the caller owns the clipboard.
    AnsiString Cut();         // deletes the selection and returns it
    AnsiString Copy() const;  // the selection; changes nothing
    // Inserts the clipboard text up to its first line break, replacing the
    // selection; it is one undo step of its own.
    bool Paste(std::string_view clipboardText);
    // The same for a line already cut at its first break (AnsiFirstLineOf
    // cuts the clipboard's UTF-8 before converting it).
    bool PasteLine(std::string_view line);

    // Single-level undo, as classic edit controls do it: Undo reverts the
    // last edit and restores the text and selection from before it; a second
    // Undo reverts the undo. Consecutive typing, or consecutive single
    // Backspace or Delete presses with nothing else in between, form one
    // edit. SetText drops the undo step. Undo returns whether the text
    // changed (false with nothing to undo).
    bool CanUndo() const { return undo_.has_value(); }
    bool Undo();

private:
    enum class EditKind { Other, Typing, Backspace, Delete };

    // One reversible edit: at `pos`, the `insertedSize` bytes now in the
    // text replaced `removed`; the selection to restore on undo is
    // anchor..caret.
    struct UndoStep {
        std::size_t pos;
        AnsiString removed;
        std::size_t insertedSize;
        std::size_t anchor;
        std::size_t caret;
    };

    std::size_t SelEnd() const;
    bool InsertText(std::string_view text, EditKind kind);
    // Replaces bytes [from, to) by `with`, records the undo step (merging it
    // into the last one where `kind` continues it) and puts the caret after
    // the new text.
    void Replace(std::size_t from, std::size_t to, std::string_view with, EditKind kind);
    bool DeleteRange(std::size_t from, std::size_t to, EditKind kind);
    bool MergeIntoLastStep(std::size_t from, std::size_t to, std::string_view with, EditKind kind);
    void MoveCaret(std::size_t pos, bool extend);
    void SetSelection(std::size_t anchor, std::size_t caret);

    // Replaces bytes [from, to) of the text, keeping the sync points right.
    void ReplaceText(std::size_t from, std::size_t to, std::string_view with);

    AnsiString text_;
    AnsiSyncPoints sync_;
    std::uint64_t revision_ = 0;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::size_t maxLength_ = 0;
    std::optional<UndoStep> undo_;
    EditKind openKind_ = EditKind::Other;  // the edit that later ones may join
};
