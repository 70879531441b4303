#include "platform/dfm/dfm_parser.h"

#include "platform/text/ascii.h"
#include "platform/text/decimal_number.h"
#include "platform/text/encoding.h"
#include "platform/text/exception.h"
#include "platform/text/utf8_char.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace {

// ---------------------------------------------------------------- errors

class ErrorReporter {
public:
    explicit ErrorReporter(std::string_view descriptionName) : name_(descriptionName) {}

    [[noreturn]] void Fail(int line, const std::string& problem) const
    {
        std::string message(name_);
        message += '(' + std::to_string(line) + "): " + problem;
        throw Exception(Utf8ToAnsi(message));
    }

private:
    std::string_view name_;
};

// Quotes text for a message, cut short so a megabyte of digits cannot
// produce a megabyte of message.
std::string Quote(std::string_view text)
{
    constexpr std::size_t kLongest = 40;
    const bool cut = text.size() > kLongest;
    std::string quoted;
    quoted.reserve(kLongest + 5);
    quoted += '\'';
    quoted.append(text.substr(0, kLongest));
    quoted += cut ? "...'" : "'";
    return quoted;
}

// ---------------------------------------------------------------- UTF-8

void AppendUtf8(std::string& out, char32_t cp)
{
    char bytes[4];
    out.append(bytes, WriteUtf8Char(cp, bytes));
}

bool IsHighSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool IsLowSurrogate(char32_t cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

// ---------------------------------------------------------------- tokens

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

int HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

enum class TokenKind { End, Name, Integer, Float, String, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // Name: as written; Integer/Float: as written; String: decoded UTF-8; Symbol: the character
    std::int64_t integer = 0;
    double real = 0.0;
    int line = 1;

    bool IsSymbol(char c) const { return kind == TokenKind::Symbol && text[0] == c; }
    bool IsKeyword(std::string_view keyword) const { return kind == TokenKind::Name && EqualsIgnoringAsciiCase(text, keyword); }
};

// What a message calls a token that was not the one expected.
std::string Describe(const Token& token)
{
    switch (token.kind) {
    case TokenKind::End:
        return "end of input";
    case TokenKind::String:
        return "a string";
    default:
        return Quote(token.text);
    }
}

// Splits the text into tokens one at a time; the parser looks at the current
// token only. Binary data is read raw on request, since its hex digits do
// not form tokens.
class Lexer {
public:
    Lexer(std::string_view text, const ErrorReporter& errors) : text_(text), errors_(errors)
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = 3;
        CheckUtf8();
        Advance();
    }

    const Token& Current() const { return current_; }

    void Advance()
    {
        SkipBlanks();
        current_ = Token{};
        current_.line = line_;
        if (pos_ >= text_.size())
            return;
        const char c = text_[pos_];
        if (IsNameStart(c))
            ReadName();
        else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1))))
            ReadDecimal();
        else if (c == '$')
            ReadHex();
        else if (c == '\'' || c == '#')
            ReadString();
        else if (std::string_view(":=[](){}<>,+").find(c) != std::string_view::npos)
            ReadSymbol();
        else
            errors_.Fail(line_, "unexpected character " + DescribeCharacter());
    }

    // With '{' as the current token: reads the hex digits up to the closing
    // '}' as bytes, then moves to the token after it.
    std::string ReadBinary()
    {
        const int openLine = current_.line;
        std::string bytes;
        int pending = -1;  // the first digit of a pair
        for (;;) {
            SkipBlanks();
            if (pos_ >= text_.size())
                errors_.Fail(openLine, "unterminated binary data");
            const char c = text_[pos_];
            if (c == '}')
                break;
            if (!IsHexDigit(c))
                errors_.Fail(line_, "unexpected character " + DescribeCharacter() + " in binary data");
            if (pending < 0) {
                pending = HexDigitValue(c);
            } else {
                bytes += static_cast<char>(pending * 16 + HexDigitValue(c));
                pending = -1;
            }
            ++pos_;
        }
        if (pending >= 0)
            errors_.Fail(openLine, "odd number of hex digits in binary data");
        ++pos_;
        Advance();
        return bytes;
    }

