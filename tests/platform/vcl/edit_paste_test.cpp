// A paste whose text comes later, as another program's clipboard may
// deliver it: the field stays as it was until it arrives, the keys typed
// meanwhile apply after it in order, and what gives a paste up leaves the
// field unchanged.
#include "headless_fixture.h"

#include "platform/vcl/edit.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class EditPasteTest : public HeadlessTest {
protected:
    EditPasteTest()
    {
        form = app->Create<TForm>();
        form->SetBounds(50, 50, 300, 200);
        first = Add(Bounds(10, 10, 200, 21), "abc");
        second = Add(Bounds(10, 40, 200, 21), "");
        form->Show();
        first->SetFocus();
        headless->PressKey(VK_END);
        headless->SystemClipboard().SetText("XY\r\nnot this line");
        headless->SystemClipboard().Hold(true);
    }

public:
    TForm* Form() const { return form; }

protected:
    TEdit* Add(const TRect& bounds, const char* text)
    {
        TEdit* e = form->Create<TEdit>();
        e->SetParent(form);
        e->SetBoundsRect(bounds);
        e->SetText(text);
        return e;
    }

    TForm* form = nullptr;
    TEdit* first = nullptr;
    TEdit* second = nullptr;
};

struct PasteCase {
    const char* what;
    // Runs with the first field focused, "abc" in it, the caret at its end.
    std::function<void(HeadlessBackend&, EditPasteTest&, TEdit& first, TEdit& second)> act;
    const char* firstText;
    const char* secondText;
    const char* clipboard;  // afterwards
};

TEST_F(EditPasteTest, KeysWaitForTheTextAndWhatGivesThePasteUpLeavesTheFieldAsItWas)
{
    const auto deliver = [](HeadlessBackend& h) {
        EXPECT_TRUE(h.SystemClipboard().RequestPending());
        h.SystemClipboard().DeliverRequest();
    };
    const PasteCase cases[] = {
        {"typed text waits for the paste",
         [&](HeadlessBackend& h, EditPasteTest&, TEdit& f, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             h.PressKey(VK_LEFT, ssShift);
             EXPECT_EQ(f.Text(), "abc");
             EXPECT_TRUE(f.PastePending());
             deliver(h);
             EXPECT_EQ(f.SelText(), "d");
         },
         "abcXYd", "", "XY\r\nnot this line"},
        {"Ctrl+V Ctrl+A Ctrl+C copies what was pasted",
         [&](HeadlessBackend& h, EditPasteTest&, TEdit&, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.PressKey('A', ssCtrl);
             h.PressKey('C', ssCtrl);
             deliver(h);
         },
         "abcXY", "", "abcXY"},
        {"an abandoned paste changes nothing, then the keys apply",
         [&](HeadlessBackend& h, EditPasteTest&, TEdit&, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             h.SystemClipboard().AbandonRequest();
         },
         "abcd", "", "XY\r\nnot this line"},
        {"a left press in the field gives the paste up",
         [&](HeadlessBackend& h, EditPasteTest&, TEdit& f, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             h.Click(f.ClientToScreen({3, 10}));  // before the first character
             EXPECT_FALSE(h.SystemClipboard().RequestPending());
             EXPECT_FALSE(f.PastePending());
             h.TypeText("e");
         },
         "eabcd", "", "XY\r\nnot this line"},
        {"Escape gives the paste up and lets the held keys apply",
         [&](HeadlessBackend& h, EditPasteTest&, TEdit& f, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             h.PressKey(VK_ESCAPE);
             EXPECT_FALSE(f.PastePending());
             EXPECT_EQ(f.Text(), "abcd");
             h.TypeText("e");
         },
         "abcde", "", "XY\r\nnot this line"},
        {"Ctrl+V twice pastes twice",
         [&](HeadlessBackend& h, EditPasteTest&, TEdit&, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             deliver(h);
             deliver(h);
         },
         "abcXYXYd", "", "XY\r\nnot this line"},
        {"a paste asked for anew takes the place of the one on its way",
         [&](HeadlessBackend& h, EditPasteTest&, TEdit& f, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             f.PasteFromClipboard();
             EXPECT_EQ(f.Text(), "abcd");
             deliver(h);
             EXPECT_FALSE(h.SystemClipboard().RequestPending());
         },
         "abcdXY", "", "XY\r\nnot this line"},
        {"Tab leaves at once; a paste in the next field ends the first one as abandoned",
         [&](HeadlessBackend& h, EditPasteTest& t, TEdit& f, TEdit& s) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             h.PressKey(VK_TAB);
             EXPECT_EQ(t.Form()->ActiveControl(), &s);
             h.TypeText("s");
             EXPECT_EQ(s.Text(), "s");
             h.PressKey('V', ssCtrl);
             EXPECT_EQ(f.Text(), "abcd");
             EXPECT_FALSE(f.PastePending());
             deliver(h);
         },
         "abcd", "sXY", "XY\r\nnot this line"},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.what);
        first->SetText("abc");
        second->SetText("");
        first->SetFocus();
        headless->PressKey(VK_END);
        headless->SystemClipboard().SetText("XY\r\nnot this line");
        c.act(*headless, *this, *first, *second);
        EXPECT_EQ(first->Text(), c.firstText);
        EXPECT_EQ(second->Text(), c.secondText);
        EXPECT_EQ(headless->SystemClipboard().Text(), c.clipboard);
        EXPECT_FALSE(headless->SystemClipboard().RequestPending());
    }
}

TEST_F(EditPasteTest, AFieldThatGoesWhileItsPasteIsOnItsWayTakesTheRequestWithIt)
{
    auto passing = std::make_unique<TEdit>(nullptr);
    passing->SetParent(form);
    passing->SetBoundsRect(Bounds(10, 70, 200, 21));
    passing->SetFocus();
    headless->PressKey('V', ssCtrl);
    ASSERT_TRUE(passing->PastePending());
    ASSERT_TRUE(headless->SystemClipboard().RequestPending());
    passing.reset();
    EXPECT_FALSE(headless->SystemClipboard().RequestPending());
    // Nothing is left to land anywhere.
    headless->SystemClipboard().DeliverRequest();
    EXPECT_EQ(first->Text(), "abc");
    EXPECT_EQ(second->Text(), "");
}

} // namespace
