#include "headless_fixture.h"

#include "platform/vcl/panel.h"

namespace {

// A form that records the WM_SIZE messages its window procedure sees and
// what the framework's own handling had made of them by then.
class RecordingForm : public TForm {
public:
    using TForm::TForm;

    struct Size {
        std::uintptr_t type;
        int width, height;
        TWindowState stateSeen;
    };

    void WndProc(TMessage& m) override
    {
        TForm::WndProc(m);
        if (m.Msg == WM_SIZE)
            sizes.push_back({m.WParam, static_cast<int>(m.LParam & 0xFFFF), static_cast<int>((m.LParam >> 16) & 0xFFFF),
                             WindowState()});
    }

    std::vector<Size> sizes;
};

class FormStateTest : public HeadlessTest {
protected:
    FormStateTest()
    {
        headless->SetWorkArea(TRect{0, 0, 800, 560});
        form = app->Create<RecordingForm>();
        form->SetBounds(100, 50, 400, 300);
        form->Show();
        form->sizes.clear();
    }

    RecordingForm* form = nullptr;
};

TEST_F(FormStateTest, CanResizeRefusesTheSizeButLetsTheMoveHappen)
{
    form->OnCanResize = [](TObject*, int& w, int& h, bool& resize) {
        if (w < 200 || h < 60)
            resize = false;
        w = std::min(w, 600);
        h = std::min(h, 500);
    };
    form->SetBounds(120, 70, 150, 300);  // refused size, new position
    EXPECT_EQ(form->BoundsRect(), Bounds(120, 70, 400, 300));
    EXPECT_TRUE(form->sizes.empty());

    form->SetBounds(120, 70, 900, 300);  // cut down by the handler
    EXPECT_EQ(form->BoundsRect(), Bounds(120, 70, 600, 300));
    ASSERT_EQ(form->sizes.size(), 1u);
    EXPECT_EQ(form->sizes[0].type, SIZE_RESTORED);
    EXPECT_EQ(form->sizes[0].width, 600);

    // A move alone does not ask about the size and sends no WM_SIZE.
    int asked = 0;
    form->OnCanResize = [&](TObject*, int&, int&, bool&) { ++asked; };
    form->SetLeft(10);
    form->SetBounds(10, 70, 600, 300);  // equal bounds: nothing happens
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(form->sizes.size(), 1u);
    EXPECT_EQ(static_cast<HeadlessWindow*>(form->Handle())->Bounds(), Bounds(10, 70, 600, 300));
}

TEST_F(FormStateTest, MaximiseFillsTheWorkAreaAndRestoreBringsTheBoundsBack)
{
    auto* client = form->Create<TPanel>();
    client->SetParent(form);
    client->SetAlign(alClient);

    form->SetWindowState(wsMaximized);
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 800, 560));
    ASSERT_EQ(form->sizes.size(), 1u);
    EXPECT_EQ(form->sizes[0].type, SIZE_MAXIMIZED);
    EXPECT_EQ(form->sizes[0].stateSeen, wsMaximized);

    form->SetWindowState(wsMaximized);  // the current value: nothing
    EXPECT_EQ(form->sizes.size(), 1u);

    form->SetWindowState(wsNormal);
    EXPECT_EQ(form->BoundsRect(), Bounds(100, 50, 400, 300));
    ASSERT_EQ(form->sizes.size(), 2u);
    EXPECT_EQ(form->sizes[1].type, SIZE_RESTORED);
    EXPECT_EQ(form->sizes[1].stateSeen, wsNormal);

    form->SetWindowState(wsMinimized);
    EXPECT_TRUE(static_cast<HeadlessWindow*>(form->Handle())->Minimized());
    ASSERT_EQ(form->sizes.size(), 3u);
    EXPECT_EQ(form->sizes[2].type, SIZE_MINIMIZED);
    EXPECT_EQ(form->BoundsRect(), Bounds(100, 50, 400, 300));
}

TEST_F(FormStateTest, MaximisedSizePassesTheSizeCheck)
{
    form->OnCanResize = [](TObject*, int& w, int&, bool&) { w = std::min(w, 700); };
    form->SetWindowState(wsMaximized);
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 700, 560));
}

TEST_F(FormStateTest, WithoutAWorkAreaMaximiseUsesTheScreen)
{
    headless->SetWorkArea(std::nullopt);
    form->SetWindowState(wsMaximized);
    EXPECT_EQ(form->BoundsRect(), headless->ScreenRect());
}

TEST_F(FormStateTest, ChangesFromTheWindowManagerTakeTheSamePath)
{
    form->OnCanResize = [](TObject*, int& w, int& h, bool& resize) { resize = w >= 200 && h >= 60; };
    auto* window = static_cast<HeadlessWindow*>(form->Handle());
    form->Events().WindowResizedBySystem(500, 350);
    EXPECT_EQ(form->BoundsRect(), Bounds(100, 50, 500, 350));
    form->Events().WindowResizedBySystem(100, 350);  // refused: the window is put back
    EXPECT_EQ(form->BoundsRect(), Bounds(100, 50, 500, 350));
    EXPECT_EQ(window->Bounds(), Bounds(100, 50, 500, 350));
    form->Events().WindowMovedBySystem({30, 40});
    EXPECT_EQ(form->BoundsRect(), Bounds(30, 40, 500, 350));

    form->Events().WindowMinimizedBySystem();
    EXPECT_EQ(form->WindowState(), wsMinimized);
    form->Events().WindowRestoredBySystem();
    EXPECT_EQ(form->WindowState(), wsNormal);
    ASSERT_EQ(form->sizes.size(), 3u);
    EXPECT_EQ(form->sizes[1].type, SIZE_MINIMIZED);
    EXPECT_EQ(form->sizes[2].type, SIZE_RESTORED);
}

TEST_F(FormStateTest, ActivationReachesTheWindowProcedure)
{
    std::vector<std::uintptr_t> activations;
    class ActivationForm : public TForm {
    public:
        using TForm::TForm;
        std::vector<std::uintptr_t>* log = nullptr;
        void WndProc(TMessage& m) override
        {
            TForm::WndProc(m);
            if (m.Msg == WM_ACTIVATE)
                log->push_back(m.WParam & 0xFFFF);
        }
    };
    auto* first = app->Create<ActivationForm>();
    first->log = &activations;
    first->SetBounds(0, 0, 100, 100);
    first->Show();
    auto* second = app->Create<TForm>();
    second->SetBounds(300, 300, 100, 100);
    second->Show();
    headless->Click({50, 50});
    EXPECT_EQ(activations, (std::vector<std::uintptr_t>{WA_ACTIVE, WA_INACTIVE, WA_CLICKACTIVE}));
    EXPECT_TRUE(first->Active());
    EXPECT_FALSE(second->Active());
}

}  // namespace

namespace {

TEST_F(HeadlessTest, TheCaptionIsTheWindowTitleBeforeAndAfterTheWindowExists)
{
    TForm* form = app->Create<TForm>();
    form->SetCaption(Utf8ToAnsi("第一 first"));
    form->Show();
    const auto* window = static_cast<const HeadlessWindow*>(form->Handle());
    EXPECT_EQ(window->Title(), "第一 first");
    form->SetCaption(Utf8ToAnsi("第二 second"));
    EXPECT_EQ(window->Title(), "第二 second");
    form->Hide();
    form->SetCaption("hidden");  // the window stays, and follows while hidden
    EXPECT_EQ(window->Title(), "hidden");
}

}  // namespace
