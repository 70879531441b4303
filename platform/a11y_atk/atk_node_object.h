// The AtkObject of one a11y::Node. Three types share one implementation:
// the plain one (Component, Action), one with Text and EditableText for
// nodes that hold text, and one with Window for frames, so each object
// offers exactly the interfaces its node fills.
#pragma once

#include "platform/accessibility/accessible_node.h"

#include <atk/atk.h>

#include <string>

// Finds the object of another node (for parents, children and relations).
class AtkObjectDirectory {
public:
    // Borrowed; null for a null node.
    virtual AtkObject* ObjectOf(a11y::Node* node) = 0;

protected:
    ~AtkObjectDirectory() = default;
};

// A new object (one reference, the caller's) for `node`.
AtkObject* NewNodeObject(a11y::Node& node, AtkObjectDirectory& directory);
// The node is gone: the object answers nothing more and says it is defunct.
void ForgetNode(AtkObject* object);
