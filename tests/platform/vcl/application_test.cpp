#include "headless_fixture.h"

#include "platform/vcl/form_reader.h"

namespace {

class FailingForm : public TForm {
public:
    using TForm::TForm;
    static inline TForm** seen = nullptr;  // the reference as the construction saw it
    static inline TForm* during = nullptr;
    void InitializeForm() override
    {
        during = *seen;
        throw Exception("cannot build the form");
    }
};

TEST_F(HeadlessTest, CreateFormSetsTheReferenceFirstAndClearsItOnFailure)
{
    FailingForm* typed = nullptr;
    FailingForm::seen = reinterpret_cast<TForm**>(&typed);
    EXPECT_THROW(app->CreateForm(typed), Exception);
    EXPECT_NE(FailingForm::during, nullptr);
    EXPECT_EQ(typed, nullptr);
    EXPECT_EQ(app->MainForm(), nullptr);
    EXPECT_EQ(app->ComponentCount(), 0);

    TForm* ok = nullptr;
    app->CreateForm(ok);
    TForm* second = nullptr;
    app->CreateForm(second);
    EXPECT_EQ(app->MainForm(), ok);
    EXPECT_EQ(ok->Owner(), app.get());
    EXPECT_FALSE(second->Visible());
}

TEST_F(HeadlessTest, ShowExceptionAddsAFullStopAfterCharactersThatSortAfterIt)
{
    struct Case {
        std::string message;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"Why?", "Why?."},       // '?' sorts after '.'
        {"a,", "a,"},            // ',' sorts before '.'
        {"a-", "a-"},
        {"path/", "path/."},
        {"中文", "中文."},
    };
    for (const Case& c : cases) {
        app->ShowException(Exception(Utf8ToAnsi(c.message)));
        ASSERT_FALSE(headless->MessageBoxes().empty());
        const MessageBoxRecord& box = headless->MessageBoxes().back();
        EXPECT_EQ(box.text, c.shown) << c.message;
        EXPECT_EQ(box.caption, "Tests");
        EXPECT_EQ(box.icon, MessageBoxIcon::Error);
    }
}

TEST_F(HeadlessTest, RunShowsTheMainFormAndEndsWhenItCloses)
{
    TForm* main = nullptr;
    app->CreateForm(main);
    main->SetBounds(0, 0, 200, 100);
    TForm* other = nullptr;
    app->CreateForm(other);
    std::vector<std::string> log;
    main->OnClose = [&](TObject*, TCloseAction& action) {
        log.push_back("close, action " + std::to_string(action));
    };
    headless->Post([&] {
        log.push_back(main->Visible() ? "main shown" : "main hidden");
        log.push_back(other->Visible() ? "other shown" : "other hidden");
        main->Close();
    });
    headless->Post([&] { log.push_back("after close"); });
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(log, (std::vector<std::string>{"main shown", "other hidden", "close, action 1"}));
}

TEST_F(HeadlessTest, ClosingAnotherFormHidesIt)
{
    TForm* main = nullptr;
    app->CreateForm(main);
    TForm* other = nullptr;
    app->CreateForm(other);
    other->Show();
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(app->Terminated());

    other->Show();
    other->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    other->Close();
    EXPECT_TRUE(other->Visible());
}

TEST_F(HeadlessTest, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn)
{
    TForm* main = nullptr;
    app->CreateForm(main);
    main->SetBounds(0, 0, 200, 100);
    main->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("Handler failed"); };
    bool reached = false;
    headless->Post([&] { headless->Click({10, 10}); });
    headless->Post([&] { reached = true; main->Close(); });
    app->Run();
    EXPECT_TRUE(reached);
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].text, "Handler failed.");
}

TEST(Application, ShowCommandDecidesHowTheMainFormFirstAppears)
{
    struct Case {
        int command;
        TWindowState state;
        bool appMinimized;
    };
    for (const Case c : {Case{SW_SHOWNORMAL, wsNormal, false}, Case{SW_SHOWMAXIMIZED, wsMaximized, false},
                         Case{SW_SHOWMINNOACTIVE, wsMinimized, true}, Case{SW_SHOWDEFAULT, wsNormal, false}}) {
        auto backend = std::make_unique<HeadlessBackend>();
        HeadlessBackend* b = backend.get();
        b->SetShowCommand(c.command);
        TApplication application(std::move(backend));
        TForm* main = nullptr;
        application.CreateForm(main);
        main->SetBounds(10, 10, 300, 200);
        b->Post([&] { main->Close(); });
        application.Run();
        EXPECT_EQ(main->WindowState(), c.state) << c.command;
        EXPECT_EQ(b->ApplicationMinimized(), c.appMinimized) << c.command;
    }
}

}  // namespace

namespace {

TEST_F(HeadlessTest, FormWindowsShowTheApplicationIconUnlessTheyHaveTheirOwn)
{
    const std::vector<gfx::Bitmap> appIcon{gfx::Bitmap(32, 32, 0xFF102030u), gfx::Bitmap(16, 16, 0xFF102030u)};
    const std::vector<gfx::Bitmap> ownIcon{gfx::Bitmap(16, 16, 0xFFA0B0C0u)};
    const auto iconOf = [](const TForm* form) { return static_cast<HeadlessWindow*>(form->Handle())->Icon(); };
    const auto sizes = [](const std::vector<gfx::Bitmap>& images) {
        std::vector<int> widths;
        for (const gfx::Bitmap& image : images)
            widths.push_back(image.width);
        return widths;
    };

    TForm* early = nullptr;
    app->CreateForm(early);
    early->Show();
    EXPECT_TRUE(iconOf(early).empty());
    app->SetIcon(appIcon);  // reaches the window that is already there
    EXPECT_EQ(sizes(iconOf(early)), (std::vector<int>{32, 16}));

    TForm* own = nullptr;
    app->CreateForm(own);
    own->SetIcon(ownIcon);
    own->Show();  // a form's own icon goes first
    ASSERT_EQ(iconOf(own).size(), 1u);
    EXPECT_EQ(iconOf(own)[0].pixels, ownIcon[0].pixels);
    app->SetIcon({});
    EXPECT_EQ(iconOf(own)[0].pixels, ownIcon[0].pixels);
    EXPECT_TRUE(iconOf(early).empty());
    own->SetIcon({});  // back to the application's
    EXPECT_TRUE(iconOf(own).empty());
}

}  // namespace
