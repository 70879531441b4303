#include "platform/backend_sdl/sdl_message_box.h"

#include "platform/backend_sdl/sdl_input.h"

#include "platform/backend_sdl/sdl_event_wait.h"
#include "platform/core/scaling.h"
#include "platform/graphics/bevel.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/text/encoding.h"
#include "platform/text/exception.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconTextGap = 14;
constexpr int kTextRightMargin = 16;
constexpr int kButtonGap = 14;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
// The box is made wide enough for its caption in a window manager's title
// bar, as Windows widens its own box, though the title bar's font is not
// known: titles are drawn in a bold face of up to about 15 pixels (Openbox
// 11, Windows 12, GNOME 15), which takes up to half again the width of the
// box's own 12-pixel Song font; beside the caption go the title's margins
// and buttons: an icon and two 46-pixel buttons on Windows, an icon and
// three 18-pixel buttons under Openbox, up to five 24-pixel ones under KDE.
constexpr int kTitleBarButtons = 136;

int TitleBarWidth(int captionWidth)
{
    return captionWidth + captionWidth / 2 + kTitleBarButtons;
}
constexpr std::u32string_view kButtonText = U"确定";

// ---- wrapping -------------------------------------------------------------------

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line.
bool IsClosingPunctuation(char32_t c)
{
    constexpr std::u32string_view closing = U"，。、；：？！）》」』】〕〉”’,.;:?!)]}";
    return closing.find(c) != std::u32string_view::npos;
}

// Whether a line may end between text[i - 1] and text[i].
bool CanBreakBefore(std::u32string_view text, std::size_t i)
{
    if (i == 0 || i >= text.size() || IsClosingPunctuation(text[i]))
        return false;
    return text[i - 1] == U' ' || IsCjk(text[i - 1]) || IsCjk(text[i]);
}

std::u32string TrimTrailingSpaces(std::u32string_view line)
{
    const auto end = line.find_last_not_of(U' ');
    return std::u32string(end == std::u32string_view::npos ? std::u32string_view{} : line.substr(0, end + 1));
}

void WrapParagraph(std::u32string_view text, const gfx::Font& font, int maxWidth, std::vector<std::u32string>& lines)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lastBreak = start;  // start: no break seen on this line yet
        std::size_t end = start;
        int width = 0;
        for (; end < text.size(); ++end) {
            if (end > start && CanBreakBefore(text, end))
                lastBreak = end;
            width += font.GlyphFor(text[end]).advance;
            // Spaces may hang past the edge: they are dropped at the break.
            if (width > maxWidth && text[end] != U' ' && end > start)
                break;
        }
        const bool wrapped = end < text.size();
        if (wrapped && lastBreak > start)
            end = lastBreak;
        lines.push_back(TrimTrailingSpaces(text.substr(start, end - start)));
        start = end;
        while (wrapped && start < text.size() && text[start] == U' ')
            ++start;
    }
}

