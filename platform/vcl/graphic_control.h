// TGraphicControl: a windowless control painted by its parent, beneath the
// parent's windowed children.
#pragma once

#include "platform/vcl/control.h"

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};
