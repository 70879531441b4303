// The one clipboard call of a kind a clipboard has pending, as Clipboard's
// RequestText and AskHasText describe it: numbered, ended
// by its answer, as abandoned (an empty answer), or cancelled by its
// caller (then never called).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

template <typename Answer>
class PendingClipboardCall {
public:
    using Handler = std::function<void(const Answer&)>;

    bool Pending() const { return call_.has_value(); }
    // Records a call; returns its number (never 0).
    std::uint64_t Start(Handler done)
    {
        call_ = Call{++last_, std::move(done)};
        return call_->number;
    }
    // Forgets the call if it is the pending one; whether it was.
    bool Cancel(std::uint64_t number)
    {
        if (!call_ || call_->number != number)
            return false;
        call_.reset();
        return true;
    }
    // Hands the answer to the call's handler. The handler may start the
    // next call.
    void Complete(const Answer& answer)
    {
        if (!call_)
            return;
        const Handler done = std::move(call_->done);
        call_.reset();
        done(answer);
    }
    void Abandon() { Complete(Answer{}); }

private:
    struct Call {
        std::uint64_t number;
        Handler done;
    };
    std::optional<Call> call_;
    std::uint64_t last_ = 0;
};

// The clipboard's text in UTF-8; empty when abandoned.
using PendingClipboardRequest = PendingClipboardCall<std::string>;
// Whether the clipboard holds text; nullopt when abandoned (not known).
using PendingClipboardQuestion = PendingClipboardCall<std::optional<bool>>;
