// An input context of the IBus daemon, as GTK's IBus module keeps one: on
// the daemon's own bus (the address IBus writes for the display, or
// IBUS_ADDRESS), made anew whenever the daemon goes and another comes (an
// `ibus restart`, a daemon killed and started again), which a watch on
// the address file tells. Nothing blocks for long: each call to the daemon
// waits at most kCallTimeoutMs (a key's answer kKeyTimeoutMs), and a daemon
// that cannot be reached is tried again at most every kRetryMs, or when its
// address file changes.
#pragma once

#include "platform/backend_sdl/linux/ibus_keys.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct DBusConnection;
struct DBusMessage;

class IbusClient {
public:
    static constexpr int kCallTimeoutMs = 1000;
    // Whether the engine took a key decides whether the program types it
    // too: a key whose answer is given up on while the engine still handles
    // it (an engine loading its dictionaries on a busy machine takes over a
    // second) shows twice, raw and in the composition. A daemon that ended
    // answers at once (its socket closes); only a hung one is waited for.
    static constexpr int kKeyTimeoutMs = 15000;
    static constexpr std::chrono::milliseconds kRetryMs{500};

    // `addressFile`: where the daemon writes its address (nullopt: none
    // known); `address`: IBUS_ADDRESS, which, when set, is used instead.
    IbusClient(std::optional<std::string> addressFile, std::optional<std::string> address);
    ~IbusClient();
    IbusClient(const IbusClient&) = delete;
    IbusClient& operator=(const IbusClient&) = delete;

    // What the input method sent, in order.
    struct Event {
        enum class Kind { Commit, Preedit } kind = Kind::Preedit;
        std::string utf8;
        // For a preedit, as SDL's composition events tell it: where the
        // highlighted clause starts and its length, or the cursor and -1
        // without one (characters).
        int cursor = 0;
        int length = -1;
    };

    // The descriptors to wait on: the daemon's connection and the address
    // file's watch.
    std::vector<int> Fds() const;
    // Reads what arrived, without waiting; connects anew when the daemon
    // went away or a new one wrote its address.
    void Pump();
    // Whether the input method took the key; what it sends for it is in
    // TakeEvents afterwards.
    bool ProcessKey(const IbusKey& key);
    // A window that takes text has the keyboard focus, or no longer.
    void SetFocus(bool focused);
    // Where the caret is, in screen pixels, for the candidate window.
    void SetCursorLocation(int x, int y, int width, int height);
    std::vector<Event> TakeEvents();
    bool Connected() const { return connection_ != nullptr && !context_.empty(); }
    // A message from the daemon (the connection's filter calls it).
    void Handle(DBusMessage* message);

private:
    std::optional<std::string> CurrentAddress() const;
    // Connects when not connected, at most every kRetryMs unless `now`.
    void EnsureConnected(bool now = false);
    bool Connect(const std::string& address);
    void Disconnect();
    // Reads the address file's watch; true when the file changed.
    bool AddressFileChanged();
    void Send(DBusMessage* message) const;
    void SendFocusAndCursor() const;

    std::optional<std::string> addressFile_;
    std::optional<std::string> fixedAddress_;
    int watch_ = -1;  // inotify on the address file's folder
    DBusConnection* connection_ = nullptr;
    std::string connectedAddress_;
    std::string context_;  // the input context's object path
    std::chrono::steady_clock::time_point lastAttempt_{};
    bool focused_ = false;
    int cursor_[4] = {0, 0, 0, 0};
    Event preedit_;  // the composition shown last
    std::vector<Event> events_;
};
