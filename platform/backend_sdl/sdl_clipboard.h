// SDL's own clipboard, where it moves a text whole and at once: on Wayland
// and on Windows (one global block of any size). Requests and questions are
// answered before they return, so nothing is ever pending.
#pragma once

#include "platform/backend/clipboard.h"

class SdlClipboard final : public Clipboard {
public:
    std::uint64_t RequestText(TextHandler done) override;
    void CancelRequest(std::uint64_t) override {}
    void SetText(const std::string& utf8) override;
    std::uint64_t AskHasText(HasTextHandler answer) override;
    void CancelQuestion(std::uint64_t) override {}
};
