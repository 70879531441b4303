// Finding the sockets SDL reaches the input method through: addresses
// parsed, IBus's address file named as IBus names it, and descriptors
// matched by the name their peer is bound to.
#include "platform/backend_sdl/linux/input_method_bus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

TEST(InputMethodBusTest, UnixSocketNamesComeFromEveryUnixTransportOfAnAddressList)
{
    struct Case {
        const char* address;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"unix:path=/tmp/dbus-abc,guid=0123", {"/tmp/dbus-abc"}},
        {"unix:abstract=/tmp/ibus/dbus-x,guid=9", {"\0/tmp/ibus/dbus-x"s}},
        {"tcp:host=localhost,port=1;unix:path=/run/user/0/bus", {"/run/user/0/bus"}},
        {"unix:path=/tmp/a%20b%2cc", {"/tmp/a b,c"}},
        {"unix:path=/tmp/bad%zz", {"/tmp/bad%zz"}},
        {"unix:tmpdir=/tmp", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnixSocketNamesOf(c.address), c.names) << c.address;
}

TEST(InputMethodBusTest, IbusAddressFileIsNamedAfterTheDisplayAndMachine)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {{{"DISPLAY", ":7"}, {"HOME", "/h"}}, "/h/.config/ibus/bus/m1-unix-7"},
        {{{"DISPLAY", ":7.0"}, {"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}}, "/c/ibus/bus/m1-unix-7"},
        {{{"DISPLAY", "box:3.1"}, {"HOME", "/h"}}, "/h/.config/ibus/bus/m1-box-3"},
        {{{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "wayland"}, {"HOME", "/h"}}, "/h/.config/ibus/bus/m1-unix-wayland-1"},
        {{{"HOME", "/h"}}, "/h/.config/ibus/bus/m1-unix-0"},
        {{{"DISPLAY", "nocolon"}, {"HOME", "/h"}}, std::nullopt},
        {{{"DISPLAY", ":7"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(IbusAddressFile(lookup, "m1"), c.file) << c.environment.size();
    }
}

// A listening Unix socket, bound to a path or an abstract name.
struct Listener {
    explicit Listener(const std::string& name) : name(name)
    {
        fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        name.copy(address.sun_path, name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        bound = bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 4) == 0;
    }
    ~Listener()
    {
        close(fd);
        if (name[0] != '\0')
            std::remove(name.c_str());
    }
    // A new connection to it.
    int Connect() const
    {
        const int client = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        name.copy(address.sun_path, name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        return connect(client, reinterpret_cast<sockaddr*>(&address), length) == 0 ? client : -1;
    }

    std::string name;
    int fd = -1;
    bool bound = false;
};

TEST(InputMethodBusTest, SocketsAreFoundByTheirPeersName)
{
    const std::string path = (std::filesystem::temp_directory_path() / ("im-bus-test-" + std::to_string(getpid())))
                                 .string();
    const std::string abstract = "\0im-bus-test-"s + std::to_string(getpid());
    const Listener ibus(abstract);
    const Listener session(path);
    const Listener other(path + "-other");
    ASSERT_TRUE(ibus.bound && session.bound && other.bound);
    const int toIbus = ibus.Connect();
    const int toSession = session.Connect();
    const int toOther = other.Connect();
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ASSERT_GE(toIbus, 0);
    ASSERT_GE(toSession, 0);
    ASSERT_GE(toOther, 0);

    const auto expected =
        toIbus < toSession ? std::vector<int>{toIbus, toSession} : std::vector<int>{toSession, toIbus};
    EXPECT_EQ(SocketsConnectedTo({abstract, path}), expected);
    EXPECT_EQ(SocketsConnectedTo({path + "-missing"}), std::vector<int>{});
    EXPECT_EQ(SocketsConnectedTo({}), std::vector<int>{});

    // The whole way, from an address file as IBus writes it.
    const std::filesystem::path config = path + "-config";
    std::filesystem::create_directories(config / "ibus/bus");
    std::ofstream(config / "ibus/bus/m1-unix-5")
        << "# written by ibus\nIBUS_ADDRESS=unix:abstract=" << abstract.substr(1) << ",guid=1\nIBUS_DAEMON_PID=1\n";
    const std::map<std::string, std::string> environment{
        {"DISPLAY", ":5"}, {"XDG_CONFIG_HOME", config.string()}, {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path}};
    const EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const std::vector<std::string> names = InputMethodSocketNames(lookup, "m1");
    EXPECT_EQ(names, (std::vector<std::string>{abstract, path}));
    std::filesystem::remove_all(config);

    for (int fd : {toIbus, toSession, toOther, pair[0], pair[1]})
        close(fd);
}

} // namespace
