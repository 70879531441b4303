#include "platform/a11y_windows/msaa_bridge.h"

#include "platform/a11y_windows/msaa_object.h"

MsaaBridge::~MsaaBridge()
{
    for (auto& [node, object] : objects_) {
        object->Disconnect();
        object->Release();
    }
}

MsaaObject& MsaaBridge::ClientObject(a11y::Node& frame, HWND window)
{
    windows_[&frame] = window;
    return ObjectOf(frame);
}

MsaaObject& MsaaBridge::ObjectOf(a11y::Node& node)
{
    auto [it, made] = objects_.try_emplace(&node, nullptr);
    if (made)
        it->second = new MsaaObject(*this, node);
    return *it->second;
}

long MsaaBridge::IdOf(a11y::Node& node)
{
    if (windows_.count(&node))
        return CHILDID_SELF;
    auto [it, made] = ids_.try_emplace(&node, 0);
    if (made) {
        it->second = -++lastId_;
        nodes_[it->second] = &node;
    }
    return it->second;
}

a11y::Node* MsaaBridge::NodeOf(long id) const
{
    const auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second;
}

HWND MsaaBridge::WindowOf(a11y::Node& node) const
{
    for (a11y::Node* n = &node; n; n = n->Parent())
        if (const auto it = windows_.find(n); it != windows_.end())
            return it->second;
    return nullptr;
}

void MsaaBridge::Notify(DWORD event, a11y::Node& node)
{
    // Windows no client asked for have no listener that could resolve the
    // id: nothing to say.
    if (const HWND window = WindowOf(node))
        NotifyWinEvent(event, window, OBJID_CLIENT, IdOf(node));
}

void MsaaBridge::FocusChanged(a11y::Node& node, bool focused)
{
    if (focused)
        Notify(EVENT_OBJECT_FOCUS, node);
}

void MsaaBridge::WindowActivated(a11y::Node&, bool) {}

void MsaaBridge::TextInserted(a11y::Node& node, int, int, const std::string&)
{
    Notify(EVENT_OBJECT_VALUECHANGE, node);
}

void MsaaBridge::TextDeleted(a11y::Node& node, int, int, const std::string&)
{
    Notify(EVENT_OBJECT_VALUECHANGE, node);
}

void MsaaBridge::CaretMoved(a11y::Node&, int) {}

void MsaaBridge::VisibilityChanged(a11y::Node& node, bool visible)
{
    Notify(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, node);
    if (a11y::Node* parent = node.Parent())
        Notify(EVENT_OBJECT_REORDER, *parent);
}

void MsaaBridge::NodeRemoved(a11y::Node& node)
{
    Notify(EVENT_OBJECT_DESTROY, node);
    if (const auto it = objects_.find(&node); it != objects_.end()) {
        it->second->Disconnect();
        it->second->Release();
        objects_.erase(it);
    }
    if (const auto it = ids_.find(&node); it != ids_.end()) {
        nodes_.erase(it->second);
        ids_.erase(it);
    }
    windows_.erase(&node);
}
