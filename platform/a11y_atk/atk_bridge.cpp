// The ATK bridge module: AtkObjects over the framework's nodes, the
// application's root given to ATK through AtkUtil's class (as programs that
// embed atk-bridge without a toolkit do), atk-bridge started on GLib's
// default main context, and that context run from the program's own event
// wait (WaitSource). Built as a module of its own and loaded only when an
// assistive technology listens, so the program never links ATK or GLib.
#define ATK_DISABLE_DEPRECATION_WARNINGS
#include "platform/a11y_atk/atk_module.h"
#include "platform/a11y_atk/atk_node_object.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <glib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class AtkBridge;

// AtkUtil's class functions take no data: the one bridge of the process,
// while it runs.
AtkBridge* running = nullptr;

// Global event listeners as ATK names them ("Gtk:AtkObject:state-change",
// "Atk:AtkWindow:activate"): emission hooks on the type's signal.
struct Hook {
    guint signal;
    gulong hook;
};
std::map<guint, Hook>* hooks = nullptr;
guint nextListener = 1;

void ListeningStarted();

// atk-bridge adds its listeners once it knows an assistive technology that
// listens, which is some turns of the bus after it started.
guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType)
{
    if (hooks->empty())
        ListeningStarted();
    gchar** parts = g_strsplit(eventType, ":", 3);
    guint id = 0;
    if (g_strv_length(parts) == 3) {
        const GType type = g_type_from_name(parts[1]);
        const guint signal = type ? g_signal_lookup(parts[2], type) : 0;
        if (signal) {
            const gulong hook = g_signal_add_emission_hook(signal, 0, listener, g_strdup(eventType), g_free);
            id = nextListener++;
            (*hooks)[id] = {signal, hook};
        }
    }
    g_strfreev(parts);
    return id;
}

void RemoveGlobalEventListener(guint id)
{
    if (const auto it = hooks->find(id); it != hooks->end()) {
        g_signal_remove_emission_hook(it->second.signal, it->second.hook);
        hooks->erase(it);
    }
}

AtkObject* GetRoot();

const gchar* ToolkitName()
{
    return "Cipherlet";
}

const gchar* ToolkitVersion()
{
    return "1";
}

class AtkBridge : public a11y::LoadedBridge, private AtkObjectDirectory {
public:
    explicit AtkBridge(a11y::Node& root) : root_(root), context_(g_main_context_default())
    {
        owner_ = g_main_context_acquire(context_);
    }

    ~AtkBridge() override
    {
        if (announceSource_)
            g_source_remove(announceSource_);
        atk_bridge_adaptor_cleanup();
        for (auto& [node, object] : objects_) {
            ForgetNode(object);
            g_object_unref(object);
        }
        if (owner_)
            g_main_context_release(context_);
        running = nullptr;
    }

    AtkBridge(const AtkBridge&) = delete;
    AtkBridge& operator=(const AtkBridge&) = delete;

    bool Start()
    {
        running = this;
        // The interface types are made before atk-bridge looks them up.
        g_type_ensure(ATK_TYPE_TEXT);
        g_type_ensure(ATK_TYPE_WINDOW);
        g_type_ensure(ATK_TYPE_COMPONENT);
        AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
        util->get_root = GetRoot;
        util->get_toolkit_name = ToolkitName;
        util->get_toolkit_version = ToolkitVersion;
        util->add_global_event_listener = AddGlobalEventListener;
        util->remove_global_event_listener = RemoveGlobalEventListener;
        if (!hooks)
            hooks = new std::map<guint, Hook>;
        return atk_bridge_adaptor_init(nullptr, nullptr) == 0;
    }

    AtkObject* Root() { return ObjectOf(&root_); }

