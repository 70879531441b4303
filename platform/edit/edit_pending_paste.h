// A paste an edit has asked the clipboard for, while its text has not
// arrived (another program may take its time, or never deliver), and the
// input that waits for it.
//
// The field stays as it was until the text arrives; keys and typed text
// that reach the field meanwhile are held and applied after the paste, in
// the order they came, as if the paste had been at once (Ctrl+V Ctrl+A
// Ctrl+C selects and copies what was pasted). A paste that is given up
// leaves the field unchanged and lets the held input apply. The wait is
// bounded by the clipboard's own deadline for a transfer. The paste keeps
// the clipboard it asked, so a field that goes after its form (no longer
// hosted) still takes its request with it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class Clipboard;

class EditPendingPaste {
public:
    EditPendingPaste() = default;
    ~EditPendingPaste() { Cancel(); }
    EditPendingPaste(const EditPendingPaste&) = delete;
    EditPendingPaste& operator=(const EditPendingPaste&) = delete;

    bool Pending() const { return pending_; }
    // Asks `clipboard` for its text; `arrived` gets it (empty when there is
    // none or the transfer was abandoned), perhaps at once.
    void Start(Clipboard& clipboard, std::function<void(const std::string& utf8)> arrived);
    // Keeps an input for after the paste.
    void Hold(std::function<void()> input) { held_.push_back(std::move(input)); }
    // Gives the paste up: its text will not come.
    void Cancel();
    // Applies the held input in order, until one of them starts a paste.
    void ReplayHeld();

private:
    Clipboard* clipboard_ = nullptr;  // the one asked, while pending
    bool pending_ = false;
    std::uint64_t request_ = 0;
    std::uint64_t started_ = 0;  // pastes started, to know which one a request is
    std::deque<std::function<void()>> held_;
};
