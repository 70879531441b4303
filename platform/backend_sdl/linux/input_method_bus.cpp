#include "platform/backend_sdl/linux/input_method_bus.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() && HexValue(value[i + 1]) >= 0 && HexValue(value[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(value[i + 1]) * 16 + HexValue(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::string FirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The name a connected Unix socket's peer is bound to, if it is one.
std::optional<std::string> PeerName(int fd)
{
    sockaddr_un address{};
    socklen_t length = sizeof address;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sun_family != AF_UNIX)
        return std::nullopt;
    const std::size_t offset = offsetof(sockaddr_un, sun_path);
    if (length <= offset)
        return std::nullopt;  // an unnamed peer (a socket pair)
    std::string name(address.sun_path, length - offset);
    if (name[0] != '\0') {
        name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    } else {
        // An abstract name padded out with NUL bytes to the field's size.
        while (name.size() > 1 && name.back() == '\0')
            name.pop_back();
    }
    return name;
}

} // namespace

std::vector<std::string> UnixSocketNamesOf(std::string_view dbusAddresses)
{
    std::vector<std::string> names;
    for (std::string_view entry : Split(dbusAddresses, ';')) {
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos || entry.substr(0, colon) != "unix")
            continue;
        for (std::string_view pair : Split(entry.substr(colon + 1), ',')) {
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos)
                continue;
            const std::string_view key = pair.substr(0, equals);
            const std::string value = Unescaped(pair.substr(equals + 1));
            if (key == "path")
                names.push_back(value);
            else if (key == "abstract")
                names.push_back(std::string(1, '\0') + value);
        }
    }
    return names;
}

std::optional<std::string> IbusAddressFile(const EnvironmentLookup& environment, std::string_view machineId)
{
    const std::string display = environment("DISPLAY").value_or(":0.0");
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || machineId.empty())
        return std::nullopt;
    std::string host = display.substr(0, colon);
    std::string number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (host.empty())
        host = environment("XDG_SESSION_TYPE").value_or("") == "wayland" ? "unix-wayland" : "unix";
    std::string config = environment("XDG_CONFIG_HOME").value_or("");
    if (config.empty()) {
        const std::string home = environment("HOME").value_or("");
        if (home.empty())
            return std::nullopt;
        config = home + "/.config";
    }
    return config + "/ibus/bus/" + std::string(machineId) + "-" + host + "-" + number;
}

std::vector<std::string> InputMethodSocketNames(const EnvironmentLookup& environment, std::string_view machineId)
{
    std::vector<std::string> names;
    const auto add = [&](std::string_view addresses) {
        for (std::string& name : UnixSocketNamesOf(addresses))
            names.push_back(std::move(name));
    };
    if (const auto ibus = environment("IBUS_ADDRESS"); ibus && !ibus->empty()) {
        add(*ibus);
    } else {
        if (const auto file = IbusAddressFile(environment, machineId)) {
            std::ifstream in(*file);
            constexpr std::string_view kKey = "IBUS_ADDRESS=";
            for (std::string line; std::getline(in, line);)
                if (line.starts_with(kKey))
                    add(std::string_view(line).substr(kKey.size()));
        }
    }
    if (const auto session = environment("DBUS_SESSION_BUS_ADDRESS"))
        add(*session);
    return names;
}

std::vector<int> SocketsConnectedTo(const std::vector<std::string>& names)
{
    std::vector<int> found;
    if (names.empty())
        return found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string number = entry.path().filename().string();
        char* end = nullptr;
        const long fd = std::strtol(number.c_str(), &end, 10);
        struct stat info {};
        if (*end != '\0' || fstat(static_cast<int>(fd), &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        const auto peer = PeerName(static_cast<int>(fd));
        if (peer && std::find(names.begin(), names.end(), *peer) != names.end())
            found.push_back(static_cast<int>(fd));
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string DbusMachineId()
{
    // Where libdbus, and so SDL, reads it from.
    std::string machineId = FirstLine("/var/lib/dbus/machine-id");
    if (machineId.empty())
        machineId = FirstLine("/etc/machine-id");
    return machineId;
}

std::optional<std::string> ProcessEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::vector<int> InputMethodSockets()
{
    return SocketsConnectedTo(InputMethodSocketNames(ProcessEnvironment, DbusMachineId()));
}
