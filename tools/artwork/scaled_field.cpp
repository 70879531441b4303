#include "scaled_field.h"

#include <utility>

ColourField ScaledField(ColourField design, int scale)
{
    if (scale == 1)
        return design;  // the same samples exactly, so scale-1 pictures stay as they were
    const double s = scale;
    return [design = std::move(design), s](double x, double y) { return design(x / s, y / s); };
}
