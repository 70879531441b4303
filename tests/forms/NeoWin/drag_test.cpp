// Moving the window by its caption and sizing it by its grips, driven with
// the headless pointer (which GetCursorPos reads).
#include "frame_fixture.h"

namespace {

// The frame starts at 201, 142, 536 x 353 on a 1024 x 740 work area.
TEST_F(FrameTest, CaptionDragMovesTheWindowTopThenLeft)
{
    TProbeFrame* form = ShowFrame();
    headless->MoveMouse(At(*form, 92, 21));  // 10, 10 inside the caption
    headless->PressMouse();
    EXPECT_TRUE(form->Moving());

    headless->MoveMouse({393, 213});
    EXPECT_EQ(form->requests, (std::vector<TRect>{Bounds(201, 192, 536, 353), Bounds(301, 192, 536, 353)}));
    headless->MoveMouse({150, 30});
    EXPECT_EQ(form->BoundsRect(), Bounds(58, 9, 536, 353));

    headless->ReleaseMouse();
    EXPECT_FALSE(form->Moving());
    form->requests.clear();
    headless->MoveMouse({160, 40});  // over the caption, no button: nothing
    EXPECT_TRUE(form->requests.empty());
}

TEST_F(FrameTest, MaximizedWindowDoesNotMoveAndAReleaseAnywhereEndsTheDrag)
{
    TProbeFrame* form = ShowFrame();
    form->SetWindowState(wsMaximized);
    form->requests.clear();
    headless->MoveMouse(At(*form, 300, 20));
    headless->PressMouse();
    EXPECT_TRUE(form->Moving());
    headless->MoveMouse({600, 400});  // off the caption
    EXPECT_TRUE(form->requests.empty());
    headless->ReleaseMouse();
    EXPECT_FALSE(form->Moving());
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 1024, 740}));
}

// Where the system places windows (a Wayland compositor), a left press on
// the caption goes to the system's own move: the window follows the pointer
// and the frame's drag code never sees it. Presses elsewhere still reach
// the frame, and so does a press on a maximised frame's caption.
TEST_F(FrameTest, WhereTheSystemPlacesWindowsTheCaptionStartsTheSystemMove)
{
    headless->SetPlacesWindows(false);
    TProbeFrame* form = ShowFrame();
    const auto& window = *static_cast<const HeadlessWindow*>(form->Handle());
    const TRect start = window.Bounds();
    auto at = [&](int x, int y) { return TPoint{window.Bounds().Left + x, window.Bounds().Top + y}; };

    headless->Drag(at(92, 21), at(192, 71), 5);
    EXPECT_EQ(window.Bounds(), start.Offset(100, 50));
    EXPECT_FALSE(form->Moving());
    EXPECT_TRUE(form->requests.empty());

    // The top strip, the title's left end, its right end left of the buttons.
    for (TPoint p : {TPoint{268, 2}, TPoint{60, 30}, TPoint{536 - 60, 30}}) {
        EXPECT_FALSE(form->Events().WindowMovesFrom(p)) << p.x << "," << p.y;
        headless->Drag(at(p.x, p.y), at(p.x + 40, p.y + 40), 2);
        EXPECT_EQ(window.Bounds(), start.Offset(100, 50)) << p.x << "," << p.y;
    }

    form->SetWindowState(wsMaximized);
    EXPECT_FALSE(form->Events().WindowMovesFrom({300, 20}));
    headless->MoveMouse(at(300, 20));
    headless->PressMouse();
    EXPECT_TRUE(form->Moving());
    headless->ReleaseMouse();
    form->SetWindowState(wsNormal);

    // The close picture still closes.
    headless->Click(at(536 - 21 + 8, 4 + 9));
    EXPECT_FALSE(form->Visible());
}

struct GripDrag {
    const char* what;
    const char* grip;
    TPoint press;  // in the window
    TPoint delta;  // pointer movement after the press
    TRect bounds;  // the window's bounds afterwards
};

const GripDrag kGripDrags[] = {
    // Each moved edge follows the pointer, keeping its distance from the press point.
    {"top edge up", "TopImage", {300, 3}, {0, -20}, Bounds(201, 122, 536, 373)},
    {"left edge left", "LeftImage", {4, 90}, {-30, 7}, Bounds(171, 142, 566, 353)},
    {"bottom-left corner", "BottomLeftImage", {3, 347}, {-20, 15}, Bounds(181, 142, 556, 368)},
    {"bottom edge down", "BottomCenterImage", {208, 346}, {40, 25}, Bounds(201, 142, 536, 378)},
    {"bottom-right corner", "BottomRightImage", {530, 345}, {30, 10}, Bounds(201, 142, 566, 363)},
    {"right edge right", "RightImage", {528, 140}, {50, 18}, Bounds(201, 142, 586, 353)},
    // Under the minimum the size is refused; a moved left or top edge still moves the window.
    {"left edge past the minimum slides", "LeftImage", {4, 90}, {400, 0}, Bounds(601, 142, 536, 353)},
    {"top edge past the minimum slides", "TopImage", {300, 3}, {0, 300}, Bounds(201, 442, 536, 353)},
    {"right edge past the minimum: unchanged", "RightImage", {528, 140}, {-400, 0}, Bounds(201, 142, 536, 353)},
    {"bottom-left too low: only the left moves", "BottomLeftImage", {3, 347}, {-10, -300}, Bounds(191, 142, 536, 353)},
    {"bottom-left too narrow: only the left moves", "BottomLeftImage", {3, 347}, {400, 0}, Bounds(601, 142, 536, 353)},
    // Beyond the work area the size is cut; with the left or top grip the opposite edge moves in.
    {"right edge beyond the area", "RightImage", {528, 140}, {600, 0}, Bounds(201, 142, 1024, 353)},
    {"left edge beyond the area", "LeftImage", {4, 90}, {-600, 0}, Bounds(-399, 142, 1024, 353)},
    {"top edge beyond the area", "TopImage", {300, 3}, {0, -400}, Bounds(201, -258, 536, 740)},
    {"bottom edge beyond the area", "BottomCenterImage", {208, 346}, {0, 400}, Bounds(201, 142, 536, 740)},
};

