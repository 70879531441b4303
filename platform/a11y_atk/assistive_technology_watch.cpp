#include "platform/a11y_atk/assistive_technology_watch.h"

#include "platform/a11y_atk/atk_module.h"
#include "platform/a11y_tree/accessibility_tree.h"
#include "platform/vcl/application.h"
#include "platform/vcl/one_shot_timer.h"

#include <dbus/dbus.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kA11yBusName = "org.a11y.Bus";
constexpr const char* kA11yBusPath = "/org/a11y/bus";
constexpr const char* kStatusInterface = "org.a11y.Status";

// The session bus's address, if there is one to reach without starting
// anything (libdbus would otherwise try to launch a bus).
std::string SessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        std::error_code error;
        if (std::filesystem::exists(socket, error))
            return "unix:path=" + socket;
    }
    return {};
}

// A boolean read from a variant inside `iter`.
bool ReadVariantBool(DBusMessageIter* iter, bool& value)
{
    if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_VARIANT)
        return false;
    DBusMessageIter inner;
    dbus_message_iter_recurse(iter, &inner);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_BOOLEAN)
        return false;
    dbus_bool_t b = FALSE;
    dbus_message_iter_get_basic(&inner, &b);
    value = b;
    return true;
}

} // namespace

class AssistiveTechnologyWatch::Impl : private WaitSource {
public:
    Impl(TApplication& app, std::string modulePath) : app_(app), modulePath_(std::move(modulePath))
    {
        // After the first frame: the loop's first turn runs due timers once
        // the main form has been shown and painted.
        connectTimer_.Start(app_, std::chrono::milliseconds(0), [this] { Connect(); });
    }

    ~Impl()
    {
        if (bridge_) {
            StartAccessibility(app_).SetBridge(nullptr);
            bridge_.reset();
        }
        if (watching_)
            app_.GetBackend().SetWaitSource(nullptr);
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
        // The module stays loaded: atk-bridge and GLib cannot be unloaded.
    }

private:
    void Connect()
    {
        const std::string address = SessionBusAddress();
        if (address.empty())
            return;
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (!connection_ || !dbus_bus_register(connection_, &error)) {
            dbus_error_free(&error);
            if (connection_) {
                dbus_connection_close(connection_);
                dbus_connection_unref(connection_);
                connection_ = nullptr;
            }
            return;
        }
        dbus_connection_set_exit_on_disconnect(connection_, FALSE);
        if (!app_.GetBackend().SetWaitSource(this))
            return;
        watching_ = true;
        dbus_connection_add_filter(connection_, &Impl::Filter, this, nullptr);
        // Without an error to fill, these do not wait for the bus's reply.
        dbus_bus_add_match(connection_,
                           "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                           "member='NameOwnerChanged',arg0='org.a11y.Bus'",
                           nullptr);
        dbus_bus_add_match(connection_,
                           "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                           "path='/org/a11y/bus',arg0='org.a11y.Status'",
                           nullptr);
        AskSwitches();
    }

    // Asks the launcher, if it runs (it is not started for this), for both
    // switches: IsEnabled, and ScreenReaderEnabled, which a desktop's
    // screen-reader setting turns on.
    void AskSwitches()
    {
        DBusMessage* get =
            dbus_message_new_method_call(kA11yBusName, kA11yBusPath, "org.freedesktop.DBus.Properties", "GetAll");
        const char* interface = kStatusInterface;
        dbus_message_append_args(get, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
        dbus_message_set_auto_start(get, FALSE);
        DBusPendingCall* pending = nullptr;
        if (dbus_connection_send_with_reply(connection_, get, &pending, DBUS_TIMEOUT_USE_DEFAULT) && pending) {
            dbus_pending_call_set_notify(pending, &Impl::SwitchesReply, this, nullptr);
            dbus_pending_call_unref(pending);
        }
        dbus_message_unref(get);
        dbus_connection_flush(connection_);
    }

    static void SwitchesReply(DBusPendingCall* pending, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        DBusMessage* reply = dbus_pending_call_steal_reply(pending);
        if (!reply)
            return;
        DBusMessageIter iter;
        if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_iter_init(reply, &iter))
            self->ReadSwitches(&iter);
        dbus_message_unref(reply);
    }

