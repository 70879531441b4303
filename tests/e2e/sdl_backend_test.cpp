// The SDL backend on a real X display (tools/e2e.sh runs it under Xvfb
// without a window manager): the program's own moves and resizes are not
// reported back as the system's, an outside move is, the wait ends at its
// deadline, on Wake() or when the input method's socket has something, and
// presented pixels reach the screen.
// GoogleTest before SDL_syswm.h, whose Xlib macros (None, Bool) break it.
#include <gtest/gtest.h>

#include "ignored_window_events.h"
#include "platform/backend_sdl/sdl_backend.h"
#include "platform/backend_sdl/sdl_event_wait.h"
#include "platform/backend_sdl/sdl_window.h"
#include "platform/graphics/bitmap.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Recorder : IgnoredWindowEvents {
    void WindowMovedBySystem(TPoint p) override { moves.push_back(p); }
    void WindowResizedBySystem(int w, int h) override { sizes.push_back({w, h}); }
    void WindowCloseRequested() override { ++closeRequests; }

    std::vector<TPoint> moves;
    std::vector<TPoint> sizes;
    int closeRequests = 0;
};

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display (run through tools/e2e.sh)";
        backend = std::make_unique<SdlBackend>();
        native = backend->CreateNativeWindow(events, Bounds(100, 100, 200, 120), "sdl backend test");
        window = dynamic_cast<SdlWindow*>(native.get());
        ASSERT_NE(window, nullptr);
        native->Show(true);
    }

    // Handles events for a while.
    void Pump(std::chrono::milliseconds span)
    {
        const auto end = Clock::now() + span;
        while (Clock::now() < end)
            backend->ProcessEvents(end);
    }

    // Waits with no deadline while another thread runs `nudge` 100 ms in:
    // the wait must end at the nudge, not before it nor long after.
    void ExpectEndlessWaitEndedBy(const std::function<void()>& nudge)
    {
        std::thread other([&] {
            std::this_thread::sleep_for(100ms);
            nudge();
        });
        const auto before = Clock::now();
        backend->ProcessEvents(std::nullopt);
        const auto waited = Clock::now() - before;
        other.join();
        EXPECT_GE(waited, 90ms);
        EXPECT_LT(waited, 5s);
    }

    unsigned long XWindowId() const
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(window->Handle(), &info) ? info.info.x11.window : 0;
    }

    Recorder events;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<NativeWindow> native;
    SdlWindow* window = nullptr;
};

TEST_F(SdlBackendTest, OwnMovesAndResizesAreNotReportedBackButOutsideOnesAre)
{
    Pump(200ms);
    // A burst, as a drag by the program's own frame makes.
    for (int i = 1; i <= 20; ++i)
        native->SetBounds(Bounds(100 + 7 * i, 100 + 3 * i, 200 + 2 * i, 120 + i));
    Pump(400ms);
    EXPECT_TRUE(events.moves.empty()) << "first reported move " << events.moves.front().x << "," << events.moves.front().y;
    EXPECT_TRUE(events.sizes.empty());

    const std::string move = "xdotool windowmove " + std::to_string(XWindowId()) + " 333 222";
    ASSERT_EQ(std::system(move.c_str()), 0);
    Pump(400ms);
    ASSERT_FALSE(events.moves.empty());
    EXPECT_EQ(events.moves.back(), (TPoint{333, 222}));

    const std::string resize = "xdotool windowsize " + std::to_string(XWindowId()) + " 150 90";
    ASSERT_EQ(std::system(resize.c_str()), 0);
    Pump(400ms);
    ASSERT_FALSE(events.sizes.empty());
    EXPECT_EQ(events.sizes.back(), (TPoint{150, 90}));
}

TEST_F(SdlBackendTest, WaitEndsAtTheDeadlineOrOnWake)
{
    Pump(200ms);
    const auto start = Clock::now();
    backend->ProcessEvents(start + 120ms);
    EXPECT_GE(Clock::now() - start, 120ms);

    // No deadline: only the wake-up from another thread ends the wait.
    ExpectEndlessWaitEndedBy([&] { backend->Wake(); });
}

