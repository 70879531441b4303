#include "platform/a11y_windows/node_search.h"

a11y::Node* NodeAtPoint(a11y::Node& node, TPoint point)
{
    if (!node.GetStates().showing || !node.ScreenExtents().Contains(point))
        return nullptr;
    const std::vector<a11y::Node*> children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (a11y::Node* hit = NodeAtPoint(**it, point))
            return hit;
    return &node;
}

a11y::Node* FocusedNodeUnder(a11y::Node& node)
{
    if (node.GetStates().focused)
        return &node;
    for (a11y::Node* child : node.Children())
        if (a11y::Node* focused = FocusedNodeUnder(*child))
            return focused;
    return nullptr;
}
