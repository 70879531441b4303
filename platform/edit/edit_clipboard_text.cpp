#include "platform/edit/edit_clipboard_text.h"

#include "platform/edit/edit_model.h"
#include "platform/text/encoding.h"

namespace {

// Bytes converted at a time.
constexpr std::size_t kPiece = 64 * 1024;

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

AnsiString AnsiFirstLineOf(std::string_view utf8)
{
    // Line breaks and zero bytes are never part of a longer character in
    // either encoding, so the line can be cut before converting.
    utf8 = utf8.substr(0, FirstLineLength(utf8));
    AnsiString out;
    out.reserve(utf8.size());  // enough unless many characters take four bytes where UTF-8 takes two
    while (!utf8.empty()) {
        // Pieces end before a byte that starts a character (or is not part
        // of one), so no sequence, valid or not, is split.
        std::size_t end = std::min(kPiece, utf8.size());
        while (end < utf8.size() && IsUtf8Continuation(utf8[end]))
            ++end;
        out += Utf8ToAnsi(utf8.substr(0, end));
        utf8.remove_prefix(end);
    }
    return out;
}

std::string Utf8ForClipboard(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 2);  // Chinese: three bytes where code page 936 takes two
    while (!ansi.empty()) {
        // Pieces end on character boundaries, found by reading forward.
        std::size_t end = 0;
        while (end < kPiece && end < ansi.size())
            end += AnsiCharSize(ansi, end);
        out += AnsiToUtf8(ansi.substr(0, end));
        ansi.remove_prefix(end);
    }
    return out;
}
