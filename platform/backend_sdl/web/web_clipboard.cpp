#include "platform/backend_sdl/web/web_clipboard.h"

std::uint64_t WebClipboard::RequestText(TextHandler done)
{
    if (request_ != 0) {
        request_ = 0;
        const TextHandler abandoned = std::move(textHandler_);
        abandoned({});
    }
    request_ = next_++;
    textHandler_ = std::move(done);
    web_page_request_clipboard(static_cast<int>(request_), 1);
    return request_;
}

void WebClipboard::CancelRequest(std::uint64_t request)
{
    if (request != 0 && request == request_) {
        request_ = 0;
        textHandler_ = nullptr;
    }
}

void WebClipboard::SetText(const std::string& utf8)
{
    web_page_set_clipboard(utf8.c_str());
}

std::uint64_t WebClipboard::AskHasText(HasTextHandler answer)
{
    if (question_ != 0) {
        question_ = 0;
        const HasTextHandler dropped = std::move(questionHandler_);
        dropped(std::nullopt);
    }
    question_ = next_++;
    questionHandler_ = std::move(answer);
    web_page_request_clipboard(static_cast<int>(question_), 0);
    return question_;
}

void WebClipboard::CancelQuestion(std::uint64_t question)
{
    if (question != 0 && question == question_) {
        question_ = 0;
        questionHandler_ = nullptr;
    }
}

void WebClipboard::Answered(const WebPageEvent& event, const std::string& text)
{
    if (event.kind == WebPageEvent::kClipboardText && request_ != 0 &&
        event.id == static_cast<std::int32_t>(request_)) {
        request_ = 0;
        const TextHandler done = std::move(textHandler_);
        done(text);
    } else if (event.kind == WebPageEvent::kClipboardHasText && question_ != 0 &&
               event.id == static_cast<std::int32_t>(question_)) {
        question_ = 0;
        const HasTextHandler answer = std::move(questionHandler_);
        answer(event.button < 0 ? std::nullopt : std::optional<bool>(event.button == 1));
    }
}
