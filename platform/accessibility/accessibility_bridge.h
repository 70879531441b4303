// What a bridge to the system's assistive technologies hears from the
// framework: the seam an ATK bridge fills on Linux and a UI Automation
// bridge may fill on Windows. Node pointers stay valid until NodeRemoved.
#pragma once

#include "platform/accessibility/accessible_node.h"

#include <string>

namespace a11y {

class Bridge {
public:
    virtual ~Bridge() = default;

    virtual void FocusChanged(Node& node, bool focused) = 0;
    virtual void WindowActivated(Node& frame, bool active) = 0;
    // Text of `node` changed at character `position`: `utf8` (of `length`
    // characters) went in or out.
    virtual void TextInserted(Node& node, int position, int length, const std::string& utf8) = 0;
    virtual void TextDeleted(Node& node, int position, int length, const std::string& utf8) = 0;
    virtual void CaretMoved(Node& node, int position) = 0;
    // Shown or hidden: it comes into its parent's children or leaves them.
    virtual void VisibilityChanged(Node& node, bool visible) = 0;
    virtual void NodeRemoved(Node& node) = 0;
};

} // namespace a11y
