#include "platform/edit/edit_pending_paste.h"

#include "platform/backend/clipboard.h"

void EditPendingPaste::Start(Clipboard& clipboard, std::function<void(const std::string& utf8)> arrived)
{
    const std::uint64_t paste = ++started_;
    clipboard_ = &clipboard;
    pending_ = true;
    std::uint64_t request = 0;
    try {
        request = clipboard.RequestText([this, arrived = std::move(arrived)](const std::string& utf8) {
            pending_ = false;
            request_ = 0;
            arrived(utf8);
        });
    } catch (...) {
        // Not asked (out of memory): nothing is on its way to wait for.
        pending_ = false;
        throw;
    }
    // A text that came at once may have started the next paste already.
    if (pending_ && started_ == paste)
        request_ = request;
}

void EditPendingPaste::Cancel()
{
    if (!pending_)
        return;
    clipboard_->CancelRequest(request_);
    pending_ = false;
    request_ = 0;
}

void EditPendingPaste::ReplayHeld()
{
    while (!pending_ && !held_.empty()) {
        const std::function<void()> input = std::move(held_.front());
        held_.pop_front();
        input();
    }
}
