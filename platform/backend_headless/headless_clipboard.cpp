#include "platform/backend_headless/headless_clipboard.h"

#include <new>

std::uint64_t HeadlessClipboard::RequestText(TextHandler done)
{
    if (fail_)
        throw std::bad_alloc();
    ++reads_;
    // The handler of the request it ends may ask again.
    while (request_.Pending())
        request_.Abandon();
    if (!hold_) {
        done(text_);
        return 0;
    }
    return request_.Start(std::move(done));
}

std::uint64_t HeadlessClipboard::AskHasText(HasTextHandler answer)
{
    while (question_.Pending())
        question_.Abandon();
    if (!hold_) {
        answer(!text_.empty());
        return 0;
    }
    return question_.Start(std::move(answer));
}