    // Events emitted before atk-bridge listens reach no one: a window that
    // was already active when the bridge started (or when a new screen
    // reader came) is told as if it had just become active, once all of
    // atk-bridge's listeners are in (an idle turn later).
    void ScheduleAnnouncement()
    {
        if (announceSource_)
            return;
        announceSource_ = g_idle_add(
            [](gpointer self) -> gboolean {
                auto* bridge = static_cast<AtkBridge*>(self);
                bridge->announceSource_ = 0;
                bridge->AnnounceActiveWindow();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    AtkObject* ObjectOf(a11y::Node* node) override
    {
        if (!node)
            return nullptr;
        if (const auto it = objects_.find(node); it != objects_.end())
            return it->second;
        return objects_[node] = NewNodeObject(*node, *this);
    }

    // ---- a11y::Bridge
    void FocusChanged(a11y::Node& node, bool focused) override
    {
        AtkObject* object = ObjectOf(&node);
        atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
        if (focused)
            atk_focus_tracker_notify(object);
    }

    void WindowActivated(a11y::Node& frame, bool active) override
    {
        AtkObject* object = ObjectOf(&frame);
        g_signal_emit_by_name(object, active ? "activate" : "deactivate");
        atk_object_notify_state_change(object, ATK_STATE_ACTIVE, active);
    }

    void TextInserted(a11y::Node& node, int position, int length, const std::string& utf8) override
    {
        g_signal_emit_by_name(ObjectOf(&node), "text-insert::system", position, length, utf8.c_str());
    }

    void TextDeleted(a11y::Node& node, int position, int length, const std::string& utf8) override
    {
        g_signal_emit_by_name(ObjectOf(&node), "text-remove::system", position, length, utf8.c_str());
    }

    void CaretMoved(a11y::Node& node, int position) override
    {
        g_signal_emit_by_name(ObjectOf(&node), "text-caret-moved", position);
    }

    void VisibilityChanged(a11y::Node& node, bool visible) override
    {
        AtkObject* object = ObjectOf(&node);
        atk_object_notify_state_change(object, ATK_STATE_VISIBLE, visible);
        atk_object_notify_state_change(object, ATK_STATE_SHOWING, visible);
        a11y::Node* parent = node.Parent();
        if (!parent)
            return;
        const std::vector<a11y::Node*> siblings = parent->Children();
        const auto it = std::find(siblings.begin(), siblings.end(), &node);
        const gint index = it == siblings.end() ? -1 : static_cast<gint>(it - siblings.begin());
        g_signal_emit_by_name(ObjectOf(parent), visible ? "children-changed::add" : "children-changed::remove", index,
                              object);
    }

    void NodeRemoved(a11y::Node& node) override
    {
        const auto it = objects_.find(&node);
        if (it == objects_.end())
            return;
        ForgetNode(it->second);
        g_object_unref(it->second);
        objects_.erase(it);
    }

    // ---- WaitSource: GLib's default context, one iteration per wait
    void Prepare(std::vector<Watch>& watches, std::optional<std::chrono::steady_clock::time_point>& deadline) override
    {
        g_main_context_prepare(context_, &priority_);
        gint timeout = -1;
        gint count = 0;
        while ((count = g_main_context_query(context_, priority_, &timeout, fds_.data(),
                                             static_cast<gint>(fds_.size()))) > static_cast<gint>(fds_.size()))
            fds_.resize(static_cast<std::size_t>(count));
        fds_.resize(static_cast<std::size_t>(count));
        first_ = watches.size();
        for (const GPollFD& fd : fds_)
            watches.push_back({fd.fd, static_cast<short>(fd.events), 0});
        if (timeout >= 0) {
            const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
            if (!deadline || due < *deadline)
                deadline = due;
        }
    }

    void Dispatch(const std::vector<Watch>& watches) override
    {
        for (std::size_t i = 0; i < fds_.size() && first_ + i < watches.size(); ++i)
            fds_[i].revents = static_cast<gushort>(watches[first_ + i].revents);
        if (g_main_context_check(context_, priority_, fds_.data(), static_cast<gint>(fds_.size())))
            g_main_context_dispatch(context_);
    }

private:
    static a11y::Node* FocusedIn(a11y::Node& node)
    {
        for (a11y::Node* child : node.Children()) {
            if (child->GetStates().focused)
                return child;
            if (a11y::Node* focused = FocusedIn(*child))
                return focused;
        }
        return nullptr;
    }

    void AnnounceActiveWindow()
    {
        for (a11y::Node* frame : root_.Children()) {
            if (!frame->GetStates().active)
                continue;
            WindowActivated(*frame, true);
            if (a11y::Node* focused = FocusedIn(*frame))
                FocusChanged(*focused, true);
        }
    }

    a11y::Node& root_;
    GMainContext* context_;
    bool owner_ = false;
    gint priority_ = 0;
    std::vector<GPollFD> fds_;
    std::size_t first_ = 0;
    std::map<a11y::Node*, AtkObject*> objects_;  // one reference each
    guint announceSource_ = 0;
};

AtkObject* GetRoot()
{
    return running ? running->Root() : nullptr;
}

void ListeningStarted()
{
    if (running)
        running->ScheduleAnnouncement();
}

} // namespace

extern "C" __attribute__((visibility("default"))) a11y::LoadedBridge* cipherlet_start_atk_bridge(a11y::Node& root)
{
    if (running)
        return nullptr;
    auto bridge = std::make_unique<AtkBridge>(root);
    if (!bridge->Start())
        return nullptr;
    return bridge.release();
}
