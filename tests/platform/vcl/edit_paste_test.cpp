// A paste whose text comes later, as another program's clipboard may
// deliver it: the field stays as it was until it arrives, the keys typed
// and the mouse pressed meanwhile apply after it in order, and what gives a
// paste up leaves the field unchanged.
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
    // What the message loop's next turn runs: the input held for a paste.
    void NextTurn() { app->RunDueTimers(); }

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

TEST_F(EditPasteTest, KeysAndClicksWaitForTheTextAndWhatGivesThePasteUpLeavesTheFieldAsItWas)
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
        {"a click in the field waits for the paste, then places the caret",
         [&](HeadlessBackend& h, EditPasteTest& t, TEdit& f, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             h.Click(f.ClientToScreen({3, 10}));  // before the first character
             h.TypeText("e");
             EXPECT_EQ(f.Text(), "abc");
             deliver(h);
             t.NextTurn();
         },
         "eabcXYd", "", "XY\r\nnot this line"},
        {"a click in another field waits, and the typing after it goes there",
         [&](HeadlessBackend& h, EditPasteTest& t, TEdit& f, TEdit& s) {
             h.PressKey('V', ssCtrl);
             h.TypeText("d");
             h.Click(s.ClientToScreen({3, 10}));
             h.TypeText("s");
             EXPECT_EQ(t.Form()->ActiveControl(), &f);
             EXPECT_EQ(s.Text(), "");
             deliver(h);
             t.NextTurn();
             EXPECT_EQ(t.Form()->ActiveControl(), &s);
         },
         "abcXYd", "s", "XY\r\nnot this line"},
        {"a drag waits for the paste and selects in the pasted text",
         [&](HeadlessBackend& h, EditPasteTest& t, TEdit& f, TEdit&) {
             h.PressKey('V', ssCtrl);
             h.Drag(f.ClientToScreen({3, 10}), f.ClientToScreen({f.Width() - 3, 10}));
             EXPECT_EQ(f.SelLength(), 0);
             deliver(h);
             t.NextTurn();
             EXPECT_EQ(f.SelText(), "abcXY");
         },
         "abcXY", "", "XY\r\nnot this line"},
        {"an abandoned paste lets the held click and the keys after it apply",
         [&](HeadlessBackend& h, EditPasteTest& t, TEdit&, TEdit& s) {
             h.PressKey('V', ssCtrl);
             h.Click(s.ClientToScreen({3, 10}));
             h.TypeText("s");
             h.SystemClipboard().AbandonRequest();
             t.NextTurn();
         },
         "abc", "s", "XY\r\nnot this line"},
        {"Escape does not wait behind a held click: it gives the paste up",
         [&](HeadlessBackend& h, EditPasteTest& t, TEdit& f, TEdit& s) {
             h.PressKey('V', ssCtrl);
             h.Click(s.ClientToScreen({3, 10}));
             h.TypeText("s");
             h.PressKey(VK_ESCAPE);
             EXPECT_FALSE(f.PastePending());
             t.NextTurn();
         },
         "abc", "s", "XY\r\nnot this line"},
        {"a key held behind a click that starts a paste waits for that one too",
         [&](HeadlessBackend& h, EditPasteTest& t, TEdit& f, TEdit& s) {
             h.PressKey('V', ssCtrl);
             h.Click(s.ClientToScreen({3, 10}));
             h.PressKey('V', ssCtrl);
             h.Click(f.ClientToScreen({3, 10}));
             h.TypeText("e");
             deliver(h);
             t.NextTurn();
             EXPECT_TRUE(s.PastePending());
             EXPECT_EQ(f.Text(), "abcXY");
             deliver(h);
             t.NextTurn();
         },
         "eabcXY", "XY", "XY\r\nnot this line"},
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
        NextTurn();
        EXPECT_EQ(first->Text(), c.firstText);
        EXPECT_EQ(second->Text(), c.secondText);
        EXPECT_EQ(headless->SystemClipboard().Text(), c.clipboard);
        EXPECT_FALSE(headless->SystemClipboard().RequestPending());
    }
}

TEST_F(EditPasteTest, APasteThatCannotBeAskedForIsReportedAndHoldsNothing)
{
    headless->SystemClipboard().FailRequests(true);
    headless->PressKey('V', ssCtrl);
    EXPECT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_FALSE(first->PastePending());
    headless->TypeText("d");
    headless->Click(second->ClientToScreen({3, 10}));
    headless->TypeText("s");
    EXPECT_EQ(first->Text(), "abcd");
    EXPECT_EQ(second->Text(), "s");
}

TEST_F(EditPasteTest, AFieldThatGoesWhileItsPasteIsOnItsWayTakesTheRequestWithItAndLetsTheHeldInputGo)
{
    auto passing = std::make_unique<TEdit>(nullptr);
    passing->SetParent(form);
    passing->SetBoundsRect(Bounds(10, 70, 200, 21));
    passing->SetFocus();
    headless->PressKey('V', ssCtrl);
    ASSERT_TRUE(passing->PastePending());
    ASSERT_TRUE(headless->SystemClipboard().RequestPending());
    // A click held for the paste, and the typing after it.
    headless->Click(second->ClientToScreen({3, 10}));
    headless->TypeText("s");
    passing.reset();
    EXPECT_FALSE(headless->SystemClipboard().RequestPending());
    // Nothing is left to land anywhere; what was held applies.
    headless->SystemClipboard().DeliverRequest();
    NextTurn();
    EXPECT_EQ(first->Text(), "abc");
    EXPECT_EQ(second->Text(), "s");
}

TEST_F(EditPasteTest, AFormThatGoesTakesItsFieldsRequestsAndTimersWithIt)
{
    // The form stops hosting its controls before they go; a field still
    // reaches the clipboard it asked and the timer it started.
    headless->Click(second->ClientToScreen({10, 10}), mbRight);
    ASSERT_TRUE(headless->SystemClipboard().QuestionPending());
    first->PasteFromClipboard();
    ASSERT_TRUE(first->PastePending());
    ASSERT_TRUE(headless->SystemClipboard().RequestPending());
    app->Release(form).reset();
    EXPECT_FALSE(headless->SystemClipboard().RequestPending());
    EXPECT_FALSE(headless->SystemClipboard().QuestionPending());
    // Neither the caret's blink nor anything else is left to run.
    EXPECT_FALSE(app->RunDueTimers().has_value());
}

TEST_F(EditPasteTest, AFieldOnNoFormHasNoClipboardAndCutsNothing)
{
    TEdit loose(nullptr);
    loose.SetText("abc");
    loose.SelectAll();
    loose.CutToClipboard();
    EXPECT_EQ(loose.Text(), "abc");
    loose.PasteFromClipboard();
    EXPECT_FALSE(loose.PastePending());
    EXPECT_EQ(headless->SystemClipboard().Text(), "XY\r\nnot this line");
}

} // namespace
