// Where SDL talks to the input method on Linux (X11 and Wayland sessions
// alike), so that the event wait can watch it.
//
// SDL reaches IBus and Fcitx over D-Bus, not over the X connection: a
// commit or a composition change that the input method sends on its own
// (a candidate picked with the mouse in the candidate window, an engine
// that answers late) arrives on a D-Bus socket, and SDL reads it only when
// it is pumped. A wait on the X connection alone would leave it unread
// until the next display event or timer. SDL keeps its D-Bus connections to
// itself, so the sockets are found among the process's descriptors by the
// address of their peer: IBus's own bus (IBUS_ADDRESS, or the address file
// IBus writes for the display, which SDL reads too) and the session bus
// (IBus's portal and Fcitx are reached through it).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An environment variable's value, or nullopt.
using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

// The socket names of the Unix transports in a D-Bus address list
// ("unix:path=/run/bus,guid=..;tcp:.."): a path as it is, an abstract name
// with a leading NUL byte, %-escapes decoded. Other transports are left out.
std::vector<std::string> UnixSocketNamesOf(std::string_view dbusAddresses);

// The file IBus writes its address into for the display in DISPLAY:
// <config>/ibus/bus/<machine id>-<host or "unix">-<display number>.
std::optional<std::string> IbusAddressFile(const EnvironmentLookup& environment, std::string_view machineId);

// The socket names SDL may reach an input method at, from the environment
// and IBus's address file for this machine.
std::vector<std::string> InputMethodSocketNames(const EnvironmentLookup& environment, std::string_view machineId);

// This process's connected Unix sockets whose peer is bound to one of
// `names` (each descriptor once).
std::vector<int> SocketsConnectedTo(const std::vector<std::string>& names);

// This machine's id as libdbus reads it; empty when there is none.
std::string DbusMachineId();
// The process's own environment, as an EnvironmentLookup.
std::optional<std::string> ProcessEnvironment(const char* name);

// The two together, for the process's own environment and machine.
std::vector<int> InputMethodSockets();
