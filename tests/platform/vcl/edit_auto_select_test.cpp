// An edit selects its text when focus arrives from the keyboard, so that
// typing replaces it, and not when a mouse press brings the focus.
#include "headless_fixture.h"

#include "platform/vcl/button.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"

#include <functional>
#include <string>

namespace {

// Tab order: edFirst, edSecond, btn, edPlain (AutoSelect off).
constexpr const char* kDescription = R"(object AutoSelectForm: TAutoSelectForm
  Left = 40
  Top = 40
  Width = 300
  Height = 200
  object edPlain: TEdit
    Left = 10
    Top = 100
    TabOrder = 3
    Text = 'plain'
    AutoSelect = False
  end
  object edFirst: TEdit
    Left = 10
    Top = 10
    TabOrder = 0
    Text = 'first'
  end
  object edSecond: TEdit
    Left = 10
    Top = 40
    TabOrder = 1
    Text = 'second'
  end
  object btn: TButton
    Left = 10
    Top = 70
    TabOrder = 2
  end
end
)";

TEdit* EditOf(const TForm& form, const char* name) { return static_cast<TEdit*>(form.FindComponent(name)); }
TButton* ButtonOf(const TForm& form) { return static_cast<TButton*>(form.FindComponent("btn")); }
// Screen point `x` pixels into a control, half-way down.
TPoint On(const TControl& c, int x) { return c.ClientToScreen({x, c.Height() / 2}); }

class EditAutoSelectTest : public HeadlessTest {
protected:
    EditAutoSelectTest() { form = NewForm(); }

    TForm* NewForm()
    {
        TForm* f = app->Create<TForm>();
        ReadDescriptionText(*f, cls, kDescription);
        return f;
    }
    TEdit* Edit(const char* name) const { return EditOf(*form, name); }

    const FormClass cls{"TAutoSelectForm", nullptr, "auto-select.dfm", nullptr, {}, {}};
    TForm* form = nullptr;
};

struct Arrival {
    const char* how;
    std::function<void(HeadlessBackend&, TForm&)> act;  // on the shown form, edFirst focused
    const char* target;
    bool selectsAll;
};

TEST_F(EditAutoSelectTest, SelectsAllWhenFocusArrivesFromTheKeyboardOnly)
{
    const Arrival arrivals[] = {
        {"the form's first focus", [](HeadlessBackend&, TForm&) {}, "edFirst", true},
        {"Tab", [](HeadlessBackend& h, TForm&) { h.PressKey(VK_TAB); }, "edSecond", true},
        {"Shift+Tab",
         [](HeadlessBackend& h, TForm& f) {
             ButtonOf(f)->SetFocus();
             h.PressKey(VK_TAB, ssShift);
         },
         "edSecond", true},
        {"the program's SetFocus", [](HeadlessBackend&, TForm& f) { EditOf(f, "edSecond")->SetFocus(); }, "edSecond",
         true},
        {"a click", [](HeadlessBackend& h, TForm& f) { h.Click(On(*EditOf(f, "edSecond"), 4)); }, "edSecond", false},
        {"a right-click",
         [](HeadlessBackend& h, TForm& f) {
             h.Click(On(*EditOf(f, "edSecond"), 4), mbRight);
             h.PressKey(VK_ESCAPE);  // closes the menu
         },
         "edSecond", false},
        {"Tab, without AutoSelect",
         [](HeadlessBackend& h, TForm& f) {
             ButtonOf(f)->SetFocus();
             h.PressKey(VK_TAB);
         },
         "edPlain", false},
        {"Shift+Tab, without AutoSelect", [](HeadlessBackend& h, TForm&) { h.PressKey(VK_TAB, ssShift); }, "edPlain",
         false},
    };
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(a.how);
        form = NewForm();
        form->Show();
        ASSERT_EQ(form->ActiveControl(), Edit("edFirst"));
        a.act(*headless, *form);
        TEdit* edit = Edit(a.target);
        ASSERT_EQ(form->ActiveControl(), edit);
        const AnsiString before = edit->Text();
        if (a.selectsAll) {
            EXPECT_EQ(edit->SelStart(), 0);
            EXPECT_EQ(edit->SelLength(), static_cast<int>(before.size()));
            headless->PressKey(VK_LEFT, ssShift);  // the caret is at the end
            EXPECT_EQ(edit->SelLength(), static_cast<int>(before.size()) - 1);
            headless->PressKey(VK_END, ssShift);
            headless->TypeText("x");
            EXPECT_EQ(edit->Text(), "x");
        } else {
            EXPECT_EQ(edit->SelLength(), 0);
            headless->TypeText("x");
            EXPECT_EQ(edit->Text().size(), before.size() + 1);
        }
        form->Hide();
    }
}

TEST_F(EditAutoSelectTest, AClickPlacesTheCaretWhereItFallsInTheTextAsItShowed)
{
    form->Show();
    TEdit* edit = Edit("edSecond");
    // Longer than the field: selecting it all would scroll to its end.
    edit->SetText("second" + std::string(300, 'x'));
    headless->Click(On(*edit, 3 + RenderFont(edit->Font()).TextWidth(U"sec")));
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 0);
}

TEST_F(EditAutoSelectTest, AnActiveControlChosenBeforeShowingIsSelectedWhenTheFormActivates)
{
    TEdit* edit = Edit("edSecond");
    form->SetActiveControl(edit);
    EXPECT_EQ(edit->SelLength(), 0);
    edit->SetText("changed before showing");
    form->Show();
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->SelText(), "changed before showing");
}

TEST_F(EditAutoSelectTest, ComingBackToTheFormKeepsTheSelectionAsItWas)
{
    form->Show();
    TEdit* edit = Edit("edFirst");
    headless->PressKey(VK_END);
    headless->PressKey(VK_LEFT, ssShift);
    ASSERT_EQ(edit->SelText(), "t");
    auto* window = static_cast<HeadlessWindow*>(form->Handle());
    headless->Activate(nullptr, false);
    EXPECT_FALSE(form->Active());
    headless->Activate(window, false);
    ASSERT_TRUE(form->Active());
    EXPECT_EQ(edit->SelText(), "t");
    EXPECT_EQ(edit->SelStart(), 4);
}

}  // namespace
