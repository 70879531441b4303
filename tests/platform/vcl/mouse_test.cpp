#include "headless_fixture.h"

#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

namespace {

// A shown 300 x 200 form at (100, 100) whose pieces log their mouse events.
class MouseTest : public HeadlessTest {
protected:
    MouseTest()
    {
        form = app->Create<TForm>();
        form->SetBounds(100, 100, 300, 200);
        panel = Add<TPanel>("panel", form, Bounds(0, 0, 150, 100));
        // Created after the panel, yet beneath it: windowless pieces lie
        // under their parent's windowed children.
        image = Add<TImage>("image", form, Bounds(50, 50, 100, 100));
        hidden = Add<TImage>("hidden", form, Bounds(200, 0, 100, 200));
        hidden->SetVisible(false);
        disabled = Add<TImage>("disabled", form, Bounds(200, 150, 50, 50));
        disabled->SetEnabled(false);
        inner = Add<TImage>("inner", panel, Bounds(10, 10, 20, 20));
        Log(*form, "form");
        form->Show();
    }

    template <typename T>
    T* Add(const char* name, TWinControl* parent, const TRect& bounds)
    {
        T* c = form->Create<T>();
        c->SetName(name);
        c->SetParent(parent);
        c->SetBoundsRect(bounds);
        Log(*c, name);
        return c;
    }

    void Log(TControl& c, std::string name)
    {
        c.OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            log.push_back(name + " down " + std::to_string(b) + (s & ssDouble ? " double" : "") + " " +
                          std::to_string(x) + "," + std::to_string(y));
        };
        c.OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
            log.push_back(name + " up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        c.OnMouseMove = [this, name](TObject*, TShiftState, int x, int y) {
            log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        c.OnClick = [this, name](TObject*) { log.push_back(name + " click"); };
        c.OnDblClick = [this, name](TObject*) { log.push_back(name + " dblclick"); };
    }

    TPoint Screen(int x, int y) const { return At(*form, x, y); }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TImage* image = nullptr;
    TImage* hidden = nullptr;
    TImage* disabled = nullptr;
    TImage* inner = nullptr;
    std::vector<std::string> log;
};

TEST_F(MouseTest, PressesGoToTheTopmostVisibleEnabledPiece)
{
    struct Case {
        TPoint at;  // form coordinates
        const char* expected;
    };
    const Case cases[] = {
        {{5, 5}, "panel"},
        {{15, 15}, "inner"},
        {{60, 60}, "panel"},     // the panel lies over the image
        {{60, 120}, "image"},
        {{149, 99}, "panel"},
        {{149, 100}, "image"},   // right and bottom edges are exclusive
        {{150, 100}, "form"},
        {{250, 50}, "form"},     // the hidden piece takes nothing
        {{210, 160}, "form"},    // nor does the disabled one
    };
    for (const Case& c : cases) {
        log.clear();
        headless->Click(Screen(c.at.x, c.at.y));
        ASSERT_FALSE(log.empty()) << c.expected;
        EXPECT_EQ(log.front().substr(0, log.front().find(' ')), c.expected) << c.at.x << "," << c.at.y;
    }

    // Moving the panel to the bottom of the stacking order changes nothing
    // for the image, which as a windowless piece stays beneath it.
    panel->SendToBack();
    EXPECT_EQ(form->ControlAtPos({60, 60}), panel);
    image->BringToFront();
    EXPECT_EQ(form->ControlAtPos({60, 60}), panel);
    inner->SetParent(form);
    inner->SetBounds(60, 110, 10, 10);
    EXPECT_EQ(form->ControlAtPos({65, 115}), inner);
    inner->SendToBack();
    EXPECT_EQ(form->ControlAtPos({65, 115}), image);
}

TEST_F(MouseTest, LeftPressCapturesTheMouseUntilReleasedRightPressDoesNot)
{
    headless->MoveMouse(Screen(60, 120));
    headless->PressMouse(mbLeft);
    headless->MoveMouse(Screen(280, 190));  // outside the image
    headless->MoveMouse(Screen(400, 400));  // outside the window
    headless->ReleaseMouse(mbLeft);
    headless->MoveMouse(Screen(250, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"image move 10,70", "image down 0 10,70", "image move 230,140",
                                             "image move 350,350", "image up 0 350,350", "form move 250,50"}));