// ---- the icons ------------------------------------------------------------------

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(Rgba from, Rgba to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// A round badge: soft shadow, dark rim, a face shaded from top-left to
// bottom-right; (x, y) in icon pixels.
Rgba Badge(double x, double y, Rgba rim, Rgba light, Rgba dark)
{
    constexpr double cx = 15.0, cy = 15.0, radius = 14.5, rimWidth = 1.4;
    const double r = std::hypot(x - cx, y - cy);
    if (r <= radius - rimWidth)
        return Mix(light, dark, 0.5 + ((x - cx) + (y - cy)) / (4 * radius));
    if (r <= radius)
        return rim;
    if (std::hypot(x - cx - 1.5, y - cy - 1.5) <= radius)
        return {0, 0, 0, 0.3};
    return {};
}

bool InErrorCross(double x, double y)
{
    constexpr double halfThickness = 2.1, halfLength = 7.2;
    const double dx = x - 15.0, dy = y - 15.0;
    const double across1 = std::abs(dx - dy) / std::sqrt(2.0), along1 = std::abs(dx + dy) / std::sqrt(2.0);
    const double across2 = std::abs(dx + dy) / std::sqrt(2.0), along2 = std::abs(dx - dy) / std::sqrt(2.0);
    return (across1 <= halfThickness && along1 <= halfLength) || (across2 <= halfThickness && along2 <= halfLength);
}

// Signed distance of (x, y) to the left of the edge a -> b.
double EdgeSide(double x, double y, double ax, double ay, double bx, double by)
{
    return ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / std::hypot(bx - ax, by - ay);
}

Rgba WarningSample(double x, double y)
{
    constexpr Rgba rim{0.45, 0.35, 0.0, 1}, fill{1.0, 0.84, 0.0, 1}, black{0, 0, 0, 1};
    // Clockwise on screen: inside is where every edge side is negative.
    const double inside = -std::max({EdgeSide(x, y, 16, 1.5, 30.5, 29.5), EdgeSide(x, y, 30.5, 29.5, 1.5, 29.5),
                                     EdgeSide(x, y, 1.5, 29.5, 16, 1.5)});
    if (inside < 0)
        return {};
    if (inside < 1.3)
        return rim;
    const bool bar = std::abs(x - 16) <= 1.6 && y >= 10 && y <= 21;
    const bool dot = std::hypot(x - 16, y - 25) <= 1.8;
    return bar || dot ? black : fill;
}

Rgba IconSample(MessageBoxIcon icon, double x, double y)
{
    constexpr Rgba white{1, 1, 1, 1};
    switch (icon) {
    case MessageBoxIcon::Error:
        if (InErrorCross(x, y))
            return white;
        return Badge(x, y, {0.50, 0.0, 0.0, 1}, {1.0, 0.38, 0.30, 1}, {0.78, 0.04, 0.04, 1});
    case MessageBoxIcon::Information:
        if (std::hypot(x - 15, y - 8.5) <= 2.2 || (std::abs(x - 15) <= 1.9 && y >= 12 && y <= 23))
            return white;
        return Badge(x, y, {0.0, 0.12, 0.50, 1}, {0.35, 0.60, 1.0, 1}, {0.05, 0.25, 0.78, 1});
    case MessageBoxIcon::Warning:
        return WarningSample(x, y);
    case MessageBoxIcon::None:
        return {};
    }
    return {};
}

// Blends a 4x4-supersampled pixel of the icon drawn at `scale` (device
// pixel px, py of it) over `background`.
std::uint32_t IconPixel(MessageBoxIcon icon, int px, int py, int scale, std::uint32_t background)
{
    constexpr int kSamples = 4;
    double r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const Rgba s = IconSample(icon, (px + (sx + 0.5) / kSamples) / scale, (py + (sy + 0.5) / kSamples) / scale);
            r += s.r * s.a;
            g += s.g * s.a;
            b += s.b * s.a;
            a += s.a;
        }
    }
    constexpr double n = kSamples * kSamples;
    auto channel = [&](double premultiplied, int shift) {
        const double under = ((background >> shift) & 0xFF) / 255.0;
        const double value = premultiplied / n + under * (1 - a / n);
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)) << shift;
    };
    return 0xFF000000u | channel(r, 16) | channel(g, 8) | channel(b, 0);
}

// ---- the window -----------------------------------------------------------------

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

void PresentFrame(SDL_Window* window, const gfx::Bitmap& frame)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    // A window manager may hand out a surface of another size: copy what both hold.
    SDL_ConvertPixels(std::min(frame.width, surface->w), std::min(frame.height, surface->h), SDL_PIXELFORMAT_ARGB8888,
                      frame.pixels.data(), frame.width * 4, surface->format->format, surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
}

// Top-left that centres a width x height box over `parent`, or on the first
// display without one, kept on that display's usable area.
TPoint CentredPosition(SDL_Window* parent, int width, int height)
{
    SDL_Rect area{0, 0, 1024, 768};
    const int display = parent ? std::max(SDL_GetWindowDisplayIndex(parent), 0) : 0;
    if (SDL_GetDisplayUsableBounds(display, &area) != 0)
        SDL_GetDisplayBounds(display, &area);
    SDL_Rect over = area;
    if (parent) {
        SDL_GetWindowPosition(parent, &over.x, &over.y);
        SDL_GetWindowSize(parent, &over.w, &over.h);
    }
    const int x = over.x + (over.w - width) / 2;
    const int y = over.y + (over.h - height) / 2;
    return {std::clamp(x, area.x, std::max(area.x, area.x + area.w - width)),
            std::clamp(y, area.y, std::max(area.y, area.y + area.h - height))};
}

// What the user has done to the box so far.
struct Interaction {
    bool mouseHeld = false;   // the left button went down on the OK button
    bool mouseOver = false;   // ... and the pointer is over it now
    bool spaceHeld = false;
    bool closed = false;

