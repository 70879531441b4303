#include "platform/dfm/dfm_parser.h"
#include "platform/text/encoding.h"
#include "platform/text/exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct BadCase {
    std::string input;
    std::string message;
};

std::string InObject(const std::string& body) { return "object F: TF\n" + body + "end\n"; }

const BadCase kBadCases[] = {
    // Empty input and broken headers.
    {"", "t.dfm(1): the description is empty"},
    {"\xEF\xBB\xBF", "t.dfm(1): the description is empty"},
    {"Left = 1", "t.dfm(1): expected 'object', 'inherited' or 'inline' but found 'Left'"},
    {"'form'", "t.dfm(1): expected 'object', 'inherited' or 'inline' but found a string"},
    {"object : TF\nend", "t.dfm(1): expected an object name after 'object'"},
    {"inherited A.B: TF\nend", "t.dfm(1): expected an object name after 'inherited'"},
    {"object F TF\nend", "t.dfm(1): expected ':' after object name 'F'"},
    {"object F:\n", "t.dfm(2): expected a class name after 'F:'"},

    // Structure.
    {"object F: TF\n  Left = 1\n", "t.dfm(1): missing 'end' for object 'F'"},
    {"object F: TF\n  object P: TPanel\n    Top = 2\n  end\n", "t.dfm(1): missing 'end' for object 'F'"},
    {"object F: TF\n  object P: TPanel\n    Top = 2\nend\n", "t.dfm(1): missing 'end' for object 'F'"},
    {"object F: TF\nend\nobject G: TG\nend\n", "t.dfm(3): unexpected text after the final 'end'"},
    {"object F: TF\nend end", "t.dfm(2): unexpected text after the final 'end'"},
    {InObject("  12\n"), "t.dfm(2): expected a property, an object or 'end' but found '12'"},
    {InObject("  = 5\n"), "t.dfm(2): expected a property, an object or 'end' but found '='"},
    {InObject("  Left 201\n"), "t.dfm(2): expected '=' after property name 'Left'"},
    {InObject("  Left\n"), "t.dfm(3): expected '=' after property name 'Left'"},
    {InObject("  Left =\n"), "t.dfm(3): expected a value but found 'end'"},
    {"object F: TF\n  Left =", "t.dfm(2): expected a value but found end of input"},
    {InObject("  Left = ]\n"), "t.dfm(2): expected a value but found ']'"},

    // Numbers.
    {InObject("  Left = 12abc\n"), "t.dfm(2): bad number '12abc'"},
    {InObject("  Left = 1.\n"), "t.dfm(2): bad number '1.'"},
    {InObject("  Left = 1.5.2\n"), "t.dfm(2): bad number '1.5.2'"},
    {InObject("  Left = 1e\n"), "t.dfm(2): bad number '1e'"},
    {InObject("  Left = $\n"), "t.dfm(2): bad number '$'"},
    {InObject("  Left = $1G\n"), "t.dfm(2): bad number '$1G'"},
    {InObject("  Left = 9223372036854775808\n"), "t.dfm(2): number out of range '9223372036854775808'"},
    {InObject("  Left = -9223372036854775809\n"), "t.dfm(2): number out of range '-9223372036854775809'"},
    {InObject("  Left = $10000000000000000\n"), "t.dfm(2): number out of range '$10000000000000000'"},
    {InObject("  Left = 1e999\n"), "t.dfm(2): number out of range '1e999'"},
    {InObject("  Left = " + std::string(100, '7') + "x\n"),
     "t.dfm(2): bad number '" + std::string(40, '7') + "...'"},

    // Unknown characters.
    {InObject("  Left = %\n"), "t.dfm(2): unexpected character '%'"},
    {InObject("  Left = -x\n"), "t.dfm(2): unexpected character '-'"},
    {InObject("  Left = 宋\n"), "t.dfm(2): unexpected character U+5B8B"},
    {InObject("  Left = \x01\n"), "t.dfm(2): unexpected character U+0001"},
    {InObject("  Left = 1 // note\n"), "t.dfm(2): unexpected character '/'"},
    {InObject("  Left.= 1\n"), "t.dfm(2): unexpected character '.'"},

    // Strings and character codes.
    {InObject("  Caption = 'abc\n"), "t.dfm(2): unterminated string"},
    {InObject("  Caption = 'a''\n"), "t.dfm(2): unterminated string"},
    {"object F: TF\n  Caption = 'abc", "t.dfm(2): unterminated string"},
    {InObject("  Caption = 'a' +\n  12\n"), "t.dfm(3): expected a string after '+' but found '12'"},
    {InObject("  Caption = 'a' +\n"), "t.dfm(3): expected a string after '+' but found 'end'"},
    {InObject("  Caption = #\n"), "t.dfm(2): bad character code '#'"},
    {InObject("  Caption = 'a'#$\n"), "t.dfm(2): bad character code '#$'"},
    {InObject("  Caption = #1114112\n"), "t.dfm(2): character code '#1114112' is out of range"},
    {InObject("  Caption = #$110000\n"), "t.dfm(2): character code '#$110000' is out of range"},
    {InObject("  Caption = #99999999999999999999\n"),
     "t.dfm(2): character code '#99999999999999999999' is out of range"},
    {InObject("  Caption = #55357\n"), "t.dfm(2): character code '#55357' is an unpaired surrogate"},
    {InObject("  Caption = #55357'x'\n"), "t.dfm(2): character code '#55357' is an unpaired surrogate"},
    {InObject("  Caption = #55357#65\n"), "t.dfm(2): character code '#55357' is an unpaired surrogate"},
    {InObject("  Caption = #56832\n"), "t.dfm(2): character code '#56832' is an unpaired surrogate"},

    // Invalid UTF-8 anywhere, reported on its line.
    {InObject("  Caption = '\xFF'\n"), "t.dfm(2): invalid UTF-8 byte sequence"},
    {InObject("  A = 1\n  Caption = '\xC0\xAF'\n"), "t.dfm(3): invalid UTF-8 byte sequence"},
    {InObject("  Caption = '\xED\xA0\x80'\n"), "t.dfm(2): invalid UTF-8 byte sequence"},
    {InObject("  Caption = '\xF4\x90\x80\x80'\n"), "t.dfm(2): invalid UTF-8 byte sequence"},
    {"object F: TF\r\n\r\nend\xE5\xAE", "t.dfm(3): invalid UTF-8 byte sequence"},

    // Sets.
    {InObject("  S = [a, b\n"), "t.dfm(3): expected ',' or ']' in set but found 'end'"},
    {"object F: TF\n  S = [a, b", "t.dfm(2): unterminated set"},
    {"object F: TF\n  S = [a,\n", "t.dfm(2): unterminated set"},
    {"object F: TF\n  S = [", "t.dfm(2): unterminated set"},
    {InObject("  S = [a b]\n"), "t.dfm(2): expected ',' or ']' in set but found 'b'"},
    {InObject("  S = [a, ]\n"), "t.dfm(2): expected a name in set but found ']'"},
    {InObject("  S = [1]\n"), "t.dfm(2): expected a name in set but found '1'"},
    {InObject("  S = [a.b]\n"), "t.dfm(2): expected a name in set but found 'a.b'"},

    // Lists.
    {"object F: TF\n  L = (\n    'a'\n    'b'\n", "t.dfm(2): unterminated list"},
    {InObject("  L = ('a'\n"), "t.dfm(3): expected a value but found 'end'"},
    {InObject("  L = (1 ] 2)\n"), "t.dfm(2): expected a value but found ']'"},

    // Binary data.
    {"object F: TF\n  B = {\n  0A1B\n", "t.dfm(2): unterminated binary data"},
    {InObject("  B = {\n  0A1\n  }\n"), "t.dfm(2): odd number of hex digits in binary data"},
    {InObject("  B = {\n  0G }\n"), "t.dfm(3): unexpected character 'G' in binary data"},
    {InObject("  B = { 0A, 1B }\n"), "t.dfm(2): unexpected character ',' in binary data"},

    // Collections.
    {InObject("  C = < A = 1 >\n"), "t.dfm(2): expected 'item' or '>' in collection but found 'A'"},
    {"object F: TF\n  C = <\n    item\n      A = 1\n", "t.dfm(2): unterminated collection"},
    {"object F: TF\n  C = < item A = 1 end", "t.dfm(2): unterminated collection"},
    {InObject("  C = < item 5 end >\n"), "t.dfm(2): expected a property or 'end' in collection item but found '5'"},
    {InObject("  C = < item A 1 end >\n"), "t.dfm(2): expected '=' after property name 'A'"},

    // Nesting past the limit inside values.
    {InObject("  L = " + std::string(200, '(') + "\n"), "t.dfm(2): nesting deeper than 64 levels"},
    {InObject("  C = " + std::string(200, '<') + "\n"), "t.dfm(2): expected 'item' or '>' in collection but found '<'"},
};

TEST(DfmParserErrors, NameTheDescriptionTheLineAndTheProblem)
{
    for (const auto& c : kBadCases) {
        SCOPED_TRACE(c.input);
        try {
            ParseDfm(c.input, "t.dfm");
            ADD_FAILURE() << "no exception; expected: " << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
}

TEST(DfmParserErrors, DeepCollectionsAreRefused)
{
    std::string deep = "object F: TF\n  C = ";
    for (int i = 0; i < 100; ++i)
        deep += "< item C = ";
    try {
        ParseDfm(deep, "t.dfm");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "t.dfm(2): nesting deeper than 64 levels");
    }
}

// The message is text in code page 936, like every Exception's.
TEST(DfmParserErrors, MessageIsInCodePage936)
{
    try {
        ParseDfm("object F: TF\n", "窗体.dfm");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, Utf8ToAnsi("窗体.dfm(1): missing 'end' for object 'F'"));
        EXPECT_NE(e.Message, "窗体.dfm(1): missing 'end' for object 'F'");
    }
}

} // namespace
