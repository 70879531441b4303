#include "dfm_dump.h"

#include "platform/dfm/dfm_parser.h"
#include "platform/text/exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The shape of the framework's own frame form, with every kind of value.
const std::string kFrameForm = R"(object NeoForm: TNeoForm
  Left = 201
  Top = 142
  BorderStyle = bsNone
  ClientHeight = 353
  Color = 13619151
  Font.Charset = DEFAULT_CHARSET
  Font.Name = '宋体'
  Font.Style = []
  BorderIcons = [biSystemMenu, biMinimize]
  OnCanResize = FormCanResize
  PixelsPerInch = 96
  object TopPanel: TPanel
    Align = alTop
    Caption = 'a '#39'quoted'#39' text'#13#10 + 'continued'
    object MinImage: TImage
      Hint = '最小化'
      Picture.Resource = 'button-min'
    end
  end
end
)";

TEST(DfmParser, ReadsAFormWithNestedObjects)
{
    const DfmObject form = ParseDfm(kFrameForm, "NeoWin.dfm");

    // The tree itself, checked once without the dump helper.
    EXPECT_EQ(form.name, "NeoForm");
    EXPECT_EQ(form.className, "TNeoForm");
    EXPECT_EQ(form.kind, DfmObject::Kind::Object);
    ASSERT_EQ(form.properties.size(), 11u);
    EXPECT_EQ(form.properties[6].name, "Font.Name");
    EXPECT_EQ(form.properties[6].value.kind, DfmValue::Kind::String);
    EXPECT_EQ(form.properties[6].value.text, "宋体");
    EXPECT_EQ(form.properties[6].line, 8);
    ASSERT_EQ(form.children.size(), 1u);
    ASSERT_EQ(form.children[0].children.size(), 1u);
    EXPECT_EQ(form.children[0].children[0].properties[1].value.text, "button-min");
    EXPECT_EQ(form.children[0].children[0].line, 16);

    EXPECT_EQ(DumpDfm(form), R"(object NeoForm: TNeoForm @1
  Left@2 = int 201
  Top@3 = int 142
  BorderStyle@4 = id bsNone
  ClientHeight@5 = int 353
  Color@6 = int 13619151
  Font.Charset@7 = id DEFAULT_CHARSET
  Font.Name@8 = str "宋体"
  Font.Style@9 = set []
  BorderIcons@10 = set [biSystemMenu, biMinimize]
  OnCanResize@11 = id FormCanResize
  PixelsPerInch@12 = int 96
  object TopPanel: TPanel @13
    Align@14 = id alTop
    Caption@15 = str "a 'quoted' text\x0D\x0Acontinued"
    object MinImage: TImage @16
      Hint@17 = str "最小化"
      Picture.Resource@18 = str "button-min"
    end
  end
end
)");
}

struct ValidCase {
    const char* what;
    std::string input;
    std::string expected;  // DumpDfm of the result
};

// Wraps property lines in a one-object description starting on line 1.
std::string InObject(const std::string& body) { return "object F: TF\n" + body + "end\n"; }
std::string Dumped(const std::string& body) { return "object F: TF @1\n" + body + "end\n"; }

