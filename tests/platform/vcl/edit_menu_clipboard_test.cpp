// The field's right-click menu while the clipboard's owner has not yet said
// whether it has text: the menu opens at once with Paste on, follows the
// answer while it is open, and a Paste that finds no text does nothing.
#include "headless_fixture.h"

#include "platform/vcl/edit.h"
#include "platform/vcl/menu_popup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPaste = 4;  // the menu's row for Paste
// Where the Paste row lies in the menu: below the border, Undo, a
// separator, Cut and Copy.
constexpr int kPasteTop = 3 + 20 + 8 + 20 + 20;

class EditMenuClipboardTest : public HeadlessTest {
protected:
    EditMenuClipboardTest()
    {
        form = app->Create<TForm>();
        form->SetBounds(50, 50, 300, 200);
        edit = form->Create<TEdit>();
        edit->SetParent(form);
        edit->SetBoundsRect(Bounds(10, 10, 200, 21));
        edit->SetText("abc");
        form->Show();
        edit->SetFocus();
        headless->PressKey(VK_END);
        headless->SystemClipboard().Hold(true);
    }

    const TMenuPopup* OpenMenu()
    {
        headless->Click(edit->ClientToScreen({10, 10}), mbRight);
        return edit->ContextMenu();
    }

    // The Paste row as drawn in the form's frame.
    std::vector<std::uint32_t> PasteRowPixels(const TMenuPopup& menu)
    {
        form->UpdateNow();
        const TPoint origin = menu.ClientToForm({0, 0});
        std::vector<std::uint32_t> row;
        for (int y = kPasteTop; y < kPasteTop + 20; ++y)
            for (int x = 0; x < menu.Width(); ++x)
                row.push_back(form->Frame()->At(origin.x + x, origin.y + y));
        return row;
    }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
};

struct MenuCase {
    const char* what;
    const char* clipboard;
    // Runs with the menu open and the question still pending.
    std::function<void(HeadlessBackend&, const TMenuPopup&)> act;
    bool pasteEnabled;  // afterwards, while the menu is still open
};

TEST_F(EditMenuClipboardTest, TheMenuOpensAtOnceAndFollowsTheOwnersLaterAnswer)
{
    const MenuCase cases[] = {
        {"the owner has text", "XY", [](HeadlessBackend& h, const TMenuPopup&) { h.SystemClipboard().AnswerQuestion(); },
         true},
        {"the owner has none", "", [](HeadlessBackend& h, const TMenuPopup&) { h.SystemClipboard().AnswerQuestion(); },
         false},
        {"the owner never says", "", [](HeadlessBackend& h, const TMenuPopup&) { h.SystemClipboard().AbandonQuestion(); },
         true},
        {"Paste highlighted, then no text",
         "",
         [](HeadlessBackend& h, const TMenuPopup& menu) {
             const TPoint row = menu.ClientToScreen({30, kPasteTop + 10});
             h.MoveMouse(row);
             ASSERT_EQ(menu.Highlighted(), kPaste);
             h.SystemClipboard().AnswerQuestion();
             EXPECT_EQ(menu.Highlighted(), -1);
         },
         false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless->SystemClipboard().SetText(c.clipboard);
        const TMenuPopup* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->Items()[kPaste].caption, Utf8ToAnsi("粘贴"));
        EXPECT_TRUE(headless->SystemClipboard().QuestionPending());
        EXPECT_TRUE(menu->Items()[kPaste].enabled);
        const std::vector<std::uint32_t> before = PasteRowPixels(*menu);
        c.act(*headless, *menu);
        EXPECT_FALSE(headless->SystemClipboard().QuestionPending());
        ASSERT_EQ(edit->ContextMenu(), menu);
        EXPECT_EQ(menu->Items()[kPaste].enabled, c.pasteEnabled);
        // Drawn again when the item changed, as it was otherwise.
        EXPECT_EQ(PasteRowPixels(*menu) != before, !c.pasteEnabled);
        headless->PressKey(VK_ESCAPE);
        EXPECT_EQ(edit->ContextMenu(), nullptr);
        EXPECT_EQ(headless->SystemClipboard().Reads(), 0);  // asking takes no text
    }
}

TEST_F(EditMenuClipboardTest, PasteChosenBeforeTheAnswerPastesWhatThereIsOrNothing)
{
    for (const std::string clipboard : {"XY", ""}) {
        SCOPED_TRACE(clipboard);
        headless->SystemClipboard().SetText(clipboard);
        ASSERT_NE(OpenMenu(), nullptr);
        headless->PressKey('P');
        EXPECT_EQ(edit->ContextMenu(), nullptr);
        ASSERT_TRUE(edit->PastePending());
        headless->SystemClipboard().DeliverRequest();
        // The late answer finds the menu closed.
        headless->SystemClipboard().AnswerQuestion();
        EXPECT_EQ(edit->Text(), "abc" + clipboard);
        edit->SetText("abc");
        headless->PressKey(VK_END);
    }
}

TEST_F(EditMenuClipboardTest, AReadOnlyFieldAsksNothingAndAFieldThatGoesTakesItsQuestionWithIt)
{
    headless->SystemClipboard().SetText("XY");
    edit->SetReadOnly(true);
    const TMenuPopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Items()[kPaste].enabled);
    EXPECT_FALSE(headless->SystemClipboard().QuestionPending());
    headless->PressKey(VK_ESCAPE);

    auto passing = std::make_unique<TEdit>(nullptr);
    passing->SetParent(form);
    passing->SetBoundsRect(Bounds(10, 70, 200, 21));
    headless->Click(passing->ClientToScreen({10, 10}), mbRight);
    ASSERT_NE(passing->ContextMenu(), nullptr);
    ASSERT_TRUE(headless->SystemClipboard().QuestionPending());
    passing.reset();
    EXPECT_FALSE(headless->SystemClipboard().QuestionPending());
}

} // namespace
