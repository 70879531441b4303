// The headless backend's clipboard: a text a test sets and reads, reads of
// it counted, and an owner that answers at once or, while held, when the
// test says (as another program may take its time).
#pragma once

#include "platform/backend/clipboard.h"
#include "platform/backend/clipboard_request.h"

class HeadlessClipboard final : public Clipboard {
public:
    // Clipboard
    std::uint64_t RequestText(TextHandler done) override;
    void CancelRequest(std::uint64_t request) override { request_.Cancel(request); }
    void SetText(const std::string& utf8) override { text_ = utf8; }
    std::uint64_t AskHasText(HasTextHandler answer) override;
    void CancelQuestion(std::uint64_t question) override { question_.Cancel(question); }

    // What the clipboard holds, as a test reads it (not counted).
    const std::string& Text() const { return text_; }
    // How often the program asked for the text.
    int Reads() const { return reads_; }

    // While held, a request for the text stays pending until the test ends
    // it, with the clipboard's text (DeliverRequest) or with nothing
    // (AbandonRequest), and so does the question whether there is text
    // (AnswerQuestion: whether the clipboard holds any; AbandonQuestion: not
    // known). Not held (the default), both are answered at once.
    void Hold(bool on) { hold_ = on; }
    bool RequestPending() const { return request_.Pending(); }
    void DeliverRequest() { request_.Complete(text_); }
    void AbandonRequest() { request_.Abandon(); }
    bool QuestionPending() const { return question_.Pending(); }
    void AnswerQuestion() { question_.Complete(!text_.empty()); }
    void AbandonQuestion() { question_.Abandon(); }
    // While on, a request for the text fails as one may for want of
    // memory: RequestText throws std::bad_alloc.
    void FailRequests(bool on) { fail_ = on; }

private:
    std::string text_;
    int reads_ = 0;
    bool hold_ = false;
    bool fail_ = false;
    PendingClipboardRequest request_;
    PendingClipboardQuestion question_;
};
