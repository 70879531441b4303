#include "headless_fixture.h"
#include "sample_form.h"

#include "platform/vcl/form_reader.h"

namespace {

// The components that fill TSampleForm's published fields.
const std::string kFieldComponents = "  object Panel1: TPanel\n  end\n  object Label1: TLabel\n  end\n"
                                     "  object Picture1: TImage\n  end\n  object Edit1: TEdit\n  end\n"
                                     "  object Button1: TButton\n  end\n";

// Wraps `body` in a TSampleForm description whose first child line is 3,
// with the components the form's fields need after it.
std::string Description(const std::string& body)
{
    return "object SampleForm: TSampleForm\n  Width = 100\n" + body + kFieldComponents + "end\n";
}

std::string ReadError(const std::string& text)
{
    TSampleForm form(nullptr);
    try {
        ReadDescriptionText(form, TSampleForm::StaticClass(), text);
    } catch (const Exception& e) {
        return AnsiToUtf8(e.Message);
    }
    return "(no error)";
}

TEST_F(HeadlessTest, ReaderNamesTheDescriptionTheLineAndTheFault)
{
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {"  object X: TFoo\n  end\n", "sample.dfm(3): unknown class 'TFoo'"},
        {"  Bogus = 1\n", "sample.dfm(3): unknown property 'Bogus' of TForm"},
        {"  object P: TPanel\n    Align = alMiddle\n  end\n", "sample.dfm(4): Align: unknown value 'alMiddle'"},
        {"  Left = 'abc'\n", "sample.dfm(3): Left: expected an integer"},
        {"  Color = clPlaid\n", "sample.dfm(3): Color: unknown colour 'clPlaid'"},
        {"  BorderIcons = [biSystemMenu, biClose]\n", "sample.dfm(3): BorderIcons: unknown set member 'biClose'"},
        {"  OnClose = NoSuchHandler\n", "sample.dfm(3): OnClose: unknown handler 'NoSuchHandler' in TSampleForm"},
        {"  OnClose = Button1Click\n",
         "sample.dfm(3): OnClose: handler 'Button1Click' does not have the parameters this event passes"},
        {"  object Button1: TLabel\n  end\n", "sample.dfm(3): the field 'Button1' of TSampleForm cannot hold a TLabel"},
        {"  object I: TImage\n    Picture.Resource = 'nope'\n  end\n",
         "sample.dfm(4): Picture.Resource: missing picture resource 'nope'"},
        {"  object L: TLabel\n    object P: TPanel\n    end\n  end\n",
         "sample.dfm(4): a TLabel cannot hold other components"},
        {"  object P: TPanel\n  end\n  object P: TPanel\n  end\n",
         "sample.dfm(5): a component named 'P' exists already"},
        {"  inherited P: TPanel\n  end\n", "sample.dfm(3): 'P' is not a component of an ancestor"},
        {"  object P: TPanel\n  end\n  inherited P: TLabel\n  end\n", "sample.dfm(5): 'P' is not a TLabel"},
        {"  inline P: TPanel\n  end\n", "sample.dfm(3): 'P': inline components are not supported"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadError(Description(c.body)), c.message);

    EXPECT_EQ(ReadError("object X: TOther\nend\n"), "sample.dfm(1): the description is of TOther, expected TSampleForm");
}

TEST_F(HeadlessTest, ReaderRequiresAComponentInEveryPublishedField)
{
    // Each field filled, one of them by a component inside another.
    const std::string complete = "object SampleForm: TSampleForm\n"
                                 "  object Panel1: TPanel\n    object Label1: TLabel\n    end\n  end\n"
                                 "  object Picture1: TImage\n  end\n  object Edit1: TEdit\n  end\n"
                                 "  object Button1: TButton\n  end\nend\n";
    EXPECT_EQ(ReadError(complete), "(no error)");

    std::string withoutEdit = complete;
    withoutEdit.erase(withoutEdit.find("  object Edit1"), std::string("  object Edit1: TEdit\n  end\n").size());
    std::string renamedLabel = complete;
    renamedLabel.replace(renamedLabel.find("Label1"), 6, "Label2");
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"object SampleForm: TSampleForm\nend\n", "sample.dfm(1): no component fills the field 'Panel1' of TSampleForm"},
        {withoutEdit, "sample.dfm(1): no component fills the field 'Edit1' of TSampleForm"},
        {renamedLabel, "sample.dfm(1): no component fills the field 'Label1' of TSampleForm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadError(c.text), c.message);

    // A field an ancestor class publishes is named with that class.
    const FormClass derived{"TDerivedSample", &TSampleForm::StaticClass(), "derived.dfm", nullptr, {}, {}};
    TSampleForm form(nullptr);
    try {
        ReadDescriptionText(form, derived, "object Derived: TDerivedSample\nend\n");
        ADD_FAILURE() << "read without its published components";
    } catch (const Exception& e) {
        EXPECT_EQ(AnsiToUtf8(e.Message), "derived.dfm(1): no component fills the field 'Panel1' of TSampleForm");
    }
}

TEST_F(HeadlessTest, ReaderReportsUnreadablePicturesAndSyntaxErrorsWithTheirLine)
{
    for (const char* resource : {"truncated", "garbage"}) {
        const std::string message =
            ReadError(Description("  object I: TImage\n    Picture.Resource = '" + std::string(resource) + "'\n  end\n"));
        EXPECT_EQ(message.rfind("sample.dfm(4): Picture.Resource: Picture '" + std::string(resource) + "' cannot be read", 0),
                  0u)
            << message;
    }
    const std::string syntax = ReadError(Description("  Left 5\n"));
    EXPECT_EQ(syntax.rfind("sample.dfm(3):", 0), 0u) << syntax;
}

TEST_F(HeadlessTest, ReaderLetsALaterDescriptionChangeAnEarlierComponent)
{
    TSampleForm form(nullptr);
    ReadDescriptionText(form, TSampleForm::StaticClass(), Description(R"(  object P: TPanel
    Caption = 'first'
    object L: TLabel
      Caption = 'label'
    end
  end
  inherited P: TPanel
    Caption = 'changed'
    inherited L: TLabel
      Hint = 'added'
    end
    object Added: TLabel
    end
  end
)"));
    const auto* panel = static_cast<TPanel*>(form.FindComponent("P"));
    const auto* label = static_cast<TLabel*>(form.FindComponent("L"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(panel->Caption(), "changed");
    EXPECT_EQ(label->Caption(), "label");
    EXPECT_EQ(label->Hint(), "added");
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(static_cast<TControl*>(form.FindComponent("Added"))->Parent(), panel);
    EXPECT_EQ(panel->ControlCount(), 2);
}

TEST_F(HeadlessTest, ReaderSetsNestedPropertiesAndSetsOfFlags)
{
    TSampleForm form(nullptr);
    ReadDescriptionText(form, TSampleForm::StaticClass(), Description(R"(  BorderIcons = [biSystemMenu, biMaximize]
  BorderStyle = bsNone
  object L: TLabel
    Font.Color = clBlue
    Font.Height = -19
    Font.Name = '宋体'
    Font.Style = [fsBold]
    Caption = 'it''s '#20320'好'
  end
)"));
    EXPECT_EQ(form.BorderIcons(), biSystemMenu | biMaximize);
    EXPECT_EQ(form.BorderStyle(), bsNone);
    const auto* label = static_cast<TLabel*>(form.FindComponent("L"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Font().Color, clBlue);
    EXPECT_EQ(label->Font().Height, -19);
    EXPECT_EQ(label->Font().Style, fsBold);
    EXPECT_FALSE(label->ParentFont());
    EXPECT_EQ(label->Caption(), Utf8ToAnsi("it's 你好"));
}

}  // namespace
