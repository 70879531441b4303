// A form on a high-density screen: the backend works in device pixels, two
// for each of the form's here, while the form keeps its own geometry.
#include "headless_fixture.h"
#include "sample_form.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_enlarge.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/vcl/os_services.h"
#include "platform/vcl/panel.h"

namespace {

class ScaleTest : public HeadlessTest {
protected:
    ScaleTest()
    {
        headless->SetScale(2);
        // Odd sizes, so that centring and the work area fall between form pixels.
        headless->SetScreen({0, 0, 2050, 1537});
        headless->SetWorkArea(TRect{1, 31, 2049, 1481});
        form = app->Create<TForm>();
        form->SetBounds(10, 20, 300, 200);
        form->SetColor(clBlue);
        panel = form->Create<TPanel>();
        panel->SetParent(form);
        panel->SetBounds(50, 40, 100, 60);
        panel->SetBevelOuter(bvRaised);
        panel->SetColor(clRed);
    }

    HeadlessWindow& Window() const { return *static_cast<HeadlessWindow*>(form->Handle()); }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
};

TEST_F(ScaleTest, WindowAndFrameAreScaleTimesTheFormAndTheFormKeepsItsBounds)
{
    form->Show();
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 300, 200));
    EXPECT_EQ(Window().Bounds(), Bounds(20, 40, 600, 400));
    ASSERT_NE(form->Frame(), nullptr);
    EXPECT_EQ(form->Frame()->width, 600);
    EXPECT_EQ(form->Frame()->height, 400);

    form->SetBounds(11, 20, 301, 200);
    EXPECT_EQ(Window().Bounds(), Bounds(22, 40, 602, 400));
    EXPECT_EQ(form->Frame()->width, 602);
}

TEST_F(ScaleTest, PaintingFillsDevicePixelsScaleTimesOver)
{
    form->Show();
    const gfx::Bitmap& frame = *form->Frame();
    const std::uint32_t blue = gfx::ColorToArgb(clBlue), red = gfx::ColorToArgb(clRed);
    const std::uint32_t highlight = gfx::ColorToArgb(clBtnHighlight), shadow = gfx::ColorToArgb(clBtnShadow);
    // The panel covers form pixels 50..149 x 40..99: device 100..299 x 80..199,
    // its one-pixel bevel two device pixels wide.
    EXPECT_EQ(frame.At(99, 150), blue);
    EXPECT_EQ(frame.At(100, 150), highlight);
    EXPECT_EQ(frame.At(101, 150), highlight);
    EXPECT_EQ(frame.At(102, 150), red);
    EXPECT_EQ(frame.At(297, 150), red);
    EXPECT_EQ(frame.At(298, 150), shadow);
    EXPECT_EQ(frame.At(299, 150), shadow);
    EXPECT_EQ(frame.At(300, 150), blue);
    EXPECT_EQ(frame.At(150, 79), blue);
    EXPECT_EQ(frame.At(150, 80), highlight);
    EXPECT_EQ(frame.At(150, 199), shadow);
    EXPECT_EQ(frame.At(150, 200), blue);
}

// Centred by its device size on the device screen, to the device pixel.
TEST_F(ScaleTest, CentringPlacesTheDeviceSizedWindowInTheMiddle)
{
    form->SetPosition(poScreenCenter);
    form->Show();
    EXPECT_EQ(Window().Bounds(), Bounds((2050 - 600) / 2, (1537 - 400) / 2, 600, 400));
    EXPECT_EQ(form->BoundsRect(), Bounds(362, 284, 300, 200));
}

TEST_F(ScaleTest, PointerAndSystemServicesSpeakFormPixels)
{
    form->Show();
    // Device (20, 40) is the window's corner; the panel starts at form (50, 40).
    headless->MoveMouse({20 + 100, 40 + 80});
    EXPECT_EQ(form->HoverControl(), panel);
    headless->MoveMouse({20 + 99, 40 + 80});
    EXPECT_EQ(form->HoverControl(), form);

    TPoint pointer;
    ASSERT_TRUE(GetCursorPos(&pointer));
    EXPECT_EQ(pointer, (TPoint{59, 60}));
    TRect area;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area, (TRect{1, 16, 1024, 740}));  // the form pixels wholly inside it
}

