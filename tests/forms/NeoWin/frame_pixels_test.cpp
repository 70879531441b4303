// What the frame looks like in the form's pixels: pictures at their places,
// see-through hit areas, the bars' own background where nothing covers them.
#include "frame_fixture.h"

#include "platform/graphics/colors.h"

namespace {

struct PixelSource {
    TPoint at;            // in the window
    const char* picture;  // the picture expected there, or nullptr for `colour`
    TPoint inPicture;
    TColor colour = clNone;
};

void ExpectPixels(const TForm& form, std::initializer_list<PixelSource> sources)
{
    const gfx::Bitmap* frame = form.Frame();
    ASSERT_NE(frame, nullptr);
    for (const PixelSource& s : sources) {
        const std::uint32_t expected = s.picture ? FrameTest::Picture(s.picture).At(s.inPicture.x, s.inPicture.y)
                                                 : gfx::ColorToArgb(s.colour);
        EXPECT_EQ(frame->At(s.at.x, s.at.y), expected)
            << "at " << s.at.x << "," << s.at.y << " from " << (s.picture ? s.picture : "a colour");
    }
}

TEST_F(FrameTest, ActiveFrameShowsItsPicturesThroughTheHitAreas)
{
    TProbeFrame* form = ShowFrame();
    ExpectPixels(*form, {
        {{60, 30}, "title-left", {60, 30}},
        {{20, 3}, "title-left", {20, 3}},          // under TopImage
        {{20, 15}, "title-left", {20, 15}},        // under ControlBoxImage
        {{300, 8}, "title-center", {219, 8}},
        {{300, 30}, "title-center", {219, 30}},    // under the caption label, which has no text
        {{452, 30}, "title-right", {10, 30}},
        {{489, 13}, "button-min", {8, 9}},
        {{506, 13}, "button-max", {8, 9}},
        {{523, 13}, "button-close", {8, 9}},
        {{5, 100}, "border-left", {5, 60}},
        {{530, 100}, "border-right", {7, 60}},
        {{3, 347}, "bottom-left", {3, 6}},
        {{9, 347}, "bottom-center", {1, 6}},       // the edge covers the corner's last columns
        {{300, 347}, "bottom-center", {292, 6}},
        {{530, 347}, "bottom-right", {6, 6}},
        {{300, 100}, nullptr, {}, 0xCFCFCF},       // the free rectangle: the form's colour
    });
}

// Places of the frame where each picture shows, for the scaled versions.
constexpr PixelSource kScaledSources[] = {
    {{60, 30}, "title-left", {60, 30}},       {{20, 15}, "title-left", {20, 15}},
    {{300, 8}, "title-center", {219, 8}},     {{452, 30}, "title-right", {10, 30}},
    {{489, 13}, "button-min", {8, 9}},        {{523, 13}, "button-close", {8, 9}},
    {{5, 100}, "border-left", {5, 60}},       {{530, 100}, "border-right", {7, 60}},
    {{300, 347}, "bottom-center", {292, 6}},  {{530, 347}, "bottom-right", {6, 6}},
};

// Each picture's version drawn for `scale`, pixel for pixel at the scaled places.
void ExpectDrawnVersions(const TForm& form, int scale)
{
    const gfx::Bitmap* frame = form.Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 536 * scale);
    for (const PixelSource& s : kScaledSources) {
        const gfx::Bitmap picture =
            FrameTest::Picture(std::string(s.picture) + "@" + std::to_string(scale) + "x");
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                EXPECT_EQ(frame->At(s.at.x * scale + dx, s.at.y * scale + dy),
                          picture.At(s.inPicture.x * scale + dx, s.inPicture.y * scale + dy))
                    << s.picture << " at " << s.at.x << "," << s.at.y << " + " << dx << "," << dy;
    }
}

// On a high-density screen each picture shows the version the artwork
// generator drew at that scale, pixel for pixel at the scaled places.
TEST_F(FrameTest, AtHigherScalesThePicturesDrawnForThemShow)
{
    // A screen where the frame fits at 3x, so the scale stays as set.
    headless->SetScreen({0, 0, 2048, 1536});
    headless->SetWorkArea(TRect{0, 0, 2048, 1536});
    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        headless->SetScale(scale);
        TProbeFrame* form = ShowFrame();
        ExpectDrawnVersions(*form, scale);
        form->Hide();
    }
}

