// The system's services as the SDL backend gives them on Windows (under
// Wine, with a display): the clipboard moves large texts whole, and a web
// address reaches the desktop's handler unchanged. backend_services_test.sh
// runs it with a stand-in handler that records what it was given in the
// file CIPHERLET_OPENED_RECORD names.
#include "platform/backend_sdl/create_sdl_backend.h"
#include "tests/text_of_size.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

// `size` bytes of UTF-8: ASCII, Chinese and the euro sign, ASCII to fill.
std::string SampleText(std::size_t size)
{
    return TextOfSize(size, "Keltmere \xE6\x98\x8E\xE6\x96\x87 \xE2\x82\xAC\r\n");
}

class BackendServices : public ::testing::Test {
protected:
    std::unique_ptr<Backend> backend_ = CreateSdlBackend("io.keltmere.Cipherlet");
};

TEST_F(BackendServices, ClipboardCarriesLargeTextsWhole)
{
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    for (const std::size_t size : {kMiB - 1, kMiB + 1, std::size_t{4'000'000}, std::size_t{17'000'000}}) {
        const std::string text = SampleText(size);
        backend_->SystemClipboard().SetText(text);
        std::optional<bool> hasText;
        backend_->SystemClipboard().AskHasText([&hasText](const std::optional<bool>& h) { hasText = h; });
        EXPECT_EQ(hasText, std::optional<bool>(true)) << size;
        // SDL's clipboard answers at once; the loop is turned in case it
        // ever does not.
        std::optional<std::string> got;
        backend_->SystemClipboard().RequestText([&got](const std::string& utf8) { got = utf8; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < deadline)
            backend_->ProcessEvents(deadline);
        ASSERT_TRUE(got.has_value()) << size << " bytes: no answer";
        EXPECT_EQ(got->size(), text.size());
        EXPECT_TRUE(*got == text) << size << " bytes: the text came back changed";
    }
}

TEST_F(BackendServices, OpenUrlHandsTheAddressToTheDesktopUnchanged)
{
    const char* record = std::getenv("CIPHERLET_OPENED_RECORD");
    ASSERT_NE(record, nullptr) << "run through backend_services_test.sh";
    // Characters a shell would act on stay plain text.
    const std::string address = "http://www.keltmere.example/a?b=1&c=$(id);d='e'";
    ASSERT_TRUE(backend_->OpenUrl(address, nullptr, 5));
    // The handler runs apart from the program; wait for its record.
    std::string opened;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (opened.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(record);
        std::getline(in, opened);
    }
    EXPECT_EQ(opened, address);
}

}  // namespace
