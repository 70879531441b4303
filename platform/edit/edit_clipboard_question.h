// The edit's question whether the clipboard holds text (for its menu's
// Paste), while the answer is on its way. It keeps the clipboard it asked,
// so a field that goes after its form still takes its question with it.
#pragma once

#include "platform/backend/clipboard.h"

#include <cstdint>

class EditClipboardQuestion {
public:
    EditClipboardQuestion() = default;
    ~EditClipboardQuestion() { Cancel(); }

    // Asks `clipboard` in place of a question still pending; `answer` hears
    // the answer, perhaps at once.
    void Ask(Clipboard& clipboard, Clipboard::HasTextHandler answer);
    // Drops the pending question; its answer will not be heard.
    void Cancel();

    // Not copied: the pending answer's handler holds this object's address.
    EditClipboardQuestion(const EditClipboardQuestion&) = delete;
    EditClipboardQuestion& operator=(const EditClipboardQuestion&) = delete;

private:
    Clipboard* clipboard_ = nullptr;
    std::uint64_t question_ = 0;
};
