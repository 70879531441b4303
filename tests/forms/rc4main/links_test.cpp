// The link labels and the close handler open the maker's pages.
#include "cipher_form_fixture.h"

#include "forms/rc4main/maker_details.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Urls = std::vector<std::string>;

TEST(MakerDetails, TheSourcePageIsOnTheHomePagesHost)
{
    EXPECT_EQ(std::string(maker::kHomePage), std::string("http://") + maker::kWebHost);
    EXPECT_EQ(std::string(maker::kSourcePage), std::string(maker::kHomePage) + "/showsoft.asp?id=64");
}

TEST_F(CipherFormTest, EveryClickOnALinkOpensItsPageAndTheContactsOpenNothing)
{
    const std::string home = maker::kHomePage;
    const std::string source = maker::kSourcePage;
    // Label9 shows the address it opens.
    EXPECT_EQ(form->Label9->Caption(), home);

    ClickOn(*form->Label9);
    ClickOn(*form->Label11);
    ClickOn(*form->Label10);
    ClickOn(*form->Label6);
    ClickOn(*form->Label7);
    headless->AdvanceClock(std::chrono::seconds(1));  // not a double click
    ClickOn(*form->Label10);
    headless->AdvanceClock(std::chrono::seconds(1));
    ClickOn(*form->Label9);
    EXPECT_EQ(headless->OpenedUrls(), (Urls{home, home, source, source, home}));
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(CipherFormTest, WithNoBrowserALinkChangesNothingAndCloseStillEnds)
{
    headless->SetOpenUrlResult(false);
    ClickOn(*form->Label9);
    ClickOn(*form->Label10);
    EXPECT_TRUE(headless->MessageBoxes().empty());
    EXPECT_EQ(form->edSrc->Text(), "Keltmere");
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(app->Terminated());

    form->Close();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

// However the form is closed, the source page opens once and the
// application ends.
TEST(CipherFormClose, EveryWayOfClosingOpensTheSourcePageOnceAndEnds)
{
    struct Case {
        const char* how;
        std::function<void(TForm1&, HeadlessBackend&)> close;
        int sourcePages;  // opened in all
    };
    const auto centre = [](const TControl& c) { return c.ClientToScreen({c.Width() / 2, c.Height() / 2}); };
    const Case cases[] = {
        {"close picture", [&](TForm1& f, HeadlessBackend& b) { b.Click(centre(*f.CloseImage)); }, 1},
        {"control box double click", [&](TForm1& f, HeadlessBackend& b) { b.DoubleClick(centre(*f.ControlBoxImage)); }, 1},
        {"system close request", [](TForm1& f, HeadlessBackend&) { f.Events().WindowCloseRequested(); }, 1},
        {"link, then close picture",
         [&](TForm1& f, HeadlessBackend& b) {
             b.Click(centre(*f.Label10));
             b.AdvanceClock(std::chrono::seconds(1));
             b.Click(centre(*f.CloseImage));
         },
         2},
    };
    for (const Case& c : cases) {
        auto backend = std::make_unique<HeadlessBackend>();
        HeadlessBackend& headless = *backend;
        TApplication app(std::move(backend));
        TForm1* form = nullptr;
        app.CreateForm(form);
        headless.Post([&] { c.close(*form, headless); });
        app.Run();
        EXPECT_TRUE(app.Terminated()) << c.how;
        EXPECT_FALSE(form->Visible()) << c.how;
        EXPECT_EQ(headless.OpenedUrls(), Urls(static_cast<std::size_t>(c.sourcePages), maker::kSourcePage)) << c.how;
    }
}

}  // namespace
