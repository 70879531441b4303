// The scale changing while a form shows, as when its window goes to a
// monitor of another density: the form keeps its own pixels, its window
// takes the new device size where it is, and everything is drawn again at
// the new scale.
#include "headless_fixture.h"
#include "sample_form.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/vcl/panel.h"

namespace {

class ScaleChangeTest : public HeadlessTest {
protected:
    ScaleChangeTest() { SetUpScreen(); }

    void SetUpScreen()
    {
        headless->SetScreen({0, 0, 4100, 3075});
        headless->SetWorkArea(TRect{0, 30, 4100, 3045});
    }

    // A new application whose first window is still to come.
    void StartAgain()
    {
        StartApplication();
        SetUpScreen();
    }

    static HeadlessWindow& WindowOf(const TForm& form) { return *static_cast<HeadlessWindow*>(form.Handle()); }
};

TEST_F(ScaleChangeTest, WindowTakesTheNewDeviceSizeAtItsTopLeftAndIsDrawnAgain)
{
    const struct {
        int from, to;
        TPoint topLeft;  // where the system put the window, device pixels
    } cases[] = {
        {1, 2, {301, 77}},
        {2, 1, {301, 77}},
        {2, 3, {1000, 501}},
        {3, 1, {1000, 501}},
        {4, 2, {3, 5}},
    };
    const std::uint32_t blue = gfx::ColorToArgb(clBlue), red = gfx::ColorToArgb(clRed);
    const std::uint32_t highlight = gfx::ColorToArgb(clBtnHighlight);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        StartAgain();
        headless->SetScale(c.from);
        TForm* form = app->Create<TForm>();
        form->SetBounds(10, 20, 300, 200);
        form->SetColor(clBlue);
        TPanel* panel = form->Create<TPanel>();
        panel->SetParent(form);
        panel->SetBounds(50, 40, 100, 60);
        panel->SetBevelOuter(bvRaised);
        panel->SetColor(clRed);
        form->Show();
        ASSERT_EQ(headless->Scale(), c.from);
        HeadlessWindow& window = WindowOf(*form);
        window.MoveBySystem(c.topLeft);
        form->Events().WindowMovedBySystem(c.topLeft);

        headless->ChangeScale(c.to);

        EXPECT_EQ(form->Width(), 300);
        EXPECT_EQ(form->Height(), 200);
        EXPECT_EQ(form->Left(), c.topLeft.x / c.to);
        EXPECT_EQ(form->Top(), c.topLeft.y / c.to);
        EXPECT_EQ(window.Bounds(), Bounds(c.topLeft.x, c.topLeft.y, 300 * c.to, 200 * c.to));
        const gfx::Bitmap* frame = form->Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->width, 300 * c.to);
        EXPECT_EQ(frame->height, 200 * c.to);
        // The whole of the new frame went to the window.
        EXPECT_EQ(window.PresentedFrameSize(), (TPoint{300 * c.to, 200 * c.to}));
        EXPECT_EQ(window.PresentedRects(), (std::vector<TRect>{Bounds(0, 0, 300 * c.to, 200 * c.to)}));
        // The panel's edge (form x 50, a bevel one form pixel wide) at the new scale.
        const int y = 70 * c.to;
        EXPECT_EQ(frame->At(50 * c.to - 1, y), blue);
        EXPECT_EQ(frame->At(50 * c.to, y), highlight);
        EXPECT_EQ(frame->At(51 * c.to - 1, y), highlight);
        EXPECT_EQ(frame->At(51 * c.to, y), red);

        // The pointer reaches the controls in the new scale's pixels (the
        // screen's: the panel starts at the form's place plus 50).
        const int panelX = (form->Left() + 50) * c.to;
        headless->MoveMouse({panelX, c.topLeft.y + y});
        EXPECT_EQ(form->HoverControl(), panel);
        headless->MoveMouse({panelX - 1, c.topLeft.y + y});
        EXPECT_EQ(form->HoverControl(), form);
    }
}