// A window between form pixels (centred at device x 725, form 362 and a
// half): what a control sees plus the form's place is where the pointer is
// in form pixels, so a drag that follows the pointer does not jump.
TEST_F(ScaleTest, ClientPointsAndThePointerAgreeWhenTheWindowSitsBetweenFormPixels)
{
    form->SetPosition(poScreenCenter);
    form->Show();
    ASSERT_EQ(Window().Bounds().Left, 725);
    int seenX = -1;
    panel->OnMouseMove = [&](TObject*, TShiftState, int x, int) { seenX = x; };
    for (int deviceX : {826, 827, 828, 900, 901}) {
        headless->MoveMouse({deviceX, 700});
        TPoint pointer;
        ASSERT_TRUE(GetCursorPos(&pointer));
        EXPECT_EQ(form->Left() + panel->Left() + seenX, pointer.x) << deviceX;
    }
}

TEST_F(ScaleTest, MaximisingFillsTheWorkAreaWithinItsDevicePixels)
{
    form->Show();
    form->SetWindowState(wsMaximized);
    EXPECT_EQ(form->BoundsRect(), (TRect{1, 16, 1024, 740}));
    EXPECT_EQ(Window().Bounds(), (TRect{2, 32, 2048, 1480}));
    form->SetWindowState(wsNormal);
    EXPECT_EQ(Window().Bounds(), Bounds(20, 40, 600, 400));
}

// The system may put the window on any device pixel; the form takes the
// form pixel there and leaves the window where the system put it.
TEST_F(ScaleTest, SystemMovesAndResizesKeepTheWindowWhereTheSystemPutIt)
{
    form->Show();
    Window().MoveBySystem({301, 77});
    form->Events().WindowMovedBySystem({301, 77});
    EXPECT_EQ(form->BoundsRect(), Bounds(150, 38, 300, 200));
    EXPECT_EQ(Window().Bounds(), Bounds(301, 77, 600, 400));

    // A program move keeps that offset: the window follows by whole form pixels.
    form->SetBounds(160, 38, 300, 200);
    EXPECT_EQ(Window().Bounds(), Bounds(321, 77, 600, 400));

    // A size that is not a whole number of form pixels is put right.
    form->Events().WindowResizedBySystem(641, 401);
    EXPECT_EQ(form->BoundsRect(), Bounds(160, 38, 320, 200));
    EXPECT_EQ(Window().Bounds(), Bounds(321, 77, 640, 400));
}

// A picture drawn for a scale is used at that scale; at a multiple of it,
// it is enlarged; otherwise the picture itself is. A version of the wrong
// size is not used. Versions are made once and shared by copies.
TEST(PictureVersions, ComeFromTheDrawnVersionsOrAreEnlarged)
{
    const ResourceBundle& resources = fixtures::VclTestResources();
    const auto blue = resources.Require("blue");
    const gfx::Bitmap drawn2x = gfx::DecodeJpeg(resources.Require("blue@2x"));
    std::vector<int> asked;
    auto source = [&](int scale) -> std::optional<std::span<const std::uint8_t>> {
        asked.push_back(scale);
        if (scale == 2)
            return resources.Require("blue@2x");
        if (scale == 3)
            return resources.Require("blue");  // 6 x 4: not 18 x 12
        return std::nullopt;
    };
    const auto picture = TJPEGImage::FromBytes(blue, "blue", source);

    EXPECT_EQ(&picture->PixelsAtScale(1), &picture->Pixels());
    EXPECT_EQ(picture->PixelsAtScale(2).pixels, drawn2x.pixels);
    EXPECT_EQ(picture->PixelsAtScale(4).pixels, gfx::EnlargeSmoothly(drawn2x, 2).pixels);
    EXPECT_EQ(picture->PixelsAtScale(3).pixels, gfx::EnlargeSmoothly(picture->Pixels(), 3).pixels);
    EXPECT_EQ(asked, (std::vector<int>{2, 4, 2, 3}));

    const auto copy = picture->Clone();
    EXPECT_EQ(&copy->PixelsAtScale(2), &picture->PixelsAtScale(2));
    EXPECT_EQ(asked.size(), 4u);  // nothing asked again

    const auto plain = TJPEGImage::FromBytes(blue, "blue");
    EXPECT_EQ(plain->PixelsAtScale(2).pixels, gfx::EnlargeSmoothly(plain->Pixels(), 2).pixels);
}

