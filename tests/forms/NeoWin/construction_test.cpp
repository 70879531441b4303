// What the frame's construction steps leave, for the bare frame and for
// derived forms whose descriptions store other values.
#include "frame_fixture.h"

#include "platform/text/encoding.h"

namespace {

struct Constructed {
    const char* form;
    AnsiString caption;
    bool minVisible;
    bool maxVisible;
};

void ExpectConstructed(const TNeoForm& form, const Constructed& expected)
{
    SCOPED_TRACE(expected.form);
    EXPECT_EQ(form.Color(), 0xCFCFCF);
    EXPECT_EQ(form.CaptionLabel->Caption(), expected.caption);
    EXPECT_EQ(form.MinImage->Visible(), expected.minVisible);
    EXPECT_EQ(form.MaxImage->Visible(), expected.maxVisible);
    EXPECT_FALSE(form.RestoreImage->Visible());
    EXPECT_TRUE(form.CloseImage->Visible());
    EXPECT_EQ(form.MinImage->Hint(), Utf8ToAnsi("最小化"));
    EXPECT_EQ(form.MaxImage->Hint(), Utf8ToAnsi("最大化"));
    EXPECT_EQ(form.RestoreImage->Hint(), Utf8ToAnsi("还原"));
    EXPECT_EQ(form.CloseImage->Hint(), Utf8ToAnsi("关闭"));
    EXPECT_EQ(FrameTest::GripCursors(form), FrameTest::kGripsOff);
    EXPECT_FALSE(form.Sizeable());
    EXPECT_FALSE(form.Sizing());
    EXPECT_FALSE(form.Moving());
    EXPECT_FALSE(form.TopLeftImage->Picture().Graphic());
    EXPECT_FALSE(form.TopCenterImage->Picture().Graphic());
    EXPECT_FALSE(form.TopRightImage->Picture().Graphic());
}

TEST_F(FrameTest, ConstructionOverridesWhatTheDescriptionsStored)
{
    // The bare frame keeps the default border icons and stores no caption.
    ExpectConstructed(*CreateFrame(), {"bare frame", "", true, true});

    // Derived descriptions store red or blue, other border icons, a caption;
    // other hints and grip cursors are put on the pieces before the steps.
    TSystemMenuFrame* systemMenu = CreateFrame<TSystemMenuFrame>();
    ASSERT_EQ(systemMenu->BorderIcons(), biSystemMenu);
    ExpectConstructed(*systemMenu, {"[biSystemMenu]", Utf8ToAnsi("派生窗体"), false, false});

    TMaximizeFrame* maximize = CreateFrame<TMaximizeFrame>();
    ASSERT_EQ(maximize->BorderIcons(), biSystemMenu | biMaximize);
    ExpectConstructed(*maximize, {"[biSystemMenu, biMaximize]", "Maximize only", false, true});
    // Properties the derived description does not store keep the frame's.
    EXPECT_EQ(maximize->BorderStyle(), bsNone);
    EXPECT_EQ(maximize->BoundsRect(), Bounds(201, 142, 536, 353));
}

TEST_F(FrameTest, CaptionLabelTakesTheCaptionOnceDuringConstruction)
{
    TSystemMenuFrame* form = CreateFrame<TSystemMenuFrame>();
    form->SetCaption("Renamed");
    EXPECT_EQ(form->CaptionLabel->Caption(), Utf8ToAnsi("派生窗体"));
}

TEST_F(FrameTest, DerivedFormCanSwitchSizingOnAfterTheFramesSteps)
{
    TSizeableFrame* form = CreateFrame<TSizeableFrame>();
    EXPECT_TRUE(form->Sizeable());
    EXPECT_EQ(GripCursors(*form), kGripsOn);
    form->SetSizeable(false);
    EXPECT_FALSE(form->Sizeable());
    EXPECT_EQ(GripCursors(*form), kGripsOff);
}

}  // namespace
