#include "platform/edit/edit_model.h"

#include "platform/edit/edit_char_boundaries.h"
#include "platform/edit/edit_word_boundaries.h"
#include "platform/text/encoding.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// What a single-line field takes of typed or pasted text.
std::string_view FirstLine(std::string_view text)
{
    return text.substr(0, FirstLineLength(text));
}

// The longest run of whole characters from the start of `text` that fits
// into `room` bytes.
std::string_view FitInto(std::string_view text, std::size_t room)
{
    if (text.size() <= room)
        return text;
    std::size_t end = 0;
    for (;;) {
        const std::size_t next = end + AnsiCharSize(text, end);
        if (next > room)
            return text.substr(0, end);
        end = next;
    }
}

}  // namespace

std::size_t FirstLineLength(std::string_view text)
{
    // One fast scan per stop byte, each over what the last one left.
    std::size_t length = text.size();
    for (const char stop : {'\r', '\n', '\0'}) {
        const void* at = length > 0 ? std::memchr(text.data(), stop, length) : nullptr;
        if (at)
            length = static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
    }
    return length;
}

bool EditModel::SetText(const AnsiString& text)
{
    const std::string_view kept = std::string_view(text).substr(0, text.find('\0'));
    const bool changed = kept != text_;
    ReplaceText(0, text_.size(), kept);
    anchor_ = caret_ = 0;
    undo_.reset();
    openKind_ = EditKind::Other;
    return changed;
}

std::size_t EditModel::SelStart() const { return std::min(anchor_, caret_); }
std::size_t EditModel::SelEnd() const { return std::max(anchor_, caret_); }
std::size_t EditModel::SelLength() const { return SelEnd() - SelStart(); }

AnsiString EditModel::SelectedText() const
{
    return text_.substr(SelStart(), SelLength());
}

void EditModel::SetSelection(std::size_t anchor, std::size_t caret)
{
    anchor_ = anchor;
    caret_ = caret;
    openKind_ = EditKind::Other;
}

void EditModel::ReplaceText(std::size_t from, std::size_t to, std::string_view with)
{
    text_.replace(from, to - from, with);
    sync_.Replaced(text_, from, to, from + with.size());
    ++revision_;
}

void EditModel::Select(std::size_t anchor, std::size_t caret)
{
    SetSelection(AnsiCharStart(text_, anchor, &sync_), AnsiCharStart(text_, caret, &sync_));
}

void EditModel::SelectAll() { SetSelection(0, text_.size()); }

void EditModel::SelectWordAt(std::size_t pos)
{
    const AnsiRange run = AnsiRunAt(text_, pos, &sync_);
    SetSelection(run.Start, run.End);
}

void EditModel::MoveCaret(std::size_t pos, bool extend)
{
    SetSelection(extend ? anchor_ : pos, pos);
}

void EditModel::MoveLeft(bool extend)
{
    if (!extend && anchor_ != caret_)
        MoveCaret(SelStart(), false);
    else
        MoveCaret(AnsiPrevCharPos(text_, caret_, &sync_), extend);
}

void EditModel::MoveRight(bool extend)
{
    if (!extend && anchor_ != caret_)
        MoveCaret(SelEnd(), false);
    else
        MoveCaret(AnsiNextCharPos(text_, caret_), extend);
}

void EditModel::MoveWordLeft(bool extend) { MoveCaret(AnsiPrevWordStart(text_, caret_, &sync_), extend); }
void EditModel::MoveWordRight(bool extend) { MoveCaret(AnsiNextWordStart(text_, caret_, &sync_), extend); }
void EditModel::MoveHome(bool extend) { MoveCaret(0, extend); }
void EditModel::MoveEnd(bool extend) { MoveCaret(text_.size(), extend); }

bool EditModel::Insert(std::string_view typed)
{
    return InsertText(FirstLine(typed), EditKind::Typing);
}

bool EditModel::Paste(std::string_view clipboardText)
{
    return PasteLine(FirstLine(clipboardText));
}

bool EditModel::PasteLine(std::string_view line)
{
    return InsertText(line, EditKind::Other);
}

