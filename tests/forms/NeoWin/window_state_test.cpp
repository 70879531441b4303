// How the window procedure follows WM_SIZE (maximize and restore images,
// grip cursors) and WM_ACTIVATE (the title pictures).
#include "frame_fixture.h"

namespace {

enum class Shown { Restored, Maximized };

struct SizeStep {
    std::uintptr_t wParam;
    const char* what;
};

// Only SIZE_RESTORED and SIZE_MAXIMIZED count, compared as whole values.
const SizeStep kSizeSteps[] = {
    {SIZE_MAXIMIZED, "maximized"},
    {SIZE_MINIMIZED, "minimized: unchanged"},
    {7, "another value: unchanged"},
    {SIZE_RESTORED, "restored"},
    {SIZE_MINIMIZED, "minimized: unchanged"},
    {0x10002, "high word set: not SIZE_MAXIMIZED"},
    {SIZE_MAXIMIZED, "maximized"},
    {0x10000, "high word set: not SIZE_RESTORED"},
    {SIZE_RESTORED, "restored"},
};

void RunSizeSteps(TProbeFrame& form, bool hasMaximize, bool sizeable)
{
    Shown last = Shown::Restored;
    for (const SizeStep& step : kSizeSteps) {
        SCOPED_TRACE(step.what);
        form.Perform(WM_SIZE, step.wParam, MakeLParam(form.Width(), form.Height()));
        if (step.wParam == SIZE_RESTORED)
            last = Shown::Restored;
        else if (step.wParam == SIZE_MAXIMIZED)
            last = Shown::Maximized;
        // Without biMaximize the two images keep what construction gave them: hidden.
        EXPECT_EQ(form.MaxImage->Visible(), hasMaximize && last == Shown::Restored);
        EXPECT_EQ(form.RestoreImage->Visible(), hasMaximize && last == Shown::Maximized);
        EXPECT_EQ(FrameTest::GripCursors(form),
                  sizeable && last == Shown::Restored ? FrameTest::kGripsOn : FrameTest::kGripsOff);
    }
}

TEST_F(FrameTest, SizeMessagesSwapTheButtonsAndSwitchTheGripCursors)
{
    {
        SCOPED_TRACE("sizing on, with biMaximize");
        RunSizeSteps(*ShowFrame<TSizeableFrame>(), true, true);
    }
    {
        SCOPED_TRACE("sizing off, with biMaximize");
        RunSizeSteps(*ShowFrame<TProbeFrame>(), true, false);
    }
    {
        SCOPED_TRACE("sizing on, [biSystemMenu]");
        TSystemMenuFrame* form = ShowFrame<TSystemMenuFrame>();
        form->SetSizeable(true);
        RunSizeSteps(*form, false, true);
        EXPECT_FALSE(form->MinImage->Visible());
    }
}

bool TitleFilled(const TNeoForm& form)
{
    const std::pair<const TImage*, const TImage*> pieces[] = {{form.TopLeftImage, form.GetFTopLeftImage},
                                                              {form.TopCenterImage, form.GetFTopCenterImage},
                                                              {form.TopRightImage, form.GetFTopRightImage}};
    int filled = 0;
    for (const auto& [piece, holder] : pieces) {
        const TGraphic* graphic = piece->Picture().Graphic();
        if (graphic && &graphic->Pixels() == &holder->Picture().Graphic()->Pixels())
            ++filled;
        else
            EXPECT_EQ(graphic, nullptr) << piece->Name() << " holds a picture that is not its holder's";
    }
    EXPECT_TRUE(filled == 0 || filled == 3) << "the three title pieces are filled together";
    return filled == 3;
}

struct Activation {
    std::uintptr_t wParam;
    bool fills;
};

const Activation kActivations[] = {
    {WA_INACTIVE, false}, {3, false}, {0x10000, false},  // low word 0: inactive, whatever the high word
    {WA_ACTIVE, true},    {WA_CLICKACTIVE, true},          //
    {0x10001, true},      {0xFFFF0002, true},              // the high word is not looked at
};

TEST_F(FrameTest, OnlyActivationsFillTheTitleBar)
{
    for (const Activation& a : kActivations) {
        SCOPED_TRACE(a.wParam);
        TProbeFrame* form = CreateFrame();  // never shown, so never activated
        ASSERT_FALSE(TitleFilled(*form));
        form->Perform(WM_ACTIVATE, a.wParam, 0);
        EXPECT_EQ(TitleFilled(*form), a.fills);
    }
}

TEST_F(FrameTest, FilledTitleKeepsItsPicturesAndSizes)
{
    TProbeFrame* form = ShowFrame();  // showing activates it
    ASSERT_TRUE(TitleFilled(*form));
    EXPECT_EQ(form->TopLeftImage->BoundsRect(), Bounds(0, 0, 81, 49));
    EXPECT_EQ(form->TopCenterImage->BoundsRect(), Bounds(81, 0, 1024, 40));
    EXPECT_EQ(form->TopRightImage->BoundsRect(), Bounds(442, 0, 94, 49));

    form->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(TitleFilled(*form));
    form->Perform(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_TRUE(TitleFilled(*form));
    EXPECT_EQ(form->TopRightImage->BoundsRect(), Bounds(442, 0, 94, 49));
    EXPECT_FALSE(form->GetFTopLeftImage->Visible());
    EXPECT_FALSE(form->GetFTopCenterImage->Visible());
    EXPECT_FALSE(form->GetFTopRightImage->Visible());
}

}  // namespace
