// How many device pixels the program's windows use for each of their own
// pixels: a whole number from 1 to 4, chosen from the first source that
// gives one:
//   CIPHERLET_SCALE  this program's own setting
//   GDK_SCALE        the setting desktops make for GTK programs
//   Xft.dpi          the X resources' font resolution, divided by 96 and
//                    rounded (192 is 2; 144 rounds up to 2, 120 down to 1)
//   otherwise 1.
// An empty value counts as unset. A value that is not a number of the
// right kind (a whole number for the two variables, a positive number for
// Xft.dpi) is skipped with a note, and the next source decides. A scale
// outside 1..4 is brought to the nearer end with a note (a resolution below
// 144 dpi is simply 1).
//
// The first window then may lower it (FitDisplayScale): the scale asked for
// is an upper bound, as a window larger than the work area cannot be used.
#pragma once

#include "platform/core/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DisplayScaleSources {
    std::optional<std::string_view> cipherletScale;  // CIPHERLET_SCALE
    std::optional<std::string_view> gdkScale;        // GDK_SCALE
    std::optional<std::string_view> xftDpi;          // Xft.dpi from the X resources
};

struct DisplayScaleChoice {
    int scale = 1;
    // One line per value that was skipped or changed, for standard error.
    std::vector<std::string> notes;
};

inline constexpr int kMinDisplayScale = 1;
inline constexpr int kMaxDisplayScale = 4;

DisplayScaleChoice ChooseDisplayScale(const DisplayScaleSources& sources);

// The largest scale from 1 to `asked` at which a `width` x `height` window
// (form pixels) fits the work area (device pixels), with a note when that
// is less than was asked.
DisplayScaleChoice FitDisplayScale(int asked, int width, int height, const TRect& workArea);

// The scale once a `width` x `height` window (form pixels) has gone to a
// monitor whose own DPI setting is `monitorDpi`: chosen as at start-up
// with that setting in place of the desktop's (so CIPHERLET_SCALE or
// GDK_SCALE, when set, keep deciding), then fitted to that monitor's work
// area. Without notes: the sources' were given at start-up.
int MonitorDisplayScale(const DisplayScaleSources& startUp, std::string_view monitorDpi, int width, int height,
                        const TRect& workArea);
