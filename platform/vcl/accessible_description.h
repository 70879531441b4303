// What a control tells assistive technologies about itself
// (TControl::DescribeAccessible): its role, name and what it can do. The framework
// adds what every control has (bounds, visibility, enabled, focus); a new
// control class declares only this.
#pragma once

#include "platform/accessibility/accessible_node.h"
#include "platform/text/ansi_string.h"

#include <optional>
#include <string>
#include <vector>

struct AccessibleDescription {
    // None: the control is not shown to assistive technologies (a picture
    // that only decorates).
    std::optional<a11y::Role> role;
    AnsiString name;
    bool focusable = false;
    bool editable = false;
    bool singleLine = false;
    // Action names, in the order DoAccessibleAction takes their index.
    std::vector<std::string> actions;
};