// A frame that shows while the scale changes (its window went to another
// monitor) takes the versions drawn for the new scale, and back.
TEST_F(FrameTest, AfterAScaleChangeThePicturesDrawnForTheNewScaleShow)
{
    headless->SetScreen({0, 0, 2048, 1536});
    headless->SetWorkArea(TRect{0, 0, 2048, 1536});
    TProbeFrame* form = ShowFrame();
    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        headless->ChangeScale(scale);
        ExpectDrawnVersions(*form, scale);
    }
    headless->ChangeScale(1);
    ExpectPixels(*form, {{{60, 30}, "title-left", {60, 30}}, {{523, 13}, "button-close", {8, 9}}});
}

TEST_F(FrameTest, TitleBarShowsItsOwnBackgroundUntilTheFirstActivation)
{
    TProbeFrame* form = CreateFrame();
    form->SetWindowState(wsMinimized);  // shown without being activated
    form->Show();
    form->SetWindowState(wsNormal);
    ExpectPixels(*form, {
        {{60, 30}, nullptr, {}, clBtnFace},
        {{300, 30}, nullptr, {}, clBtnFace},
        {{452, 30}, nullptr, {}, clBtnFace},
        {{489, 13}, "button-min", {8, 9}},
    });

    headless->Click(At(*form, 300, 100));  // activates it
    ExpectPixels(*form, {
        {{60, 30}, "title-left", {60, 30}},
        {{300, 30}, "title-center", {219, 30}},
        {{452, 30}, "title-right", {10, 30}},
    });
}

TEST_F(FrameTest, LayoutsRepaintBeforeReturning)
{
    TProbeFrame* form = ShowFrame();
    // A changed picture is only marked for repaint ...
    form->BottomLeftImage->Picture().Assign(form->BottomRightImage->Picture());
    ExpectPixels(*form, {{{3, 347}, "bottom-left", {3, 6}}});
    // ... until a layout paints at once.
    form->BottomPanelResize(form->BottomPanel);
    ExpectPixels(*form, {{{3, 347}, "bottom-right", {3, 6}}});

    form->TopLeftImage->Picture().Assign(form->GetFTopRightImage->Picture());
    ExpectPixels(*form, {{{10, 30}, "title-left", {10, 30}}});
    form->TopPanelResize(form->TopPanel);
    ExpectPixels(*form, {{{10, 30}, "title-right", {10, 30}}});
}

TEST_F(FrameTest, HiddenButtonsShowTheTitlePieceBeneath)
{
    TSystemMenuFrame* form = ShowFrame<TSystemMenuFrame>();
    ExpectPixels(*form, {
        {{489, 13}, "title-right", {47, 13}},
        {{506, 13}, "title-right", {64, 13}},
        {{523, 13}, "button-close", {8, 9}},
    });
}

TEST_F(FrameTest, BeyondThePicturesTheBarsAndStripsShowTheirBackgrounds)
{
    headless->SetScreen({0, 0, 1600, 1000});
    headless->SetWorkArea(TRect{0, 0, 1600, 1000});
    TProbeFrame* form = ShowFrame();
    form->SetBounds(0, 0, 1300, 900);
    ExpectPixels(*form, {
        {{1100, 20}, "title-center", {1019, 20}},
        {{1110, 20}, nullptr, {}, clBtnFace},      // from x 1105 to the title's right piece
        {{1210, 30}, "title-right", {4, 30}},
        {{1031, 894}, "bottom-center", {1023, 6}},
        {{1100, 894}, nullptr, {}, clBtnFace},     // from x 1032 to the bottom-right corner
        {{5, 839}, "border-left", {5, 799}},
        {{5, 860}, nullptr, {}, 0xCFCFCF},         // below the border pictures' 800 rows
        {{1290, 860}, nullptr, {}, 0xCFCFCF},
    });
}

}  // namespace
