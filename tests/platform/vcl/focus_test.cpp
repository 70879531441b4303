#include "headless_fixture.h"

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/panel.h"

namespace {

// Fields of two panels; the stored tab order differs from the creation
// order and from the visual one.
constexpr const char* kDescription = R"(object FocusForm: TFocusForm
  Width = 300
  Height = 200
  object Panel1: TPanel
    Align = alClient
    TabOrder = 0
    object Panel2: TPanel
      Left = 8
      Top = 8
      Width = 280
      Height = 100
      TabOrder = 2
      object cbDecode: TButton
        Left = 150
        Top = 40
        TabOrder = 0
      end
      object cbEncode: TButton
        Left = 50
        Top = 40
        TabOrder = 1
      end
    end
    object edSrc: TEdit
      Left = 100
      Top = 10
      TabOrder = 0
    end
    object edOrg: TEdit
      Left = 100
      Top = 140
      TabOrder = 1
    end
    object edPass: TEdit
      Left = 100
      Top = 40
      TabOrder = 3
    end
    object edTag: TEdit
      Left = 100
      Top = 110
      TabOrder = 4
    end
  end
end
)";

class FocusTest : public HeadlessTest {
protected:
    FocusTest()
    {
        form = app->Create<TForm>();
        ReadDescriptionText(*form, cls, kDescription);
    }

    std::string FocusedName() const
    {
        return form->ActiveControl() ? form->ActiveControl()->Name() : "(none)";
    }

    const FormClass cls{"TFocusForm", nullptr, "focus.dfm", nullptr, {}, {}};
    TForm* form = nullptr;
};

TEST_F(FocusTest, FirstActivationFocusesTheFirstTabStopAndTabCyclesInStoredOrder)
{
    form->Show();
    EXPECT_EQ(FocusedName(), "edSrc");
    std::vector<std::string> visited;
    for (int i = 0; i < 6; ++i) {
        headless->PressKey(VK_TAB);
        visited.push_back(FocusedName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"edOrg", "cbDecode", "cbEncode", "edPass", "edTag", "edSrc"}));

    visited.clear();
    for (int i = 0; i < 3; ++i) {
        headless->PressKey(VK_TAB, ssShift);
        visited.push_back(FocusedName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"edTag", "edPass", "cbEncode"}));
}

TEST_F(FocusTest, TabSkipsHiddenAndDisabledControls)
{
    static_cast<TWinControl*>(form->FindComponent("edOrg"))->SetEnabled(false);
    static_cast<TWinControl*>(form->FindComponent("Panel2"))->SetVisible(false);
    form->Show();
    headless->PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "edPass");
}

TEST_F(FocusTest, ClickingAnEditOrButtonFocusesItAndKeysGoToTheFocusedControl)
{
    form->Show();
    auto* edTag = static_cast<TEdit*>(form->FindComponent("edTag"));
    headless->Click(At(*form, edTag->ClientToForm({5, 5}).x, edTag->ClientToForm({5, 5}).y));
    EXPECT_EQ(FocusedName(), "edTag");
    headless->TypeText("typed 中文");
    EXPECT_EQ(edTag->Text(), Utf8ToAnsi("typed 中文"));

    int clicks = 0;
    auto* cbEncode = static_cast<TButton*>(form->FindComponent("cbEncode"));
    cbEncode->OnClick = [&](TObject*) { ++clicks; };
    cbEncode->SetFocus();
    headless->PressKey(VK_SPACE);
    headless->PressKey(VK_RETURN);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(edTag->Text(), Utf8ToAnsi("typed 中文"));
}

}  // namespace
