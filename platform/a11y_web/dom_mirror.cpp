#include "platform/a11y_web/dom_mirror.h"

#include "platform/a11y_tree/accessibility_tree.h"
#include "platform/vcl/application.h"

#include <string>

extern "C" {
// role: a11y::Role; flags: DomMirror's kState* bits; positions in device
// pixels of the page, `ratio` device pixels per CSS pixel.
void web_a11y_sync(int id, int parentId, int role, const char* name, const char* value, int left, int top,
                   int width, int height, int flags);
void web_a11y_remove(int id);
// The next action a reader took: fields[0] its kind (1 an action of the
// node, 2 focus, 3 a new value, in `text`), fields[1] the node, fields[2]
// the action's index; 0 when there is none, else the text's bytes + 1.
int web_a11y_next_action(int* fields, char* text, int capacity);
void web_a11y_action_text(char* text, int capacity);
}

namespace {

enum : int {
    kStateEnabled = 1,
    kStateShowing = 2,
    kStateFocusable = 4,
    kStateFocused = 8,
    kStateEditable = 16,
    kStateActive = 32,
};

int Flags(const a11y::States& s)
{
    return (s.enabled ? kStateEnabled : 0) | (s.showing ? kStateShowing : 0) | (s.focusable ? kStateFocusable : 0) |
           (s.focused ? kStateFocused : 0) | (s.editable ? kStateEditable : 0) | (s.active ? kStateActive : 0);
}

}  // namespace

DomMirror::DomMirror(TApplication& app) : app_(app)
{
    AccessibilityTree& tree = StartAccessibility(app_);
    root_ = &tree.Root();
    tree.SetBridge(this);
    app_.GetBackend().SetWaitSource(this);
    Sync();
}

DomMirror::~DomMirror()
{
    app_.GetBackend().SetWaitSource(nullptr);
    StartAccessibility(app_).SetBridge(nullptr);
}

int DomMirror::IdOf(a11y::Node& node)
{
    const auto [it, added] = ids_.try_emplace(&node, nextId_);
    if (added)
        ++nextId_;
    return it->second;
}

a11y::Node* DomMirror::NodeById(int id) const
{
    for (const auto& [node, known] : ids_)
        if (known == id)
            return node;
    return nullptr;
}

void DomMirror::FocusChanged(a11y::Node&, bool) { dirty_ = true; }
void DomMirror::WindowActivated(a11y::Node&, bool) { dirty_ = true; }
void DomMirror::TextInserted(a11y::Node&, int, int, const std::string&) { dirty_ = true; }
void DomMirror::TextDeleted(a11y::Node&, int, int, const std::string&) { dirty_ = true; }
void DomMirror::CaretMoved(a11y::Node&, int) {}
void DomMirror::VisibilityChanged(a11y::Node&, bool) { dirty_ = true; }

void DomMirror::NodeRemoved(a11y::Node& node)
{
    const auto it = ids_.find(&node);
    if (it == ids_.end())
        return;
    web_a11y_remove(it->second);
    ids_.erase(it);
    dirty_ = true;
}

void DomMirror::Prepare(std::vector<Watch>&, std::optional<std::chrono::steady_clock::time_point>&) {}

void DomMirror::Dispatch(const std::vector<Watch>&)
{
    RunActions();
    // A window the program moved (a drag by its caption) moves its
    // elements with it.
    std::vector<TRect> frames;
    for (a11y::Node* frame : root_->Children())
        frames.push_back(frame->ScreenExtents());
    if (frames != frames_)
        dirty_ = true;
    if (dirty_)
        Sync();
}

void DomMirror::Sync()
{
    dirty_ = false;
    frames_.clear();
    for (a11y::Node* frame : root_->Children()) {
        frames_.push_back(frame->ScreenExtents());
        SyncNode(*frame, 0);
    }
}

void DomMirror::SyncNode(a11y::Node& node, int parentId)
{
    const int id = IdOf(node);
    const TRect r = node.ScreenExtents();
    const std::string value = node.HasText() ? node.Text().utf8 : std::string();
    web_a11y_sync(id, parentId, static_cast<int>(node.GetRole()), node.Name().c_str(), value.c_str(), r.Left, r.Top,
                  r.Width(), r.Height(), Flags(node.GetStates()));
    for (a11y::Node* child : node.Children())
        SyncNode(*child, id);
}

void DomMirror::RunActions()
{
    int fields[3];
    char buffer[256];
    for (;;) {
        const int needed = web_a11y_next_action(fields, buffer, sizeof buffer);
        if (needed == 0)
            return;
        std::string text;
        if (needed <= static_cast<int>(sizeof buffer)) {
            text.assign(buffer, static_cast<std::size_t>(needed - 1));
        } else {
            text.assign(static_cast<std::size_t>(needed), '\0');
            web_a11y_action_text(text.data(), needed);
            text.resize(static_cast<std::size_t>(needed - 1));
        }
        a11y::Node* node = NodeById(fields[1]);
        if (!node)
            continue;
        switch (fields[0]) {
        case 1:
            node->DoAction(fields[2]);
            break;
        case 2:
            node->GrabFocus();
            break;
        case 3:
            if (node->HasText())
                node->EditText(a11y::TextEdit::Replace, 0, node->Text().characters, text);
            break;
        default:
            break;
        }
        dirty_ = true;
    }
}