// A description's picture finds its drawn versions beside it by name: the
// sample form's 6 x 4 'blue' at form (200, 16) shows 'blue@2x'.
TEST_F(ScaleTest, ImagesFromDescriptionsShowTheVersionDrawnForTheScale)
{
    TSampleForm* sample = nullptr;
    app->CreateForm(sample);
    sample->Show();
    const gfx::Bitmap drawn2x = gfx::DecodeJpeg(fixtures::VclTestResources().Require("blue@2x"));
    ASSERT_EQ(drawn2x.width, 12);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(sample->Frame()->At(400 + x, 32 + y), drawn2x.At(x, y)) << x << "," << y;
}

// Two forms read from one description share each decoded picture and its
// versions for the scale: one decoding, not one per form.
TEST_F(ScaleTest, FormsFromOneDescriptionShareTheirDecodedPictures)
{
    TSampleForm* first = nullptr;
    TSampleForm* second = nullptr;
    app->CreateForm(first);
    app->CreateForm(second);
    const TGraphic* one = first->Picture1->Picture().Graphic();
    const TGraphic* two = second->Picture1->Picture().Graphic();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(one, two);
    EXPECT_EQ(&one->Pixels(), &two->Pixels());
    EXPECT_EQ(&one->PixelsAtScale(2), &two->PixelsAtScale(2));
}

}  // namespace

// The scale asked for is an upper bound: the first window shown gets the
// largest scale at which it fits the work area, and keeps its own pixels.
class ScaleFitTest : public HeadlessTest {
protected:
    ScaleFitTest() { SetUpScreen(); }

    void SetUpScreen()
    {
        headless->SetScreen({0, 0, 1024, 768});
        headless->SetWorkArea(TRect{0, 0, 1024, 738});  // a panel along the bottom
    }

    // A new application whose first window is still to come.
    void StartAgain()
    {
        StartApplication();
        SetUpScreen();
    }

    TForm* NewForm(int width, int height)
    {
        TForm* form = app->Create<TForm>();
        form->SetBounds(0, 0, width, height);
        form->SetPosition(poScreenCenter);
        return form;
    }

    static const HeadlessWindow& WindowOf(TForm* form) { return *static_cast<HeadlessWindow*>(form->Handle()); }
};

TEST_F(ScaleFitTest, FirstWindowGetsTheLargestScaleThatFitsTheWorkArea)
{
    const struct {
        int asked;
        int width, height;
        int scale;
    } cases[] = {
        {4, 415, 322, 2},  // 1660x1288 and 1245x966 do not fit; 830x644 does
        {2, 415, 322, 2},
        {4, 250, 180, 4},  // 1000x720 fits
        {4, 256, 185, 3},  // 1024x740 is two rows too tall for the work area
        {2, 1100, 300, 1}, // not even 1 fits: 1 is the least
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked * 10000 + c.width);
        StartAgain();
        headless->SetScale(c.asked);
        TForm* form = NewForm(c.width, c.height);
        form->Show();
        EXPECT_EQ(headless->Scale(), c.scale);
        ASSERT_TRUE(headless->FittedScale());
        EXPECT_EQ(headless->FittedScale()->asked, c.asked);
        EXPECT_EQ(headless->FittedScale()->chosen, c.scale);
        EXPECT_EQ(form->Width(), c.width) << "the form keeps its own pixels";
        EXPECT_EQ(form->Height(), c.height);
        EXPECT_EQ(WindowOf(form).Bounds().Width(), c.width * c.scale);
    }
}

TEST_F(ScaleFitTest, CentredFirstWindowLiesWhollyInTheWorkArea)
{
    headless->SetScale(4);
    TForm* form = NewForm(415, 322);
    form->Show();
    const TRect window = WindowOf(form).Bounds();
    EXPECT_EQ(window, Bounds((1024 - 830) / 2, (768 - 644) / 2, 830, 644));  // centred on the screen
    const TRect workArea = *headless->WorkArea();
    EXPECT_TRUE(window.Left >= workArea.Left && window.Top >= workArea.Top && window.Right <= workArea.Right &&
                window.Bottom <= workArea.Bottom);
}

TEST_F(ScaleFitTest, LaterWindowsKeepTheFirstWindowsScale)
{
    headless->SetScale(4);
    NewForm(415, 322)->Show();
    TForm* small = NewForm(100, 80);  // would fit at 4
    small->Show();
    EXPECT_EQ(headless->Scale(), 2);
    EXPECT_EQ(WindowOf(small).Bounds().Width(), 200);
}