    bool ButtonPressed() const { return (mouseHeld && mouseOver) || spaceHeld; }
};

Uint32 EventWindowId(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT:
        return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return e.key.windowID;
    case SDL_MOUSEMOTION:
        return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e.button.windowID;
    default:
        return 0;
    }
}

// Applies an event for the box's own window; true when its pixels were lost
// and must be put on screen again.
bool ApplyBoxEvent(const SDL_Event& e, const TRect& button, Interaction& state)
{
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            state.closed = true;
        return e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_ESCAPE)
            state.closed = true;
        else if (e.key.keysym.sym == SDLK_SPACE)
            state.spaceHeld = true;
        return false;
    case SDL_KEYUP:
        // Space works like a click: the button goes down with the key and
        // fires when it comes up.
        if (e.key.keysym.sym == SDLK_SPACE && state.spaceHeld)
            state.closed = true;
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && button.Contains({e.button.x, e.button.y}))
            state.mouseHeld = state.mouseOver = true;
        return false;
    case SDL_MOUSEMOTION:
        if (state.mouseHeld)
            state.mouseOver = button.Contains({e.motion.x, e.motion.y});
        return false;
    case SDL_MOUSEBUTTONUP:
        // Fires only when released over the button it went down on.
        if (e.button.button == SDL_BUTTON_LEFT && state.mouseHeld) {
            state.mouseHeld = false;
            state.closed = button.Contains({e.button.x, e.button.y});
        }
        return false;
    default:
        return false;
    }
}

}  // namespace

