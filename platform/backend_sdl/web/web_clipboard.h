// The browser's clipboard (web_page.js): a paste the browser handed the
// page's text field just now, else navigator.clipboard as the page is
// allowed. Answers come back as the page's events, which the backend hands
// to Answered.
#pragma once

#include "platform/backend/clipboard.h"
#include "platform/backend_sdl/web/web_page.h"

#include <cstdint>
#include <string>

class WebClipboard final : public Clipboard {
public:
    std::uint64_t RequestText(TextHandler done) override;
    void CancelRequest(std::uint64_t request) override;
    void SetText(const std::string& utf8) override;
    std::uint64_t AskHasText(HasTextHandler answer) override;
    void CancelQuestion(std::uint64_t question) override;

    // A kClipboardText or kClipboardHasText event of the page.
    void Answered(const WebPageEvent& event, const std::string& text);

private:
    std::uint64_t next_ = 1;
    std::uint64_t request_ = 0;
    TextHandler textHandler_;
    std::uint64_t question_ = 0;
    HasTextHandler questionHandler_;
};
