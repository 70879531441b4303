// The forms keep their geometry in their own pixels; on a high-density
// screen each of them is `scale` x `scale` device pixels (a whole scale,
// 1 to 4). Backends convert at the device's edge with these. Results that
// would leave the 32-bit range are held at its ends.
#pragma once

#include "platform/core/types.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace scaling {

inline std::int32_t Clamped(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Rounded towards minus infinity, so that device pixel -1 lies in form
// pixel -1; and towards plus infinity.
inline std::int32_t FloorDiv(std::int32_t v, int scale)
{
    const std::int64_t wide = v;
    return static_cast<std::int32_t>(wide >= 0 ? wide / scale : -((-wide + scale - 1) / scale));
}

inline std::int32_t CeilDiv(std::int32_t v, int scale)
{
    const std::int64_t wide = v;
    return static_cast<std::int32_t>(wide >= 0 ? (wide + scale - 1) / scale : -(-wide / scale));
}

inline std::int32_t ToDevice(std::int32_t v, int scale) { return Clamped(static_cast<std::int64_t>(v) * scale); }

inline TPoint ToDevice(TPoint p, int scale) { return {ToDevice(p.x, scale), ToDevice(p.y, scale)}; }

inline TRect ToDevice(const TRect& r, int scale)
{
    return {ToDevice(r.Left, scale), ToDevice(r.Top, scale), ToDevice(r.Right, scale), ToDevice(r.Bottom, scale)};
}

// The form pixel that holds a device pixel.
inline TPoint ToForms(TPoint device, int scale) { return {FloorDiv(device.x, scale), FloorDiv(device.y, scale)}; }

// The form pixels that lie wholly inside a device rectangle (a work area
// that is not a multiple of the scale loses its partial edge pixels).
inline TRect ToFormsInside(const TRect& device, int scale)
{
    return {CeilDiv(device.Left, scale), CeilDiv(device.Top, scale), FloorDiv(device.Right, scale),
            FloorDiv(device.Bottom, scale)};
}

// The largest scale from 1 to `asked` at which a `width` x `height` of form
// pixels fits inside `area` (device pixels); 1 when even that does not fit,
// as no scale is smaller.
inline int LargestFittingScale(int width, int height, const TRect& area, int asked)
{
    for (int scale = asked; scale > 1; --scale)
        if (static_cast<std::int64_t>(width) * scale <= area.Width() &&
            static_cast<std::int64_t>(height) * scale <= area.Height())
            return scale;
    return 1;
}

}  // namespace scaling
