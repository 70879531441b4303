// The title bar's window commands: minimize, maximize, restore, close, and
// the double-clicks on the control box and the caption.
#include "frame_fixture.h"

namespace {

TPoint ButtonCentre(const TNeoForm& form, const TImage* button)
{
    const TRect r = button->FormRect();
    return {form.Left() + r.Left + r.Width() / 2, form.Top() + r.Top + r.Height() / 2};
}

const HeadlessWindow& WindowOf(const TForm& form)
{
    return *static_cast<const HeadlessWindow*>(form.Handle());
}

TEST_F(FrameTest, MinimizeOnTheMainFormMinimizesTheApplication)
{
    TProbeFrame* form = ShowFrame();
    ASSERT_EQ(app->MainForm(), form);
    headless->Click(ButtonCentre(*form, form->MinImage));
    EXPECT_TRUE(headless->ApplicationMinimized());
    EXPECT_TRUE(WindowOf(*form).Minimized());
    EXPECT_EQ(form->WindowState(), wsNormal);
}

TEST_F(FrameTest, MinimizeOnAnotherFormMinimizesThatForm)
{
    CreateFrame();  // the main form
    TSizeableFrame* form = ShowFrame<TSizeableFrame>();
    headless->Click(ButtonCentre(*form, form->MinImage));
    EXPECT_EQ(form->WindowState(), wsMinimized);
    EXPECT_TRUE(WindowOf(*form).Minimized());
    EXPECT_FALSE(headless->ApplicationMinimized());
    // SIZE_MINIMIZED leaves the title bar and the grips as they were.
    EXPECT_TRUE(form->MaxImage->Visible());
    EXPECT_FALSE(form->RestoreImage->Visible());
    EXPECT_EQ(GripCursors(*form), kGripsOn);
}

TEST_F(FrameTest, MaximizeAndRestoreSwapTheirImages)
{
    TSizeableFrame* form = ShowFrame<TSizeableFrame>();
    headless->Click(ButtonCentre(*form, form->MaxImage));
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 1024, 740}));
    EXPECT_FALSE(form->MaxImage->Visible());
    EXPECT_TRUE(form->RestoreImage->Visible());
    EXPECT_EQ(GripCursors(*form), kGripsOff);
    EXPECT_EQ(form->RestoreImage->Left(), 1024 - 38);

    headless->Click(ButtonCentre(*form, form->RestoreImage));
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_EQ(form->BoundsRect(), Bounds(201, 142, 536, 353));
    EXPECT_TRUE(form->MaxImage->Visible());
    EXPECT_FALSE(form->RestoreImage->Visible());
    EXPECT_EQ(GripCursors(*form), kGripsOn);
}

TEST_F(FrameTest, CloseImageAndControlBoxDoubleClickClose)
{
    TProbeFrame* main = ShowFrame();
    TProbeFrame* other = ShowFrame();
    headless->Click(ButtonCentre(*other, other->CloseImage));
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(app->Terminated());

    headless->Click(At(*main, 20, 15));  // a single click on the control box does nothing
    EXPECT_TRUE(main->Visible());
    headless->DoubleClick(At(*main, 20, 15));
    EXPECT_FALSE(main->Visible());
    EXPECT_TRUE(app->Terminated());
}

TEST_F(FrameTest, CaptionDoubleClickTogglesMaximizedOnlyWithTheMaximizeIcon)
{
    TProbeFrame* form = ShowFrame();
    headless->DoubleClick(At(*form, 300, 20));
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_FALSE(form->Moving());  // the press after the double click was released too
    headless->DoubleClick(At(*form, 300, 20));
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_EQ(form->BoundsRect(), Bounds(201, 142, 536, 353));

    TSystemMenuFrame* plain = ShowFrame<TSystemMenuFrame>();
    headless->DoubleClick(At(*plain, 300, 20));
    EXPECT_EQ(plain->WindowState(), wsNormal);
    EXPECT_EQ(plain->BoundsRect(), Bounds(201, 142, 536, 353));
}

}  // namespace