    static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        if (dbus_message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")) {
            const char* name = nullptr;
            const char* before = nullptr;
            const char* after = nullptr;
            if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                                      DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID) &&
                std::string_view(name) == kA11yBusName && *after)
                self->AskSwitches();
        } else if (dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged")) {
            self->ReadChangedProperties(message);
        }
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }

    void ReadChangedProperties(DBusMessage* message)
    {
        DBusMessageIter iter;
        if (!dbus_message_iter_init(message, &iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING)
            return;
        const char* interface = nullptr;
        dbus_message_iter_get_basic(&iter, &interface);
        if (std::string_view(interface) == kStatusInterface && dbus_message_iter_next(&iter))
            ReadSwitches(&iter);
    }

    // An a{sv} of org.a11y.Status's properties: either switch on loads
    // the bridge.
    void ReadSwitches(DBusMessageIter* iter)
    {
        if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_ARRAY)
            return;
        DBusMessageIter entries;
        for (dbus_message_iter_recurse(iter, &entries); dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
             dbus_message_iter_next(&entries)) {
            DBusMessageIter entry;
            dbus_message_iter_recurse(&entries, &entry);
            if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
                continue;
            const char* key = nullptr;
            dbus_message_iter_get_basic(&entry, &key);
            bool enabled = false;
            const std::string_view name(key);
            if ((name == "IsEnabled" || name == "ScreenReaderEnabled") && dbus_message_iter_next(&entry) &&
                ReadVariantBool(&entry, enabled) && enabled)
                LoadSoon();
        }
    }

    // From the event loop's timers, not inside the bus's dispatch.
    void LoadSoon()
    {
        if (bridge_ || loadTimer_.Pending() || failed_)
            return;
        loadTimer_.Start(app_, std::chrono::milliseconds(0), [this] { Load(); });
    }

    void Load()
    {
        void* module = dlopen(modulePath_.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto start = module ? reinterpret_cast<a11y::StartBridgeFunction>(dlsym(module, a11y::kStartBridgeSymbol))
                            : nullptr;
        if (!start) {
            std::fprintf(stderr, "cipherlet: no accessibility for screen readers: %s\n", dlerror());
            failed_ = true;
            return;
        }
        AccessibilityTree& tree = StartAccessibility(app_);
        bridge_.reset(start(tree.Root()));
        if (!bridge_) {
            std::fprintf(stderr, "cipherlet: no accessibility for screen readers: the bridge did not start\n");
            failed_ = true;
            return;
        }
        tree.SetBridge(bridge_.get());
    }

    // ---- WaitSource: the session bus's socket, then the bridge's loop
    void Prepare(std::vector<Watch>& watches, std::optional<std::chrono::steady_clock::time_point>& deadline) override
    {
        int fd = -1;
        if (connection_ && dbus_connection_get_unix_fd(connection_, &fd))
            watches.push_back({fd, POLLIN, 0});
        busWatch_ = fd >= 0;
        if (bridge_)
            bridge_->Prepare(watches, deadline);
    }

    void Dispatch(const std::vector<Watch>& watches) override
    {
        if (busWatch_ && !watches.empty() && watches.front().revents != 0) {
            dbus_connection_read_write(connection_, 0);
            while (dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
            }
        }
        if (bridge_)
            bridge_->Dispatch(watches);
    }

    TApplication& app_;
    std::string modulePath_;
    DBusConnection* connection_ = nullptr;
    bool watching_ = false;
    bool busWatch_ = false;
    bool failed_ = false;
    std::unique_ptr<a11y::LoadedBridge> bridge_;  // its module stays loaded
    OneShotTimer connectTimer_;
    OneShotTimer loadTimer_;
};

AssistiveTechnologyWatch::AssistiveTechnologyWatch(TApplication& app, std::string modulePath)
    : impl_(std::make_unique<Impl>(app, std::move(modulePath)))
{
}

AssistiveTechnologyWatch::~AssistiveTechnologyWatch() = default;

std::string AssistiveTechnologyWatch::DefaultModulePath()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return a11y::kModuleFileName;
    const std::filesystem::path beside = exe.parent_path() / a11y::kModuleFileName;
    if (std::filesystem::exists(beside, error))
        return beside;
    return exe.parent_path().parent_path() / "lib" / "cipherlet" / "modules" / a11y::kModuleFileName;
}
