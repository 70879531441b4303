// The page's functions (web_page.js), as the web backend calls them. All
// sizes and positions are in device pixels of the page; text is UTF-8.
#pragma once

#include <cstdint>

extern "C" {
void web_page_start();
// Sets the program aside until an event comes, `timeoutMs` passes (-1: no
// timeout) or the queue already holds one.
void web_page_wait(int timeoutMs);
// The next event's fields (WebPageEvent) and text; 0 when there is none,
// else the bytes its text needs with the terminating zero.
int web_page_next_event(std::int32_t* fields, char* text, int capacity);
void web_page_event_text(char* text, int capacity);

double web_page_ratio();
int web_page_screen_width();
int web_page_screen_height();

void web_page_create_window(int id);
void web_page_destroy_window(int id);
void web_page_set_bounds(int id, int left, int top, int width, int height);
void web_page_show_window(int id, int shown);
void web_page_present(int id, const std::uint8_t* rgba, int left, int top, int width, int height);
void web_page_set_cursor(int id, const char* cssName);
void web_page_text_input_rect(int left, int top, int width, int height);
void web_page_minimized(int minimized);

int web_page_open_url(const char* address);
void web_page_request_clipboard(int id, int textWanted);
void web_page_set_clipboard(const char* text);
void web_page_message_box(const char* caption, const char* text, int icon);
void web_page_ended();
}

// What web_page_next_event fills in.
struct WebPageEvent {
    enum Kind : std::int32_t {
        kNone = 0,
        kMouseDown = 1,
        kMouseMove = 2,
        kMouseUp = 3,
        kKeyDown = 4,
        kText = 5,
        kComposition = 6,
        kPageFocus = 7,
        kPageBlur = 8,
        kScale = 9,
        kClipboardText = 10,
        kClipboardHasText = 11,
        kMessageBoxClosed = 12,
        kRestore = 13,
    };
    std::int32_t kind = kNone;
    std::int32_t window = 0;  // the window under the pointer, 0 for none
    std::int32_t x = 0;       // the pointer in the page
    std::int32_t y = 0;
    std::int32_t button = 0;  // TMouseButton; for kClipboardHasText 1, 0 or -1 (unknown)
    std::int32_t shift = 0;   // TShiftState
    std::int32_t clicks = 0;
    std::int32_t key = 0;     // TKey
    std::int32_t cursor = 0;  // characters before the composition's cursor
    std::int32_t id = 0;      // the clipboard request answered
};
static_assert(sizeof(WebPageEvent) == 10 * sizeof(std::int32_t));
