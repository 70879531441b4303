// Searches of the node tree both bridges answer from.
#pragma once

#include "platform/accessibility/accessible_node.h"

// The deepest showing node under `node` (or `node` itself) at the screen
// point, the last child first as it is drawn on top; null when the point is
// outside `node`.
a11y::Node* NodeAtPoint(a11y::Node& node, TPoint point);

// The focused node under `node` (or `node` itself), or null.
a11y::Node* FocusedNodeUnder(a11y::Node& node);
