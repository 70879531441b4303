// The system clipboard's text, as a backend hands it to the framework
// (Backend::SystemClipboard). Each platform has one: X11's own, SDL's where
// SDL's moves texts whole (Wayland, Windows), the headless one of tests.
//
// Text may come from another program at its own pace, so reading is asked
// for and answered later: from the event loop (Backend::ProcessEvents) once
// it has arrived, or at once when the clipboard has it at hand. One request
// for the text and one question whether there is text are pending at a
// time, each beside the other; a new one ends the pending one of its kind
// as abandoned first. A cancelled one's handler is never called.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The text in UTF-8; empty when the clipboard holds none, or when the
    // transfer was abandoned (too slow, too large).
    using TextHandler = std::function<void(const std::string& utf8)>;
    // Whether the clipboard holds text; nullopt when its owner did not say
    // in time, or a new question took this one's place.
    using HasTextHandler = std::function<void(const std::optional<bool>& hasText)>;

    // Asks for the text; returns the request's number for CancelRequest (0
    // for one answered at once).
    virtual std::uint64_t RequestText(TextHandler done) = 0;
    // Abandons the request if it is still pending, without calling its
    // handler.
    virtual void CancelRequest(std::uint64_t request) = 0;
    virtual void SetText(const std::string& utf8) = 0;
    // Whether there is text, asked without taking it (a menu asks on every
    // opening, and the text may be large); returns the question's number for
    // CancelQuestion (0 when answered at once).
    virtual std::uint64_t AskHasText(HasTextHandler answer) = 0;
    // Drops the question if it is still pending, without calling its
    // handler.
    virtual void CancelQuestion(std::uint64_t question) = 0;
};