const ValidCase kValidCases[] = {
    {"integers",
     InObject("A = 0\nB = -45\nC = 007\nD = 9223372036854775807\nE = -9223372036854775808\n"),
     Dumped("  A@2 = int 0\n  B@3 = int -45\n  C@4 = int 7\n  D@5 = int 9223372036854775807\n"
            "  E@6 = int -9223372036854775808\n")},
    {"hex integers are 64-bit patterns",
     InObject("A = $FF\nB = $00ff00\nC = $FFFFFFFF\nD = $FFFFFFFFFFFFFFFF\nE = $0000000000000000001\n"),
     Dumped("  A@2 = int 255\n  B@3 = int 65280\n  C@4 = int 4294967295\n  D@5 = int -1\n  E@6 = int 1\n")},
    {"floats",
     InObject("A = 1.5\nB = -0.25\nC = 2E10\nD = 1.5e-3\nE = 7e+2\n"),
     Dumped("  A@2 = float 1.5\n  B@3 = float -0.25\n  C@4 = float 2e+10\n  D@5 = float 0.0015\n"
            "  E@6 = float 700\n")},
    {"quoted strings, doubled quotes and character codes",
     InObject("A = ''\nB = 'It''s'\nC = #65#$42'c'#$7a\nD = 'x'#0'y'\nE = ''''\n"),
     Dumped("  A@2 = str \"\"\n  B@3 = str \"It's\"\n  C@4 = str \"ABcz\"\n  D@5 = str \"x\\x00y\"\n"
            "  E@6 = str \"'\"\n")},
    {"character codes are code points; surrogate pairs are joined",
     InObject("A = #23435#20307\nB = #55357#56832'!'\nC = #$1F600\nD = 'é'#233\n"),
     Dumped("  A@2 = str \"宋体\"\n  B@3 = str \"😀!\"\n  C@4 = str \"😀\"\n  D@5 = str \"éé\"\n")},
    {"'+' joins strings across lines; the value keeps the first line",
     InObject("A = 'one' +\n  'two'+\n  #33\nB = 'x'+'y'\n"),
     Dumped("  A@2 = str \"onetwo!\"\n  B@5 = str \"xy\"\n")},
    {"identifiers, dotted ones too",
     InObject("A = True\nB = clBtnFace\nC = Form1.Handler\nD = _x9\n"),
     Dumped("  A@2 = id True\n  B@3 = id clBtnFace\n  C@4 = id Form1.Handler\n  D@5 = id _x9\n")},
    {"sets, empty and spread over lines",
     InObject("A = []\nB = [ one ]\nC = [a,b ,\n  c]\nD = 1\n"),
     Dumped("  A@2 = set []\n  B@3 = set [one]\n  C@4 = set [a, b, c]\n  D@6 = int 1\n")},
    {"lists of values, each with its own line",
     InObject("Lines.Strings = (\n  'first'\n  'second' + 'half'\n  12 $10 1.5 id [a] {00})\nE = ()\n"),
     Dumped("  Lines.Strings@2 = list (str \"first\" @3, str \"secondhalf\" @4, int 12 @5, int 16 @5, "
            "float 1.5 @5, id id @5, set [a] @5, bin {00} @5)\n  E@6 = list ()\n")},
    {"nested lists",
     InObject("A = ((1 2) (3 (4)) ())\n"),
     Dumped("  A@2 = list (list (int 1 @2, int 2 @2) @2, list (int 3 @2, list (int 4 @2) @2) @2, list () @2)\n")},
    {"binary data over lines, either case",
     InObject("Data = {\n  000A1b\n  FF ff 0 0\n  }\nEmpty = {}\n"),
     Dumped("  Data@2 = bin {000A1BFFFF00}\n  Empty@6 = bin {}\n")},
    {"collections of items",
     InObject("Panels = <\n  item\n    Width = 50\n    Text = 'a'\n  end\n  item\n    Style = [x]\n  end>\n"
              "None = <>\n"),
     Dumped("  Panels@2 = coll <item@3 {Width@4 = int 50; Text@5 = str \"a\"}, item@7 {Style@8 = set [x]}>\n"
            "  None@10 = coll <>\n")},
    {"collections inside collections and lists",
     InObject("A = < item B = < item C = (1) end > end ITEM End >\n"),
     Dumped("  A@2 = coll <item@2 {B@2 = coll <item@2 {C@2 = list (int 1 @2)}>}, item@2 {}>\n")},
    {"a value may start on the next line",
     InObject("A =\n  5\n"),
     Dumped("  A@2 = int 5 @3\n")},
    {"inherited and inline headers; keywords in any case",
     "INHERITED Form2: TForm2\n  Inline Frame: TFrame\n  END\n  Object B: TButton\n  end\nEnd",
     "inherited Form2: TForm2 @1\n  inline Frame: TFrame @2\n  end\n  object B: TButton @4\n  end\nend\n"},
    {"CRLF, lone CR, tabs, a byte-order mark and trailing blank lines",
     "\xEF\xBB\xBFobject F: TF\r\n\tA = 1\r\tB = 2\r\n\r\nC = 3\nend\r\n\r\n  \t\n",
     Dumped("  A@2 = int 1\n  B@3 = int 2\n  C@5 = int 3\n")},
    {"an object with nothing in it, on one line",
     "object F: TF end",
     "object F: TF @1\nend\n"},
    {"properties after child objects keep their lines",
     "object F: TF\n  object C: TC\n  end\n  A = 1\nend",
     "object F: TF @1\n  A@4 = int 1\n  object C: TC @2\n  end\nend\n"},
};

TEST(DfmParser, ReadsEveryKindOfValue)
{
    for (const auto& c : kValidCases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(DumpDfm(ParseDfm(c.input, "t.dfm")), c.expected);
        } catch (const Exception& e) {
            ADD_FAILURE() << "threw: " << e.Message;
        }
    }
}

// Objects nested exactly to the limit are read; one more level is refused.
TEST(DfmParser, NestingLimit)
{
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "object O" + std::to_string(i) + ": T\n";
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        return text;
    };
    DfmObject object = ParseDfm(nested(kMaxDfmNesting), "t.dfm");
    int depth = 1;
    for (const DfmObject* o = &object; !o->children.empty(); o = &o->children[0])
        ++depth;
    EXPECT_EQ(depth, kMaxDfmNesting);
    EXPECT_THROW(ParseDfm(nested(kMaxDfmNesting + 1), "t.dfm"), Exception);
}

// Cutting the description anywhere before its last 'end' must give an
// Exception, and never a read past the end of the text.
TEST(DfmParser, EveryTruncationFailsCleanly)
{
    const std::size_t lastEnd = kFrameForm.rfind("end");
    for (std::size_t length = 0; length < lastEnd + 3; ++length) {
        const std::string cut = kFrameForm.substr(0, length);
        EXPECT_THROW(ParseDfm(cut, "t.dfm"), Exception) << "length " << length;
    }
    EXPECT_NO_THROW(ParseDfm(kFrameForm.substr(0, lastEnd + 3), "t.dfm"));
}

} // namespace
