#include "platform/edit/edit_clipboard_question.h"

void EditClipboardQuestion::Ask(Clipboard& clipboard, Clipboard::HasTextHandler answer)
{
    Cancel();
    clipboard_ = &clipboard;
    const std::uint64_t question = clipboard.AskHasText([this, answer = std::move(answer)](const std::optional<bool>& hasText) {
        question_ = 0;
        answer(hasText);
    });
    if (question != 0)
        question_ = question;
}

void EditClipboardQuestion::Cancel()
{
    if (question_ != 0)
        clipboard_->CancelQuestion(question_);
    question_ = 0;
}