private:
    char Peek(std::size_t ahead) const
    {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    // A line ends at LF, CRLF or a lone CR.
    bool AtLineBreak(std::size_t at) const
    {
        return text_[at] == '\n' || (text_[at] == '\r' && (at + 1 >= text_.size() || text_[at + 1] != '\n'));
    }

    void CheckUtf8()
    {
        const std::size_t valid = pos_ + ValidUtf8Length(text_.substr(pos_));
        if (valid == text_.size())
            return;
        int line = 1;
        for (std::size_t at = pos_; at < valid; ++at)
            if (AtLineBreak(at))
                ++line;
        errors_.Fail(line, "invalid UTF-8 byte sequence");
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return;
            if (AtLineBreak(pos_))
                ++line_;
            ++pos_;
        }
    }

    // The character at pos_ for a message: itself when printable ASCII,
    // otherwise its code point. The text is valid UTF-8 by now.
    std::string DescribeCharacter() const
    {
        const char c = text_[pos_];
        if (c > ' ' && c < 0x7F)
            return Quote(std::string_view(&text_[pos_], 1));
        const char32_t cp = Utf8CharAt(pos_).codePoint;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
        return buffer;
    }

    void ReadName()
    {
        const std::size_t start = pos_;
        for (;;) {
            while (pos_ < text_.size() && IsNameChar(text_[pos_]))
                ++pos_;
            if (Peek(0) != '.' || !IsNameStart(Peek(1)))
                break;
            ++pos_;
        }
        current_.kind = TokenKind::Name;
        current_.text = text_.substr(start, pos_ - start);
    }

    void SkipDigits()
    {
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
    }

    // Anything glued to the end of a number makes the whole thing a bad number.
    void RejectTail(std::size_t start)
    {
        if (!IsNameChar(Peek(0)) && Peek(0) != '.')
            return;
        while (pos_ < text_.size() && (IsNameChar(text_[pos_]) || text_[pos_] == '.'))
            ++pos_;
        errors_.Fail(line_, "bad number " + Quote(text_.substr(start, pos_ - start)));
    }

    void ReadDecimal()
    {
        const std::size_t start = pos_;
        if (text_[pos_] == '-')
            ++pos_;
        SkipDigits();
        bool isFloat = false;
        if (Peek(0) == '.' && IsDigit(Peek(1))) {
            isFloat = true;
            ++pos_;
            SkipDigits();
        }
        if ((Peek(0) | 0x20) == 'e') {
            const std::size_t sign = (Peek(1) == '+' || Peek(1) == '-') ? 1 : 0;
            if (IsDigit(Peek(1 + sign))) {
                isFloat = true;
                pos_ += 1 + sign;
                SkipDigits();
            }
        }
        RejectTail(start);

        const std::string_view written = text_.substr(start, pos_ - start);
        current_.text = written;
        const char* first = written.data();
        const char* last = first + written.size();
        bool inRange = true;
        if (isFloat) {
            current_.kind = TokenKind::Float;
            const std::optional<double> real = ParseDecimalNumber(written);
            inRange = real.has_value();
            current_.real = real.value_or(0);
        } else {
            current_.kind = TokenKind::Integer;
            const std::from_chars_result result = std::from_chars(first, last, current_.integer);
            inRange = result.ec == std::errc() && result.ptr == last;
        }
        if (!inRange)
            errors_.Fail(line_, "number out of range " + Quote(written));
    }

    void ReadHex()
    {
        const std::size_t start = pos_++;
        std::uint64_t value = 0;
        int significantDigits = 0;
        while (pos_ < text_.size() && IsHexDigit(text_[pos_])) {
            value = (value << 4) | static_cast<std::uint64_t>(HexDigitValue(text_[pos_]));
            if (significantDigits > 0 || text_[pos_] != '0')
                ++significantDigits;
            ++pos_;
        }
        RejectTail(start);
        const std::string_view written = text_.substr(start, pos_ - start);
        if (written.size() == 1)
            errors_.Fail(line_, "bad number " + Quote(written));
        if (significantDigits > 16)
            errors_.Fail(line_, "number out of range " + Quote(written));
        current_.kind = TokenKind::Integer;
        current_.text = written;
        current_.integer = static_cast<std::int64_t>(value);
    }

    struct CharCode {
        char32_t value;
        std::string written;
    };

    // Reads "#123" or "#$7B" at pos_.
    CharCode ReadCharCode()
    {
        const std::size_t start = pos_++;
        const bool hex = Peek(0) == '$';
        if (hex)
            ++pos_;
        const std::size_t digitsStart = pos_;
        std::uint32_t value = 0;
        bool tooBig = false;
        while (pos_ < text_.size() && (hex ? IsHexDigit(text_[pos_]) : IsDigit(text_[pos_]))) {
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(HexDigitValue(text_[pos_]));
            if (value > 0x10FFFF) {
                tooBig = true;
                value = 0x10FFFF;  // keeps the arithmetic in range while the digits are read
            }
            ++pos_;
        }
        const std::string written(text_.substr(start, pos_ - start));
        if (pos_ == digitsStart)
            errors_.Fail(line_, "bad character code " + Quote(written));
        if (tooBig)
            errors_.Fail(line_, "character code " + Quote(written) + " is out of range");
        return {value, written};
    }

    // Reads quoted parts and character codes written next to each other.
    void ReadString()
    {
        current_.kind = TokenKind::String;
        std::string& out = current_.text;
        std::optional<CharCode> highSurrogate;
        const auto failUnpaired = [&](const CharCode& code) {
            errors_.Fail(line_, "character code " + Quote(code.written) + " is an unpaired surrogate");
        };
        while (Peek(0) == '\'' || Peek(0) == '#') {
            if (text_[pos_] == '#') {
                const CharCode code = ReadCharCode();
                if (highSurrogate) {
                    if (!IsLowSurrogate(code.value))
                        failUnpaired(*highSurrogate);
                    AppendUtf8(out, 0x10000 + ((highSurrogate->value - 0xD800) << 10) + (code.value - 0xDC00));
                    highSurrogate.reset();
                } else if (IsHighSurrogate(code.value)) {
                    highSurrogate = code;
                } else if (IsLowSurrogate(code.value)) {
                    failUnpaired(code);
                } else {
                    AppendUtf8(out, code.value);
                }
                continue;
            }
            if (highSurrogate)
                failUnpaired(*highSurrogate);
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                    errors_.Fail(current_.line, "unterminated string");
                if (text_[pos_] == '\'') {
                    ++pos_;
                    if (Peek(0) != '\'')
                        break;
                }
                out += text_[pos_++];
            }
        }
        if (highSurrogate)
            failUnpaired(*highSurrogate);
    }

    void ReadSymbol()
    {
        current_.kind = TokenKind::Symbol;
        current_.text = std::string(1, text_[pos_++]);
    }

    // The well-formed UTF-8 sequence at `at` (< the text's size), or size 0.
    CharRead Utf8CharAt(std::size_t at) const
    {
        return ReadUtf8Char(reinterpret_cast<const unsigned char*>(text_.data()) + at, text_.size() - at);
    }

    std::string_view text_;
    const ErrorReporter& errors_;
    std::size_t pos_ = 0;
    int line_ = 1;
    Token current_;
};