// The input method's socket (here one end of a socket pair, which nothing
// reads, as with a socket SDL does not pump) is watched while text input is
// on: data on it ends a wait that has no deadline of its own, and since the
// pump left it unread the wait stops watching it.
TEST_F(SdlBackendTest, WaitWakesForTheInputMethodsSocketAndDropsOneNobodyReads)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    SdlEventWait wait;
    wait.WatchInputMethod([&] { return std::vector<int>{pair[0]}; });
    SDL_StartTextInput();
    Pump(200ms);
    SDL_Event event;
    for (const auto until = Clock::now() + 200ms; Clock::now() < until;)
        wait.Next(event, until, window->Handle());
    ASSERT_EQ(wait.InputMethodSockets(), std::vector<int>{pair[0]});

    std::thread sender([&] {
        std::this_thread::sleep_for(100ms);
        [[maybe_unused]] const auto sent = write(pair[1], "x", 1);
    });
    const auto deadline = Clock::now() + 30s;
    while (Clock::now() < deadline && !wait.InputMethodSockets().empty())
        wait.Next(event, deadline, window->Handle());
    sender.join();
    EXPECT_TRUE(wait.InputMethodSockets().empty()) << "a socket left unread is still watched";
    EXPECT_LT(Clock::now(), deadline - 20s) << "the wait did not end when the socket had data";
    SDL_StopTextInput();
    close(pair[0]);
    close(pair[1]);
}

// Another main loop beside the backend's: a pipe stands for its socket.
class PipeSource : public WaitSource {
public:
    PipeSource() { EXPECT_EQ(pipe(fds), 0); }
    ~PipeSource()
    {
        close(fds[0]);
        close(fds[1]);
    }
    void Prepare(std::vector<Watch>& watches, std::optional<Clock::time_point>& deadline) override
    {
        ++prepared;
        watches.push_back({fds[0], POLLIN, 0});
        if (due && (!deadline || *due < *deadline))
            deadline = due;
    }
    void Dispatch(const std::vector<Watch>& watches) override
    {
        ++dispatched;
        if (watches.back().revents & POLLIN) {
            char byte = 0;
            EXPECT_EQ(read(fds[0], &byte, 1), 1);
            ++readable;
        }
    }
    int fds[2] = {-1, -1};
    std::optional<Clock::time_point> due;
    int prepared = 0;
    int dispatched = 0;
    int readable = 0;
};

TEST_F(SdlBackendTest, AWaitSourcesDescriptorEndsTheWaitAndItsDeadlineCounts)
{
    Pump(200ms);
    PipeSource source;
    ASSERT_TRUE(backend->SetWaitSource(&source));
    // Its descriptor becomes readable from another thread: the wait, which
    // has no deadline of its own, ends and the source sees it.
    ExpectEndlessWaitEndedBy([&] { EXPECT_EQ(write(source.fds[1], "x", 1), 1); });
    EXPECT_EQ(source.readable, 1);
    EXPECT_EQ(source.prepared, source.dispatched);

    // Its deadline ends a wait that has none.
    source.due = Clock::now() + 100ms;
    const auto start = Clock::now();
    backend->ProcessEvents(std::nullopt);
    EXPECT_GE(Clock::now() - start, 90ms);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(source.prepared, source.dispatched);
    backend->SetWaitSource(nullptr);
}

TEST_F(SdlBackendTest, CloseRequestFromTheWindowSystemReachesTheForm)
{
    Pump(200ms);
    const std::string close = std::string(X11_CLOSE_REQUEST) + " " + std::to_string(XWindowId());
    ASSERT_EQ(std::system(close.c_str()), 0);
    Pump(300ms);
    EXPECT_EQ(events.closeRequests, 1);
}

TEST_F(SdlBackendTest, PresentedRectanglesReachTheScreen)
{
    Pump(200ms);
    gfx::Bitmap frame(200, 120, 0xFF0000FFu);  // blue
    for (int y = 10; y < 30; ++y)
        for (int x = 20; x < 60; ++x)
            frame.At(x, y) = 0xFFFF0000u;  // a red block
    native->Present(frame, {Bounds(0, 0, 200, 120)});
    Pump(100ms);
    // Read back one pixel inside the block and one outside with ImageMagick.
    const auto pixel = [&](int x, int y) {
        const std::string cmd = "import -window " + std::to_string(XWindowId()) + " -crop 1x1+" + std::to_string(x) +
                                "+" + std::to_string(y) + " -depth 8 txt:- | tail -n 1";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, p))
                out += buffer;
            pclose(p);
        }
        return out;
    };
    EXPECT_NE(pixel(30, 15).find("#FF0000"), std::string::npos) << pixel(30, 15);
    EXPECT_NE(pixel(100, 80).find("#0000FF"), std::string::npos) << pixel(100, 80);
}

} // namespace
