// The one clipboard text request a backend has pending, as Backend's
// RequestClipboardText describes it: numbered, ended by its text, as
// abandoned, or cancelled by its requestor (then never called).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class PendingClipboardRequest {
public:
    using Handler = std::function<void(const std::string& utf8)>;

    bool Pending() const { return request_.has_value(); }
    // Records a request; returns its number (never 0).
    std::uint64_t Start(Handler done)
    {
        request_ = Request{++last_, std::move(done)};
        return request_->number;
    }
    // Forgets the request if it is the pending one; whether it was.
    bool Cancel(std::uint64_t number)
    {
        if (!request_ || request_->number != number)
            return false;
        request_.reset();
        return true;
    }
    // Hands the text to the request's handler. The handler may start the
    // next request.
    void Complete(const std::string& utf8)
    {
        if (!request_)
            return;
        const Handler done = std::move(request_->done);
        request_.reset();
        done(utf8);
    }
    void Abandon() { Complete({}); }

private:
    struct Request {
        std::uint64_t number;
        Handler done;
    };
    std::optional<Request> request_;
    std::uint64_t last_ = 0;
};
