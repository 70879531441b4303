#include "edit_notation.h"

#include "platform/text/encoding.h"

#include "platform/text/exception.h"

EditModel ModelFromNotation(std::string_view notation)
{
    AnsiString text;
    std::size_t caret = std::string::npos;
    std::size_t anchor = std::string::npos;
    std::string segment;
    for (char c : notation) {
        if (c != '|' && c != '^') {
            segment += c;
            continue;
        }
        // Convert piece by piece: a marker byte may equal the second byte of
        // a two-byte character once converted.
        text += Utf8ToAnsi(segment);
        segment.clear();
        (c == '|' ? caret : anchor) = text.size();
    }
    text += Utf8ToAnsi(segment);
    if (caret == std::string::npos)
        throw Exception("notation without a caret: " + std::string(notation));
    EditModel model;
    model.SetText(text);
    model.Select(anchor == std::string::npos ? caret : anchor, caret);
    return model;
}

std::string NotationOf(const EditModel& model)
{
    const AnsiString& text = model.Text();
    const std::size_t first = model.SelStart();
    const std::size_t second = model.SelStart() + model.SelLength();
    const char firstMark = model.SelLength() == 0 || model.CaretPos() == first ? '|' : '^';
    const char secondMark = firstMark == '|' ? '^' : '|';
    std::string out = AnsiToUtf8(std::string_view(text).substr(0, first));
    out += firstMark;
    if (model.SelLength() != 0) {
        out += AnsiToUtf8(std::string_view(text).substr(first, second - first));
        out += secondMark;
    }
    out += AnsiToUtf8(std::string_view(text).substr(second));
    return out;
}
