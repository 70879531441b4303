// The input method's composition as SDL reports it, put back together.
//
// SDL tells a composition in one of two ways. With extended text events
// (SDL_HINT_IME_SUPPORT_EXTENDED_TEXT) each event holds the whole
// composition: SDL_TEXTEDITING when it fits the event's 32-byte buffer,
// SDL_TEXTEDITING_EXT otherwise; `start` is then the input method's cursor
// and `length`, when positive, the stretch it highlights (the clause being
// converted). Without them, SDL cuts a composition into pieces of at most
// 31 bytes, each an SDL_TEXTEDITING whose `start` is its offset from the
// composition's start and whose `length` is its length, both in
// characters; the input method's cursor is not reported.
//
// Offsets are in characters (code points) throughout.
#pragma once

#include <string>
#include <string_view>

struct SdlCompositionState {
    std::string utf8;
    int cursor = 0;          // characters before the input method's cursor
    int targetLength = 0;    // characters highlighted from the cursor on
};

class SdlComposition {
public:
    // `extended`: whether SDL sends whole compositions (the hint is on).
    explicit SdlComposition(bool extended) : extended_(extended) {}

    // One SDL_TEXTEDITING event's text, start and length.
    void Editing(std::string_view utf8, int start, int length);
    // One SDL_TEXTEDITING_EXT event's.
    void EditingExtended(std::string_view utf8, int start, int length);
    // Another window took the keyboard, or text was committed.
    void Reset() { state_ = {}; }

    const SdlCompositionState& State() const { return state_; }

private:
    void Whole(std::string_view utf8, int start, int length);

    bool extended_;
    SdlCompositionState state_;
};
