// libFuzzer target for the edit model: the input is a program of editing
// operations with their arguments and texts (any bytes: malformed
// characters, zero bytes, line breaks). After every operation the model's
// invariants must hold: caret and anchor on character boundaries, no zero
// byte in the text, MaxLength kept by typing and pasting, a changed result
// that tells the truth, two undos that give back the state before them, and
// sync points that are all boundaries (kept four bytes apart here, so that
// short texts have many).
#include "platform/edit/edit_model.h"
#include "platform/text/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Reads the program's bytes; past the end it reads zeros.
class Program {
public:
    Program(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Done() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A text of up to 31 bytes.
    std::string Text()
    {
        const std::size_t wanted = Byte() % 32;
        const std::size_t length = std::min(wanted, size_ - std::min(pos_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return text;
    }
    // A position in (or just past) a text of `size` bytes.
    std::size_t PositionIn(std::size_t size) { return Byte() * (size + 2) / 256; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Whether `pos` is where a character starts when `text` is read from its
// start, or the end.
bool IsBoundary(std::string_view text, std::size_t pos)
{
    std::size_t at = 0;
    while (at < pos)
        at += AnsiCharSize(text, at);
    return at == pos;
}

void CheckInvariants(const EditModel& model)
{
    const AnsiString& text = model.Text();
    Check(model.CaretPos() <= text.size() && model.AnchorPos() <= text.size());
    Check(IsBoundary(text, model.CaretPos()));
    Check(IsBoundary(text, model.AnchorPos()));
    Check(text.find('\0') == std::string::npos);
    std::size_t previous = 0;
    for (std::size_t point : model.SyncPoints().Points()) {
        Check(point > previous && point < text.size());
        Check(IsBoundary(text, point));
        previous = point;
    }
}

void CheckUndoTwiceRestores(const EditModel& model)
{
    EditModel copy = model;
    const bool first = copy.Undo();
    Check(model.CanUndo() || (!first && copy.Text() == model.Text()));
    copy.Undo();
    Check(copy.Text() == model.Text());
    Check(copy.CaretPos() == model.CaretPos() && copy.AnchorPos() == model.AnchorPos());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program program(data, size);
    EditModel model(4);
    for (int steps = 0; steps < 64 && !program.Done(); ++steps) {
        const std::uint8_t op = program.Byte();
        const bool flag = op & 0x80;
        const AnsiString before = model.Text();
        bool changed = false;
        bool reports = true;  // whether `changed` is the operation's own report
        switch (op % 18) {
        case 0: changed = model.SetText(program.Text()); break;
        case 1: model.SetMaxLength(program.Byte() % 40); reports = false; break;
        case 2: {
            const std::size_t anchor = program.PositionIn(before.size());
            model.Select(anchor, program.PositionIn(before.size()));
            reports = false;
            break;
        }
        case 3: model.SelectAll(); reports = false; break;
        case 4: model.SelectWordAt(program.PositionIn(before.size())); reports = false; break;
        case 5: model.MoveLeft(flag); reports = false; break;
        case 6: model.MoveRight(flag); reports = false; break;
        case 7: model.MoveWordLeft(flag); reports = false; break;
        case 8: model.MoveWordRight(flag); reports = false; break;
        case 9: model.MoveHome(flag); reports = false; break;
        case 10: model.MoveEnd(flag); reports = false; break;
        case 11:
        case 12: {
            const std::size_t limit = model.MaxLength();
            changed = op % 18 == 11 ? model.Insert(program.Text()) : model.Paste(program.Text());
            if (limit != 0)
                Check(model.Text().size() <= std::max(before.size(), limit));
            break;
        }
        case 13: changed = model.Backspace(flag); break;
        case 14: changed = model.Delete(flag); break;
        case 15: {
            const AnsiString selected = model.SelectedText();
            const AnsiString cut = model.Cut();
            Check(cut == selected);
            changed = !cut.empty();
            break;
        }
        case 16: Check(model.Copy() == model.SelectedText()); reports = false; break;
        case 17: changed = model.Undo(); break;
        }
        if (reports)
            Check(changed == (model.Text() != before));
        else
            Check(model.Text() == before);
        CheckInvariants(model);
        CheckUndoTwiceRestores(model);
    }
    return 0;
}
