// Start-up on the headless backend: the one window, the hidden frame form,
// the end of the loop and the last-resort failure report.
#include "app/startup.h"

#include "forms/NeoWin/NeoWin.h"
#include "forms/rc4main/maker_details.h"
#include "forms/rc4main/rc4main.h"
#include "platform/backend_headless/headless_backend.h"
#include "tests/headless_application.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    StartUpTest()
    {
        app = MakeHeadlessApplication(backend);
    }

    int ShownWindows() const
    {
        int shown = 0;
        for (const HeadlessWindow* w : backend->Windows())
            shown += w->Shown() ? 1 : 0;
        return shown;
    }

    HeadlessBackend* backend = nullptr;
    std::unique_ptr<TApplication> app;
};

TEST_F(StartUpTest, ShowsTheCipherFormAloneAndEndsWhenItCloses)
{
    std::vector<std::string> seen;
    backend->Post([&] {
        ASSERT_NE(Form1, nullptr);
        ASSERT_NE(NeoForm, nullptr);
        EXPECT_EQ(app->MainForm(), Form1);
        EXPECT_EQ(app->Title(), "Cipherlet");
        EXPECT_EQ(ShownWindows(), 1);
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(NeoForm->Visible());
        ASSERT_TRUE(Form1->HasWindow());
        const auto* window = static_cast<const HeadlessWindow*>(Form1->Handle());
        const TRect screen = backend->ScreenRect();
        EXPECT_EQ(window->Bounds(), Bounds((screen.Width() - 415) / 2, (screen.Height() - 322) / 2, 415, 322));
        EXPECT_EQ(window->Title(), "Cipherlet");
        seen.push_back("running");
        const TControl& close = *Form1->CloseImage;
        backend->Click(close.ClientToScreen({close.Width() / 2, close.Height() / 2}));
    });
    backend->Post([&] { seen.push_back("still running after the close"); });

    EXPECT_EQ(RunCipherlet(*app), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"running"});
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(NeoForm->Visible());
    EXPECT_FALSE(NeoForm->HasWindow());  // never shown at any time
    EXPECT_EQ(ShownWindows(), 0);
    EXPECT_TRUE(backend->MessageBoxes().empty());
    EXPECT_EQ(backend->OpenedUrls(), std::vector<std::string>{maker::kSourcePage});
    // Both forms stay with the application until it goes.
    EXPECT_EQ(app->ComponentCount(), 2);
}

TEST_F(StartUpTest, ShowCommand3ShowsTheFormMaximised)
{
    backend->SetShowCommand(SW_SHOWMAXIMIZED);
    backend->Post([&] {
        EXPECT_EQ(Form1->WindowState(), wsMaximized);
        EXPECT_EQ(Form1->BoundsRect(), backend->WorkArea());
        Form1->Close();
    });
    EXPECT_EQ(RunCipherlet(*app), 0);
}

// Forms whose construction fails the ways start-up must survive.
class TUnreadableForm1 : public TForm1 {
public:
    using TForm1::TForm1;
    // A class whose own description is not stored: the reader fails on it.
    const FormClass* Class() const override
    {
        static const FormClass cls{"TUnreadableForm1", &TForm1::StaticClass(), "missing.dfm",
                                   &forms::Rc4MainResources, {}, {}};
        return &cls;
    }
};

class TForeignFailureForm : public TNeoForm {
public:
    using TNeoForm::TNeoForm;

protected:
    void InitializeForm() override
    {
        TNeoForm::InitializeForm();
        throw std::runtime_error("not the framework's exception");
    }
};

TEST_F(StartUpTest, AFailingMainFormIsReportedOnceWithoutAWindow)
{
    TUnreadableForm1* main = nullptr;
    TNeoForm* second = nullptr;
    EXPECT_EQ(StartUp(*app, main, second), 0);
    EXPECT_EQ(main, nullptr);
    EXPECT_EQ(second, nullptr);  // start-up stopped at the first failure
    EXPECT_EQ(ShownWindows(), 0);
    ASSERT_EQ(backend->MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = backend->MessageBoxes()[0];
    EXPECT_EQ(box.caption, "Cipherlet");
    EXPECT_NE(box.text.find("missing.dfm"), std::string::npos) << box.text;
    EXPECT_EQ(box.text.back(), '.');
    EXPECT_EQ(box.icon, MessageBoxIcon::Error);
}

TEST_F(StartUpTest, AFailureOfAnotherKindIsReportedWithAnEmptyMessage)
{
    TForm1* main = nullptr;
    TForeignFailureForm* second = nullptr;
    EXPECT_EQ(StartUp(*app, main, second), 0);
    EXPECT_NE(main, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(ShownWindows(), 0);
    ASSERT_EQ(backend->MessageBoxes().size(), 1u);
    EXPECT_EQ(backend->MessageBoxes()[0].caption, "Cipherlet");
    EXPECT_EQ(backend->MessageBoxes()[0].text, "");
}

}  // namespace