TEST_F(ScaleChangeTest, TheSameScaleAgainChangesNothing)
{
    headless->SetScale(2);
    TForm* form = app->Create<TForm>();
    form->SetBounds(10, 20, 300, 200);
    form->Show();
    const int presents = WindowOf(*form).PresentCount();
    headless->ChangeScale(2);
    EXPECT_EQ(WindowOf(*form).PresentCount(), presents);
    EXPECT_EQ(WindowOf(*form).Bounds(), Bounds(20, 40, 600, 400));
}

// Text, pictures, the edit field and the button after a change look exactly
// as on a form shown at that scale from the start: nothing drawn for the
// old scale (a font's size, a picture's version) stays.
TEST_F(ScaleChangeTest, AfterAChangeTheFormLooksAsIfShownAtTheNewScale)
{
    for (const auto& [from, to] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 3}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        StartAgain();
        headless->SetScale(to);
        TSampleForm* reference = nullptr;
        app->CreateForm(reference);
        reference->Show();
        reference->UpdateNow();  // what showing left to paint (the focused field's selection)
        ASSERT_EQ(headless->Scale(), to);
        const gfx::Bitmap expected = *reference->Frame();

        StartAgain();
        headless->SetScale(from);
        TSampleForm* sample = nullptr;
        app->CreateForm(sample);
        sample->Show();
        sample->UpdateNow();
        ASSERT_EQ(headless->Scale(), from);
        ASSERT_NE(sample->Frame()->pixels, expected.pixels);
        headless->ChangeScale(to);
        ASSERT_EQ(sample->Frame()->width, expected.width);
        ASSERT_EQ(sample->Frame()->height, expected.height);
        EXPECT_TRUE(sample->Frame()->pixels == expected.pixels);
        int minx=1<<30,miny=1<<30,maxx=-1,maxy=-1,n=0;
        for (int yy=0;yy<expected.height;++yy) for(int xx=0;xx<expected.width;++xx) if (sample->Frame()->At(xx,yy)!=expected.At(xx,yy)){++n;minx=std::min(minx,xx);miny=std::min(miny,yy);maxx=std::max(maxx,xx);maxy=std::max(maxy,yy);}
    }
}

// The sample form's 6 x 4 'blue' at form (200, 16) shows the version drawn
// for 2x after a change to 2, and the picture itself after one back to 1.
TEST_F(ScaleChangeTest, PicturesTakeTheVersionForTheNewScale)
{
    const gfx::Bitmap plain = gfx::DecodeJpeg(fixtures::VclTestResources().Require("blue"));
    const gfx::Bitmap drawn2x = gfx::DecodeJpeg(fixtures::VclTestResources().Require("blue@2x"));
    TSampleForm* sample = nullptr;
    app->CreateForm(sample);
    sample->Show();
    headless->ChangeScale(2);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(sample->Frame()->At(400 + x, 32 + y), drawn2x.At(x, y)) << x << "," << y;
    headless->ChangeScale(1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(sample->Frame()->At(200 + x, 16 + y), plain.At(x, y)) << x << "," << y;
}

// A maximised form fills the work area counted in the new scale's pixels,
// learns its new size, and restores to the bounds it had before.
TEST_F(ScaleChangeTest, MaximisedFormFillsTheWorkAreaAtTheNewScale)
{
    headless->SetScale(2);
    TForm* form = app->Create<TForm>();
    form->SetBounds(10, 20, 300, 200);
    std::vector<int> widths;
    form->OnResize = [&](TObject*) { widths.push_back(form->Width()); };
    form->Show();
    form->SetWindowState(wsMaximized);
    ASSERT_EQ(form->BoundsRect(), (TRect{0, 15, 2050, 1522}));
    widths.clear();

    headless->ChangeScale(1);
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 30, 4100, 3045}));
    EXPECT_EQ(WindowOf(*form).Bounds(), (TRect{0, 30, 4100, 3045}));
    EXPECT_EQ(widths, (std::vector<int>{4100}));
    EXPECT_EQ(form->Frame()->width, 4100);

    form->SetWindowState(wsNormal);
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 300, 200));
    EXPECT_EQ(WindowOf(*form).Bounds(), Bounds(10, 20, 300, 200));
}

}  // namespace