bool EditModel::InsertText(std::string_view text, EditKind kind)
{
    if (maxLength_ != 0) {
        const std::size_t kept = text_.size() - SelLength();
        text = FitInto(text, kept >= maxLength_ ? 0 : maxLength_ - kept);
    }
    if (text.empty())
        return false;
    if (std::string_view(text_).substr(SelStart(), SelLength()) == text) {
        // The same bytes over themselves: the selection gives way to the
        // caret, but the text and the undo step stay as they are.
        MoveCaret(SelEnd(), false);
        return false;
    }
    Replace(SelStart(), SelEnd(), text, kind);
    return true;
}

bool EditModel::Backspace(bool word)
{
    if (anchor_ != caret_)
        return DeleteRange(SelStart(), SelEnd(), EditKind::Other);
    if (word)
        return DeleteRange(AnsiPrevWordStart(text_, caret_, &sync_), caret_, EditKind::Other);
    return DeleteRange(AnsiPrevCharPos(text_, caret_, &sync_), caret_, EditKind::Backspace);
}

bool EditModel::Delete(bool word)
{
    if (anchor_ != caret_)
        return DeleteRange(SelStart(), SelEnd(), EditKind::Other);
    if (word)
        return DeleteRange(caret_, AnsiNextWordStart(text_, caret_, &sync_), EditKind::Other);
    return DeleteRange(caret_, AnsiNextCharPos(text_, caret_), EditKind::Delete);
}

bool EditModel::DeleteSelectionForTyping()
{
    return DeleteRange(SelStart(), SelEnd(), EditKind::Typing);
}

AnsiString EditModel::Cut()
{
    AnsiString selected = SelectedText();
    DeleteRange(SelStart(), SelEnd(), EditKind::Other);
    return selected;
}

AnsiString EditModel::Copy() const { return SelectedText(); }

bool EditModel::DeleteRange(std::size_t from, std::size_t to, EditKind kind)
{
    if (from == to)
        return false;
    Replace(from, to, std::string_view(), kind);
    return true;
}

void EditModel::Replace(std::size_t from, std::size_t to, std::string_view with, EditKind kind)
{
    if (!MergeIntoLastStep(from, to, with, kind)) {
        undo_.reset();  // the old step's bytes go before the new one's are copied
        undo_ = UndoStep{from, text_.substr(from, to - from), with.size(), anchor_, caret_};
    }
    ReplaceText(from, to, with);
    // Joining two pieces of malformed text can fuse bytes into one character;
    // keep the caret on a boundary even then.
    anchor_ = caret_ = AnsiCharStart(text_, from + with.size(), &sync_);
    openKind_ = kind;
}

bool EditModel::MergeIntoLastStep(std::size_t from, std::size_t to, std::string_view with,
                                  EditKind kind)
{
    if (kind == EditKind::Other || kind != openKind_ || !undo_)
        return false;
    UndoStep& step = *undo_;
    switch (kind) {
    case EditKind::Typing:
        if (from != to || from != step.pos + step.insertedSize)
            return false;
        step.insertedSize += with.size();
        return true;
    case EditKind::Backspace:
        if (to != step.pos)
            return false;
        step.removed.insert(0, text_, from, to - from);
        step.pos = from;
        return true;
    case EditKind::Delete:
        if (from != step.pos)
            return false;
        step.removed.append(text_, from, to - from);
        return true;
    case EditKind::Other:
        break;
    }
    return false;
}

bool EditModel::Undo()
{
    if (!undo_)
        return false;
    UndoStep& step = *undo_;
    const std::string_view inserted = std::string_view(text_).substr(step.pos, step.insertedSize);
    const bool changed = inserted != step.removed;
    // The bytes undone become the step that redoes them.
    AnsiString undone(inserted);
    ReplaceText(step.pos, step.pos + step.insertedSize, step.removed);
    step.insertedSize = step.removed.size();
    step.removed = std::move(undone);
    std::swap(step.anchor, anchor_);
    std::swap(step.caret, caret_);
    openKind_ = EditKind::Other;
    return changed;
}