TEST_F(FrameTest, EachGripMovesItsEdgesInOneStep)
{
    for (const GripDrag& d : kGripDrags) {
        SCOPED_TRACE(d.what);
        TSizeableFrame* form = ShowFrame<TSizeableFrame>();
        const TPoint from = At(*form, d.press.x, d.press.y);
        headless->MoveMouse(from);
        headless->PressMouse();
        ASSERT_NE(form->CaptureControl(), nullptr);
        EXPECT_EQ(form->CaptureControl()->Name(), d.grip);
        EXPECT_TRUE(form->Sizing());

        headless->MoveMouse({from.x + d.delta.x, from.y + d.delta.y});
        EXPECT_EQ(form->requests.size(), 1u);  // bounds read and set as one rectangle
        EXPECT_EQ(form->BoundsRect(), d.bounds);

        headless->ReleaseMouse();
        EXPECT_FALSE(form->Sizing());
        form->Hide();
    }
}

TEST_F(FrameTest, WithoutAPressOrWithSizingOffGripsDoNothing)
{
    TSizeableFrame* sizeable = ShowFrame<TSizeableFrame>();
    for (TPoint p : {TPoint{300, 3}, TPoint{4, 90}, TPoint{3, 347}, TPoint{208, 346}, TPoint{530, 345},
                     TPoint{528, 140}, TPoint{300, 20}})
        headless->MoveMouse(At(*sizeable, p.x, p.y));
    EXPECT_TRUE(sizeable->requests.empty());
    sizeable->Hide();

    // Sizing off: presses and releases still set and clear the flag.
    TProbeFrame* form = ShowFrame();
    headless->MoveMouse(At(*form, 528, 140));
    headless->PressMouse();
    EXPECT_TRUE(form->Sizing());
    headless->MoveMouse(At(*form, 600, 200));
    EXPECT_TRUE(form->requests.empty());
    headless->ReleaseMouse();  // off the grip: it still has the mouse
    EXPECT_FALSE(form->Sizing());
}

TEST_F(FrameTest, RightButtonGripDragStaysOpenUntilAReleaseReachesAGrip)
{
    TSizeableFrame* form = ShowFrame<TSizeableFrame>();
    headless->MoveMouse(At(*form, 528, 140));  // RightImage at 5, 100
    headless->PressMouse(mbRight);
    EXPECT_EQ(form->CaptureControl(), nullptr);
    headless->MoveMouse({1000, 700});
    headless->ReleaseMouse(mbRight);  // reaches the form, not the grip
    EXPECT_TRUE(form->Sizing());
    EXPECT_TRUE(form->requests.empty());

    // A plain move over any grip continues with the stored offsets.
    headless->MoveMouse(At(*form, 300, 346));  // bottom edge: bottom = y + 12 - 100
    EXPECT_EQ(form->BoundsRect(), Bounds(201, 142, 536, 258));
    headless->MoveMouse(At(*form, 530, 100));  // right edge: right = x + 13 - 5
    EXPECT_EQ(form->BoundsRect(), Bounds(201, 142, 538, 258));

    headless->ReleaseMouse(mbRight);  // over the right grip
    EXPECT_FALSE(form->Sizing());
    form->requests.clear();
    headless->MoveMouse(At(*form, 536, 110));
    EXPECT_TRUE(form->requests.empty());
}

TEST_F(FrameTest, RightButtonCaptionDragStaysOpenUntilAReleaseReachesTheCaption)
{
    TProbeFrame* form = ShowFrame();
    headless->MoveMouse(At(*form, 92, 21));
    headless->PressMouse(mbRight);
    headless->MoveMouse({1000, 700});
    headless->ReleaseMouse(mbRight);
    EXPECT_TRUE(form->Moving());

    headless->MoveMouse(At(*form, 200, 20));  // (401, 162): top 162 - 21, left 401 - 92
    EXPECT_EQ(form->BoundsRect(), Bounds(309, 141, 536, 353));
    headless->ReleaseMouse(mbRight);
    EXPECT_FALSE(form->Moving());
}

TEST_F(FrameTest, SizingSwitchedOnWhileMaximizedWaitsForTheRestore)
{
    TProbeFrame* form = ShowFrame();
    form->SetWindowState(wsMaximized);
    EXPECT_EQ(GripCursors(*form), kGripsOff);
    form->SetSizeable(true);
    EXPECT_EQ(GripCursors(*form), kGripsOn);  // at once

    form->requests.clear();
    headless->MoveMouse(At(*form, 300, 734));  // the bottom edge of the maximized window
    headless->PressMouse();
    EXPECT_TRUE(form->Sizing());
    headless->MoveMouse(At(*form, 300, 600));
    headless->ReleaseMouse();
    EXPECT_TRUE(form->requests.empty());
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 1024, 740}));

    form->SetWindowState(wsNormal);
    EXPECT_EQ(GripCursors(*form), kGripsOn);
    headless->Drag(At(*form, 208, 346), At(*form, 208, 366), 1);
    EXPECT_EQ(form->BoundsRect(), Bounds(201, 142, 536, 373));
}

}  // namespace