// ---------------------------------------------------------------- grammar

class Parser {
public:
    Parser(std::string_view text, std::string_view descriptionName)
        : errors_(descriptionName), lexer_(text, errors_)
    {
    }

    DfmObject ParseDescription()
    {
        const Token& first = lexer_.Current();
        if (first.kind == TokenKind::End)
            errors_.Fail(first.line, "the description is empty");
        if (!HeaderKind(first))
            errors_.Fail(first.line, "expected 'object', 'inherited' or 'inline' but found " + Describe(first));
        DfmObject top = ParseObject(1);
        if (lexer_.Current().kind != TokenKind::End)
            errors_.Fail(lexer_.Current().line, "unexpected text after the final 'end'");
        return top;
    }

private:
    const Token& Current() const { return lexer_.Current(); }

    void CheckDepth(int depth) const
    {
        if (depth > kMaxDfmNesting)
            errors_.Fail(Current().line, "nesting deeper than " + std::to_string(kMaxDfmNesting) + " levels");
    }

    static std::optional<DfmObject::Kind> HeaderKind(const Token& token)
    {
        if (token.IsKeyword("object"))
            return DfmObject::Kind::Object;
        if (token.IsKeyword("inherited"))
            return DfmObject::Kind::Inherited;
        if (token.IsKeyword("inline"))
            return DfmObject::Kind::Inline;
        return std::nullopt;
    }

