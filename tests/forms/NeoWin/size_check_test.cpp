// The size check every change of the window's size passes: no smaller than
// 200 x 60, no larger than the work area.
#include "frame_fixture.h"

#include <optional>

namespace {

constexpr TRect kWorkArea{0, 0, 1024, 740};

struct SizeRequest {
    const char* what;
    std::optional<TRect> workArea;  // nullopt: the system cannot tell
    int width, height;
    bool accepted;
    int newWidth, newHeight;  // as the check leaves them
};

const SizeRequest kRequests[] = {
    {"exact minimum", kWorkArea, 200, 60, true, 200, 60},
    {"one column short", kWorkArea, 199, 60, false, 199, 60},
    {"one row short", kWorkArea, 200, 59, false, 200, 59},
    {"refused keeps both, even one beyond the area", kWorkArea, 199, 1000, false, 199, 1000},
    {"zero", kWorkArea, 0, 0, false, 0, 0},
    {"negative width", kWorkArea, -300, 100, false, -300, 100},
    {"negative height", kWorkArea, 300, -1, false, 300, -1},
    {"inside the area", kWorkArea, 1024, 740, true, 1024, 740},
    {"too wide: width cut only", kWorkArea, 1100, 500, true, 1024, 500},
    {"too high: height cut only", kWorkArea, 500, 800, true, 500, 740},
    {"both cut", kWorkArea, 5000, 5000, true, 1024, 740},
    {"an offset area counts its size", TRect{100, 50, 900, 650}, 850, 620, true, 800, 600},
    {"minimum tested before the cut", TRect{0, 0, 150, 740}, 200, 100, true, 150, 100},
    {"under the minimum on a narrow area", TRect{0, 0, 150, 740}, 199, 100, false, 199, 100},
    {"unknown work area: the screen", std::nullopt, 1100, 800, true, 1024, 768},
};

TEST_F(FrameTest, SizeCheckRefusesSmallRequestsAndCutsLargeOnes)
{
    TProbeFrame* form = CreateFrame();
    for (const SizeRequest& r : kRequests) {
        SCOPED_TRACE(r.what);
        headless->SetWorkArea(r.workArea);
        int width = r.width;
        int height = r.height;
        bool resize = true;
        form->FormCanResize(form, width, height, resize);
        EXPECT_EQ(resize, r.accepted);
        EXPECT_EQ(width, r.newWidth);
        EXPECT_EQ(height, r.newHeight);
    }
}

TEST_F(FrameTest, WorkAreaComesFromTheSystemEachTime)
{
    TProbeFrame* form = CreateFrame();
    headless->SetWorkArea(TRect{0, 24, 1024, 768});
    EXPECT_EQ(form->GetWorkArea(), (TRect{0, 24, 1024, 768}));
    headless->SetWorkArea(std::nullopt);
    EXPECT_EQ(form->GetWorkArea(), headless->ScreenRect());
}

TEST_F(FrameTest, EverySizeChangePassesTheCheck)
{
    TProbeFrame* form = ShowFrame();
    form->SetBounds(10, 20, 150, 400);  // refused: the move still happens
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 536, 353));
    form->SetBounds(0, 0, 2000, 300);
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 1024, 300));
    EXPECT_EQ(form->CaptionLabel->Width(), 1024 - 175);  // laid out for the size it got
}

}  // namespace