std::vector<std::u32string> WrapMessageText(std::u32string_view text, const gfx::Font& font, int maxWidth)
{
    std::vector<std::u32string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(start, newline == std::u32string_view::npos ? text.npos : newline - start);
        if (!paragraph.empty() && paragraph.back() == U'\r')
            paragraph.remove_suffix(1);
        if (paragraph.empty())
            lines.emplace_back();
        else
            WrapParagraph(paragraph, font, std::max(maxWidth, 1), lines);
        if (newline == std::u32string_view::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

SdlMessageBox::SdlMessageBox(std::string captionUtf8, std::string_view textUtf8, MessageBoxIcon icon, const gfx::Font& font,
                             int scale)
    : caption_(std::move(captionUtf8)), icon_(icon), font_(&font), scale_(std::max(scale, 1)),
      lines_(WrapMessageText(Utf8ToUtf32(textUtf8), font, kMaxTextWidth))
{
    int textWidth = 0;
    for (const auto& line : lines_)
        textWidth = std::max(textWidth, font.TextWidth(line));
    const int textHeight = static_cast<int>(lines_.size()) * font.Height();

    const bool hasIcon = icon != MessageBoxIcon::None;
    iconRect_ = hasIcon ? Bounds(kMargin, kMargin, kIconSize, kIconSize) : TRect{};
    const int textLeft = hasIcon ? iconRect_.Right + kIconTextGap : kMargin;
    // Short text sits level with the middle of the icon.
    const int textTop = hasIcon && textHeight < kIconSize ? kMargin + (kIconSize - textHeight) / 2 : kMargin;
    textRect_ = Bounds(textLeft, textTop, textWidth, textHeight);

    const int contentBottom = std::max({iconRect_.Bottom, textRect_.Bottom, kMargin});
    width_ = std::max({textRect_.Right + kTextRightMargin, kButtonWidth + 2 * kMargin,
                       TitleBarWidth(font.TextWidth(Utf8ToUtf32(caption_)))});
    buttonRect_ = Bounds((width_ - kButtonWidth) / 2, contentBottom + kButtonGap, kButtonWidth, kButtonHeight);
    height_ = buttonRect_.Bottom + kMargin;
}

gfx::Bitmap SdlMessageBox::Paint(bool buttonPressed) const
{
    gfx::Bitmap frame(width_ * scale_, height_ * scale_, gfx::ColorToArgb(clBtnFace));
    gfx::Canvas canvas(frame, scale_);
    PaintIcon(frame);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        canvas.DrawText(textRect_.Left, textRect_.Top + static_cast<int>(i) * font_->Height(), lines_[i], *font_,
                        clWindowText);
    PaintButton(frame, buttonPressed);
    return frame;
}

void SdlMessageBox::PaintIcon(gfx::Bitmap& target) const
{
    const TRect device = scaling::ToDevice(iconRect_, scale_);
    for (int y = 0; y < device.Height(); ++y) {
        for (int x = 0; x < device.Width(); ++x) {
            std::uint32_t& pixel = target.At(device.Left + x, device.Top + y);
            pixel = IconPixel(icon_, x, y, scale_, pixel);
        }
    }
}

void SdlMessageBox::PaintButton(gfx::Bitmap& target, bool pressed) const
{
    gfx::Canvas canvas(target, scale_);
    const TRect& r = buttonRect_;
    // The default button: a black frame around the usual raised bevel; held
    // down, a shadow line inside the frame and the caption one pixel lower
    // right.
    canvas.FrameRect(r, clWindowFrame);
    const TRect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    if (pressed)
        canvas.FrameRect(inner, clBtnShadow);
    else
        gfx::DrawBevel(canvas, inner, gfx::Bevel::RaisedButton);
    const int shift = pressed ? 1 : 0;
    const int textX = r.Left + (r.Width() - font_->TextWidth(kButtonText)) / 2 + shift;
    const int textY = r.Top + (r.Height() - font_->Height()) / 2 + shift;
    canvas.DrawText(textX, textY, kButtonText, *font_, clBtnText);
    canvas.DrawFocusRect({r.Left + 4, r.Top + 4, r.Right - 4, r.Bottom - 4});
}

void SdlMessageBox::Run(SdlEventWait& wait, SDL_Window* parent, const std::function<void(Uint32)>& otherWindowExposed)
{
    const int width = width_ * scale_, height = height_ * scale_;
    const TPoint at = CentredPosition(parent, width, height);
    // Decorated (a dialog when a window manager runs), not resizable.
    WindowPtr window(SDL_CreateWindow(caption_.c_str(), at.x, at.y, width, height, SDL_WINDOW_HIDDEN));
    if (!window)
        throw Exception(std::string("Cannot create the message box: ") + SDL_GetError());
    if (parent)
        SDL_SetWindowModalFor(window.get(), parent);
    const Uint32 id = SDL_GetWindowID(window.get());
    const gfx::Bitmap normal = Paint(false);
    const gfx::Bitmap pressed = Paint(true);

    SDL_ShowWindow(window.get());
    SDL_RaiseWindow(window.get());
    PresentFrame(window.get(), normal);

    Interaction state;
    std::vector<SDL_Event> forLater;  // other windows' non-input events
    while (!state.closed) {
        SDL_Event first;
        if (!wait.Next(first, std::nullopt, window.get()))
            continue;  // woken by Wake(): the application's business, later
        // Everything SDL holds is taken before waiting again: SDL's poll
        // stops at the end of what its last pump brought without pumping
        // anew, and presenting may meanwhile have moved X events into Xlib's
        // queue, where a wait on the X socket cannot see them.
        std::vector<SDL_Event> batch{first};
        for (SDL_Event e; SDL_PollEvent(&e) == 1;)
            batch.push_back(e);
        const bool wasPressed = state.ButtonPressed();
        bool repaint = false;
        for (const SDL_Event& e : batch) {
            const Uint32 target = EventWindowId(e);
            if (e.type == SDL_WINDOWEVENT && target != id && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                otherWindowExposed(target);
            else if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && target != id))
                forLater.push_back(e);
            else if (target == id && !state.closed)
                repaint = ApplyBoxEvent(e, scaling::ToDevice(buttonRect_, scale_), state) || repaint;
            // Anything else is input for other windows, or nothing the box uses.
            ReleaseEventText(e);
        }
        if (!state.closed && (repaint || state.ButtonPressed() != wasPressed))
            PresentFrame(window.get(), state.ButtonPressed() ? pressed : normal);
    }
    // The keyboard goes back to the window the box was over: a window
    // manager would give it, but without one X gives a destroyed window's
    // focus to nobody, and keys typed after the box would go nowhere.
    const bool hadFocus = SDL_GetKeyboardFocus() == window.get();
    window.reset();
    if (parent && hadFocus) {
        SDL_RaiseWindow(parent);
        SDL_SetWindowInputFocus(parent);  // where the driver has no such call, the raise is all it does
    }
    // The box's own leftovers name a window that no longer exists, which the
    // backend ignores; what the other windows were told meanwhile goes back
    // into the queue for them.
    for (SDL_Event& e : forLater)
        SDL_PushEvent(&e);
}