    static bool IsPlainName(const Token& token)
    {
        return token.kind == TokenKind::Name && token.text.find('.') == std::string::npos;
    }

    // With a header keyword as the current token.
    DfmObject ParseObject(int depth)
    {
        CheckDepth(depth);
        DfmObject object;
        object.kind = *HeaderKind(Current());
        object.line = Current().line;
        const std::string keyword = Current().text;
        lexer_.Advance();
        if (!IsPlainName(Current()))
            errors_.Fail(Current().line, "expected an object name after " + Quote(keyword));
        object.name = Current().text;
        lexer_.Advance();
        if (!Current().IsSymbol(':'))
            errors_.Fail(Current().line, "expected ':' after object name " + Quote(object.name));
        lexer_.Advance();
        if (!IsPlainName(Current()))
            errors_.Fail(Current().line, "expected a class name after " + Quote(object.name + ":"));
        object.className = Current().text;
        lexer_.Advance();

        for (;;) {
            const Token& token = Current();
            if (token.kind == TokenKind::End)
                errors_.Fail(object.line, "missing 'end' for object " + Quote(object.name));
            if (token.IsKeyword("end")) {
                lexer_.Advance();
                return object;
            }
            if (HeaderKind(token))
                object.children.push_back(ParseObject(depth + 1));
            else if (token.kind == TokenKind::Name)
                object.properties.push_back(ParseProperty(depth));
            else
                errors_.Fail(token.line, "expected a property, an object or 'end' but found " + Describe(token));
        }
    }

    // With the property name as the current token.
    DfmProperty ParseProperty(int depth)
    {
        DfmProperty property;
        property.name = Current().text;
        property.line = Current().line;
        lexer_.Advance();
        if (!Current().IsSymbol('='))
            errors_.Fail(Current().line, "expected '=' after property name " + Quote(property.name));
        lexer_.Advance();
        property.value = ParseValue(depth);
        return property;
    }

    DfmValue ParseValue(int depth)
    {
        const Token& token = Current();
        DfmValue value;
        value.line = token.line;
        switch (token.kind) {
        case TokenKind::Integer:
            value.kind = DfmValue::Kind::Integer;
            value.integer = token.integer;
            lexer_.Advance();
            return value;
        case TokenKind::Float:
            value.kind = DfmValue::Kind::Float;
            value.real = token.real;
            lexer_.Advance();
            return value;
        case TokenKind::String:
            value.kind = DfmValue::Kind::String;
            value.text = ParseJoinedString();
            return value;
        case TokenKind::Name:
            if (token.IsKeyword("end"))
                break;
            value.kind = DfmValue::Kind::Identifier;
            value.text = token.text;
            lexer_.Advance();
            return value;
        case TokenKind::Symbol:
            if (token.IsSymbol('[')) {
                value.kind = DfmValue::Kind::Set;
                value.set = ParseSet();
                return value;
            }
            if (token.IsSymbol('(')) {
                value.kind = DfmValue::Kind::List;
                value.list = ParseList(depth + 1);
                return value;
            }
            if (token.IsSymbol('{')) {
                value.kind = DfmValue::Kind::Binary;
                value.text = lexer_.ReadBinary();
                return value;
            }
            if (token.IsSymbol('<')) {
                value.kind = DfmValue::Kind::Collection;
                value.items = ParseCollection(depth + 1);
                return value;
            }
            break;
        case TokenKind::End:
            break;
        }
        errors_.Fail(token.line, "expected a value but found " + Describe(token));
    }

