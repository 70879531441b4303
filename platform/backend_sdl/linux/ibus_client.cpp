#include "platform/backend_sdl/linux/ibus_client.h"

#include "platform/backend_sdl/linux/ibus_text.h"

#include <dbus/dbus.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>

namespace {

constexpr const char* kService = "org.freedesktop.IBus";
constexpr const char* kPath = "/org/freedesktop/IBus";
constexpr const char* kInterface = "org.freedesktop.IBus";
constexpr const char* kContextInterface = "org.freedesktop.IBus.InputContext";
// Preedit text shown in the field, and focus events.
constexpr dbus_uint32_t kCapabilities = 1u << 0 | 1u << 3;

// The IBUS_ADDRESS line of an address file, or nullopt.
std::optional<std::string> AddressIn(const std::string& file)
{
    std::ifstream in(file);
    constexpr std::string_view kKey = "IBUS_ADDRESS=";
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(kKey) && line.size() > kKey.size())
            return line.substr(kKey.size());
    return std::nullopt;
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

struct ConnectionClose {
    void operator()(DBusConnection* connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

// Sends `call` (taken) and waits for its reply at most kCallTimeoutMs;
// null for an error or no answer.
DBusMessage* CallAndWait(DBusConnection* connection, DBusMessage* call, int timeoutMs = IbusClient::kCallTimeoutMs)
{
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(connection, call, timeoutMs, &error);
    dbus_message_unref(call);
    dbus_error_free(&error);
    return reply;
}

DBusHandlerResult HandleMessage(DBusConnection*, DBusMessage* message, void* client)
{
    static_cast<IbusClient*>(client)->Handle(message);
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace

IbusClient::IbusClient(std::optional<std::string> addressFile, std::optional<std::string> address)
    : addressFile_(std::move(addressFile)), fixedAddress_(std::move(address))
{
    if (fixedAddress_ && fixedAddress_->empty())
        fixedAddress_.reset();
    if (addressFile_ && !fixedAddress_) {
        watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // The folder: the file is written anew (or made) by each daemon.
        if (watch_ >= 0 && inotify_add_watch(watch_, Folder(*addressFile_).c_str(),
                                             IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            close(watch_);
            watch_ = -1;
        }
    }
    EnsureConnected(true);
}

IbusClient::~IbusClient()
{
    Disconnect();
    if (watch_ >= 0)
        close(watch_);
}

std::vector<int> IbusClient::Fds() const
{
    std::vector<int> fds;
    int fd = -1;
    if (connection_ && dbus_connection_get_unix_fd(connection_, &fd) && fd >= 0)
        fds.push_back(fd);
    if (watch_ >= 0)
        fds.push_back(watch_);
    return fds;
}

std::optional<std::string> IbusClient::CurrentAddress() const
{
    if (fixedAddress_)
        return fixedAddress_;
    return addressFile_ ? AddressIn(*addressFile_) : std::nullopt;
}

bool IbusClient::AddressFileChanged()
{
    if (watch_ < 0)
        return false;
    bool changed = false;
    const std::string name = BaseName(*addressFile_);
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(watch_, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name == event->name)
                changed = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

void IbusClient::Pump()
{
    const bool fileChanged = AddressFileChanged();
    if (connection_) {
        dbus_connection_read_write(connection_, 0);
        while (dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        if (!dbus_connection_get_is_connected(connection_))
            Disconnect();
    }
    // A new daemon at another address: the old one's context is gone with it.
    if (connection_ && fileChanged) {
        const auto address = CurrentAddress();
        if (address && *address != connectedAddress_)
            Disconnect();
    }
    EnsureConnected(fileChanged);
}

void IbusClient::EnsureConnected(bool now)
{
    if (connection_)
        return;
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - lastAttempt_ < kRetryMs)
        return;
    lastAttempt_ = time;
    if (const auto address = CurrentAddress())
        Connect(*address);
}

bool IbusClient::Connect(const std::string& address)
{
    std::unique_ptr<DBusConnection, ConnectionClose> connection(dbus_connection_open_private(address.c_str(), nullptr));
    if (!connection)
        return false;
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    // The bus's Hello, as dbus_bus_register sends it, but waited for no
    // longer than any other call: a daemon that took the connection may
    // not be serving yet.
    const Message welcome(CallAndWait(connection.get(), dbus_message_new_method_call("org.freedesktop.DBus",
                                                                                     "/org/freedesktop/DBus",
                                                                                     "org.freedesktop.DBus", "Hello")));
    const char* unique = nullptr;
    if (!welcome || !dbus_message_get_args(welcome.get(), nullptr, DBUS_TYPE_STRING, &unique, DBUS_TYPE_INVALID) ||
        !dbus_bus_set_unique_name(connection.get(), unique))
        return false;
    DBusMessage* create = dbus_message_new_method_call(kService, kPath, kInterface, "CreateInputContext");
    const char* name = "Cipherlet";
    dbus_message_append_args(create, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    const Message reply(CallAndWait(connection.get(), create));
    const char* path = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID))
        return false;
    context_ = path;
    connection_ = connection.release();
    connectedAddress_ = address;
    dbus_connection_add_filter(connection_, &HandleMessage, this, nullptr);
    const std::string match = "type='signal',interface='" + std::string(kContextInterface) + "',path='" + context_ + "'";
    dbus_bus_add_match(connection_, match.c_str(), nullptr);
    DBusMessage* caps =
        dbus_message_new_method_call(kService, context_.c_str(), kContextInterface, "SetCapabilities");
    dbus_uint32_t capabilities = kCapabilities;
    dbus_message_append_args(caps, DBUS_TYPE_UINT32, &capabilities, DBUS_TYPE_INVALID);
    dbus_connection_send(connection_, caps, nullptr);
    dbus_message_unref(caps);
    SendFocusAndCursor();
    dbus_connection_flush(connection_);
    return true;
}

void IbusClient::Disconnect()
{
    if (!connection_)
        return;
    dbus_connection_remove_filter(connection_, &HandleMessage, this);
    ConnectionClose{}(std::exchange(connection_, nullptr));
    context_.clear();
    connectedAddress_.clear();
    // A composition the old daemon held is gone with it.
    if (!preedit_.utf8.empty()) {
        preedit_ = {};
        events_.push_back({Event::Kind::Preedit, "", 0, 0});
    }
}

void IbusClient::Send(DBusMessage* message) const
{
    dbus_connection_send(connection_, message, nullptr);
    dbus_message_unref(message);
}

void IbusClient::SendFocusAndCursor() const
{
    if (!Connected())
        return;
    Send(dbus_message_new_method_call(kService, context_.c_str(), kContextInterface,
                                               focused_ ? "FocusIn" : "FocusOut"));
    DBusMessage* location =
        dbus_message_new_method_call(kService, context_.c_str(), kContextInterface, "SetCursorLocation");
    dbus_int32_t values[4] = {cursor_[0], cursor_[1], cursor_[2], cursor_[3]};
    dbus_message_append_args(location, DBUS_TYPE_INT32, &values[0], DBUS_TYPE_INT32, &values[1], DBUS_TYPE_INT32,
                             &values[2], DBUS_TYPE_INT32, &values[3], DBUS_TYPE_INVALID);
    Send(location);
}

bool IbusClient::ProcessKey(const IbusKey& key)
{
    EnsureConnected();
    if (!Connected() || key.keyval == 0)
        return false;
    DBusMessage* message =
        dbus_message_new_method_call(kService, context_.c_str(), kContextInterface, "ProcessKeyEvent");
    dbus_uint32_t keyval = key.keyval;
    dbus_uint32_t keycode = key.keycode;
    dbus_uint32_t state = key.state;
    dbus_message_append_args(message, DBUS_TYPE_UINT32, &keyval, DBUS_TYPE_UINT32, &keycode, DBUS_TYPE_UINT32, &state,
                             DBUS_TYPE_INVALID);
    const Message reply(CallAndWait(connection_, message, kKeyTimeoutMs));
    dbus_bool_t taken = FALSE;
    if (!reply || !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_BOOLEAN, &taken, DBUS_TYPE_INVALID))
        taken = FALSE;
    // The signals the key caused (a commit, the new composition) came
    // before the answer and wait in the connection's queue.
    Pump();
    return taken == TRUE;
}

void IbusClient::SetFocus(bool focused)
{
    if (focused == focused_)
        return;
    focused_ = focused;
    if (focused)
        EnsureConnected(true);
    if (Connected()) {
        Send(dbus_message_new_method_call(kService, context_.c_str(), kContextInterface,
                                                   focused ? "FocusIn" : "FocusOut"));
        dbus_connection_flush(connection_);
    }
}

void IbusClient::SetCursorLocation(int x, int y, int width, int height)
{
    const int location[4] = {x, y, width, height};
    if (std::equal(location, location + 4, cursor_))
        return;
    std::copy(location, location + 4, cursor_);
    if (Connected()) {
        SendFocusAndCursor();
        dbus_connection_flush(connection_);
    }
}

std::vector<IbusClient::Event> IbusClient::TakeEvents()
{
    return std::exchange(events_, {});
}

void IbusClient::Handle(DBusMessage* message)
{
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL ||
        !dbus_message_has_interface(message, kContextInterface) || !dbus_message_has_path(message, context_.c_str()))
        return;
    DBusMessageIter args;
    const bool hasArgs = dbus_message_iter_init(message, &args);
    if (dbus_message_has_member(message, "CommitText") && hasArgs) {
        if (const auto text = IbusTextOf(&args)) {
            preedit_ = {};
            events_.push_back({Event::Kind::Commit, text->utf8, 0, -1});
        }
    } else if ((dbus_message_has_member(message, "UpdatePreeditText") ||
                dbus_message_has_member(message, "UpdatePreeditTextWithMode")) &&
               hasArgs) {
        const auto text = IbusTextOf(&args);
        dbus_uint32_t cursor = 0;
        dbus_bool_t visible = TRUE;
        if (dbus_message_iter_next(&args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_UINT32)
            dbus_message_iter_get_basic(&args, &cursor);
        if (dbus_message_iter_next(&args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_BOOLEAN)
            dbus_message_iter_get_basic(&args, &visible);
        if (text) {
            // As SDL reports it: from the highlighted clause where there is
            // one, else from the cursor.
            preedit_ = {Event::Kind::Preedit, text->utf8, static_cast<int>(cursor), -1};
            if (text->highlight) {
                preedit_.cursor = static_cast<int>(text->highlight->first);
                preedit_.length = static_cast<int>(text->highlight->second - text->highlight->first);
            }
            events_.push_back(visible ? preedit_ : Event{Event::Kind::Preedit, "", 0, 0});
        }
    } else if (dbus_message_has_member(message, "HidePreeditText")) {
        events_.push_back({Event::Kind::Preedit, "", 0, 0});
    } else if (dbus_message_has_member(message, "ShowPreeditText")) {
        if (!preedit_.utf8.empty())
            events_.push_back(preedit_);
    }
}