    log.clear();
    headless->MoveMouse(Screen(60, 120));
    headless->PressMouse(mbRight);
    headless->MoveMouse(Screen(250, 50));
    headless->ReleaseMouse(mbRight);
    EXPECT_EQ(log, (std::vector<std::string>{"image move 10,70", "image down 1 10,70", "form move 250,50",
                                             "form up 1 250,50"}));
}

TEST_F(MouseTest, ClickNeedsPressAndReleaseOverTheSamePiece)
{
    headless->Click(Screen(60, 120));
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 1);

    log.clear();
    headless->Drag(Screen(60, 120), Screen(250, 50));
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 0);

    // Leaving and coming back before the release still clicks.
    log.clear();
    headless->MoveMouse(Screen(60, 120));
    headless->PressMouse();
    headless->MoveMouse(Screen(250, 50));
    headless->MoveMouse(Screen(70, 130));
    headless->ReleaseMouse();
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 1);

    // A right click is no click.
    log.clear();
    headless->Click(Screen(60, 120), mbRight);
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 0);
}

TEST_F(MouseTest, DoubleClickArrivesAsPressReleaseClickDoubleClickPressRelease)
{
    headless->MoveMouse(Screen(60, 120));
    log.clear();
    headless->DoubleClick(Screen(60, 120));
    std::vector<std::string> mouse;
    for (const auto& e : log)
        if (e.find("move") == std::string::npos)
            mouse.push_back(e);
    EXPECT_EQ(mouse, (std::vector<std::string>{"image down 0 10,70", "image up 0 10,70", "image click",
                                               "image dblclick", "image down 0 double 10,70",
                                               "image up 0 10,70"}));

    // Presses further apart in time are two single clicks.
    log.clear();
    headless->Click(Screen(60, 120));
    headless->Click(Screen(60, 120));
    EXPECT_EQ(std::count(log.begin(), log.end(), "image dblclick"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 2);
}

TEST_F(MouseTest, CursorFollowsThePieceUnderThePointerOrTheCapturingOne)
{
    auto* window = static_cast<HeadlessWindow*>(form->Handle());
    image->SetCursor(crHandPoint);
    panel->SetCursor(crSizeWE);
    headless->MoveMouse(Screen(60, 120));
    EXPECT_EQ(window->Cursor(), crHandPoint);
    headless->MoveMouse(Screen(15, 15));  // inner has no cursor: its parent's shows
    EXPECT_EQ(window->Cursor(), crSizeWE);
    headless->MoveMouse(Screen(250, 50));
    EXPECT_EQ(window->Cursor(), crDefault);

    headless->MoveMouse(Screen(60, 120));
    headless->PressMouse();
    EXPECT_TRUE(window->CaptureRequested());
    headless->MoveMouse(Screen(250, 50));
    EXPECT_EQ(window->Cursor(), crHandPoint);
    headless->ReleaseMouse();
    EXPECT_FALSE(window->CaptureRequested());
    EXPECT_EQ(window->Cursor(), crDefault);
}

TEST_F(MouseTest, HidingTheCapturingPieceEndsTheCapture)
{
    headless->MoveMouse(Screen(60, 120));
    headless->PressMouse();
    image->SetVisible(false);
    EXPECT_EQ(form->CaptureControl(), nullptr);
    headless->ReleaseMouse();
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 0);
}

// The window moves from its mover only: not from what lies over the mover,
// not while the mouse is held, not when maximised, and no longer once the
// mover is gone.
TEST_F(MouseTest, WindowMovesFromItsMoverOnlyWhileItIsThere)
{
    WindowEvents& events = form->Events();
    EXPECT_FALSE(events.WindowMovesFrom({60, 60}));  // no mover yet
    form->SetWindowMover(image);
    EXPECT_TRUE(events.WindowMovesFrom({60, 120}));
    EXPECT_FALSE(events.WindowMovesFrom({60, 60}));   // the panel covers the image there
    EXPECT_FALSE(events.WindowMovesFrom({250, 20}));  // the form itself

    headless->MoveMouse(Screen(250, 20));
    headless->PressMouse();
    EXPECT_FALSE(events.WindowMovesFrom({60, 120}));  // the form holds the mouse
    headless->ReleaseMouse();
    EXPECT_TRUE(events.WindowMovesFrom({60, 120}));

    form->SetWindowState(wsMaximized);
    EXPECT_FALSE(events.WindowMovesFrom({60, 120}));
    form->SetWindowState(wsNormal);

    form->Release(image).reset();
    image = nullptr;
    EXPECT_EQ(form->WindowMover(), nullptr);
    EXPECT_FALSE(events.WindowMovesFrom({60, 120}));
}

}  // namespace