    // 'a' + 'b' + ...: the parts may stand on separate lines.
    std::string ParseJoinedString()
    {
        std::string text = Current().text;
        lexer_.Advance();
        while (Current().IsSymbol('+')) {
            lexer_.Advance();
            if (Current().kind != TokenKind::String)
                errors_.Fail(Current().line, "expected a string after '+' but found " + Describe(Current()));
            text += Current().text;
            lexer_.Advance();
        }
        return text;
    }

    std::vector<std::string> ParseSet()
    {
        const int openLine = Current().line;
        std::vector<std::string> names;
        lexer_.Advance();
        if (Current().IsSymbol(']')) {
            lexer_.Advance();
            return names;
        }
        for (;;) {
            if (Current().kind == TokenKind::End)
                errors_.Fail(openLine, "unterminated set");
            if (!IsPlainName(Current()))
                errors_.Fail(Current().line, "expected a name in set but found " + Describe(Current()));
            names.push_back(Current().text);
            lexer_.Advance();
            if (Current().IsSymbol(']')) {
                lexer_.Advance();
                return names;
            }
            if (Current().kind == TokenKind::End)
                errors_.Fail(openLine, "unterminated set");
            if (!Current().IsSymbol(','))
                errors_.Fail(Current().line, "expected ',' or ']' in set but found " + Describe(Current()));
            lexer_.Advance();
        }
    }

    std::vector<DfmValue> ParseList(int depth)
    {
        CheckDepth(depth);
        const int openLine = Current().line;
        std::vector<DfmValue> items;
        lexer_.Advance();
        while (!Current().IsSymbol(')')) {
            if (Current().kind == TokenKind::End)
                errors_.Fail(openLine, "unterminated list");
            items.push_back(ParseValue(depth));
        }
        lexer_.Advance();
        return items;
    }

    std::vector<DfmCollectionItem> ParseCollection(int depth)
    {
        CheckDepth(depth);
        const int openLine = Current().line;
        std::vector<DfmCollectionItem> items;
        lexer_.Advance();
        for (;;) {
            if (Current().IsSymbol('>')) {
                lexer_.Advance();
                return items;
            }
            if (Current().kind == TokenKind::End)
                errors_.Fail(openLine, "unterminated collection");
            if (!Current().IsKeyword("item"))
                errors_.Fail(Current().line, "expected 'item' or '>' in collection but found " + Describe(Current()));
            DfmCollectionItem& item = items.emplace_back();
            item.line = Current().line;
            lexer_.Advance();
            while (!Current().IsKeyword("end")) {
                if (Current().kind == TokenKind::End)
                    errors_.Fail(openLine, "unterminated collection");
                if (Current().kind != TokenKind::Name)
                    errors_.Fail(Current().line,
                                 "expected a property or 'end' in collection item but found " + Describe(Current()));
                item.properties.push_back(ParseProperty(depth));
            }
            lexer_.Advance();
        }
    }

    ErrorReporter errors_;
    Lexer lexer_;
};

} // namespace

DfmObject ParseDfm(std::string_view text, std::string_view descriptionName)
{
    return Parser(text, descriptionName).ParseDescription();
}
