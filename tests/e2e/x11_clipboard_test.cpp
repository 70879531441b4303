// The SDL backend's clipboard on a real X display (tools/e2e.sh runs it
// under Xvfb), against other programs played by X connections of the
// test's own, each in a thread of its own: the targets it serves, a large
// text sent in chunks to a slow reader while the event loop keeps running,
// a reader that quits in the middle, texts read from other owners (whole,
// in chunks, Latin-1 only), "is there text?" asked without moving the text,
// and owners that never answer or stop in the middle.
// GoogleTest before Xlib, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include "ignored_window_events.h"
#include "platform/backend_sdl/sdl_backend.h"
#include "tests/text_of_size.h"
#include "x11_selection_reply.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// `size` bytes of UTF-8 text, mixed one-, two- and three-byte characters.
std::string SampleText(std::size_t size)
{
    return TextOfSize(size, "Keltmere \xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 0123456789\n");
}

// Another program on the display: a connection and a window of its own.
// Plays a requestor (Read) or an owner (Own, Serve) the way ICCCM has them.
class Peer {
public:
    Peer() : display_(XOpenDisplay(nullptr))
    {
        if (!display_)
            throw std::runtime_error("cannot open the display");
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display_, window_, PropertyChangeMask);
        clipboard_ = Intern("CLIPBOARD");
        incr_ = Intern("INCR");
        XSync(display_, False);
    }
    ~Peer() { XCloseDisplay(display_); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    Atom Intern(const char* name) { return XInternAtom(display_, name, False); }
    std::string Name(Atom atom)
    {
        char* name = XGetAtomName(display_, atom);
        std::string result = name ? name : "";
        XFree(name);
        return result;
    }

    struct Received {
        bool refused = false;
        bool complete = false;
        std::string type;
        std::string bytes;                 // format 8
        std::vector<unsigned long> items;  // format 32
        int chunks = 0;                    // of an incremental transfer
    };

    // Asks the clipboard's owner for `target`. In an incremental transfer it
    // pauses before taking each chunk, and after `stopAfterChunks` chunks it
    // takes no more.
    Received Read(const char* target, std::chrono::milliseconds pause = 0ms, int stopAfterChunks = INT_MAX)
    {
        Received received;
        const Atom property = Intern("PEER_DATA");
        XConvertSelection(display_, clipboard_, Intern(target), property, window_, CurrentTime);
        XEvent event;
        do {
            if (!Next(event, Clock::now() + 10s))
                return received;
        } while (event.type != SelectionNotify);
        if (event.xselection.property == None) {
            received.refused = true;
            return received;
        }
        Property first = Take(property);
        if (first.type != incr_) {
            received.complete = true;
            received.type = Name(first.type);
            received.bytes = std::move(first.bytes);
            received.items = std::move(first.items);
            return received;
        }
        while (received.chunks < stopAfterChunks && Next(event, Clock::now() + 10s)) {
            if (event.type != PropertyNotify || event.xproperty.atom != property ||
                event.xproperty.state != PropertyNewValue)
                continue;
            std::this_thread::sleep_for(pause);
            Property chunk = Take(property);
            if (chunk.type == None)
                continue;
            if (chunk.bytes.empty()) {
                received.complete = true;
                return received;
            }
            received.type = Name(chunk.type);
            received.bytes += chunk.bytes;
            ++received.chunks;
        }
        return received;
    }

    // Asks for `target` and does not wait: the peer may go before the
    // owner answers.
    void Ask(const char* target)
    {
        XConvertSelection(display_, clipboard_, Intern(target), Intern("PEER_DATA"), window_, CurrentTime);
        XSync(display_, False);
    }

    // Takes the clipboard (answering nothing until Serve).
    void Own()
    {
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
        XSync(display_, False);
    }

    struct Offer {
        std::string text;
        const char* type = "UTF8_STRING";  // the one target offered
        std::size_t chunk = 1 << 20;       // larger texts go incrementally
        int stallAfterChunks = INT_MAX;    // then it sends nothing more
        std::chrono::milliseconds chunkPause = 0ms;  // before each chunk
        bool endless = false;              // the text over and over, never its end
    };

    // Answers requests until `stop`: TARGETS, and the offer's type.
    // Records every target asked for.
    void Serve(const Offer& offer, const std::atomic<bool>& stop)
    {
        const Atom targets = Intern("TARGETS");
        const Atom type = Intern(offer.type);
        struct {
            ::Window requestor = None;
            Atom property = None;
            std::size_t sent = 0;
            int chunks = 0;
        } transfer;
        XEvent event;
        while (!stop) {
            if (!Next(event, Clock::now() + 20ms))
                continue;
            if (event.type == SelectionRequest) {
                const XSelectionRequestEvent& request = event.xselectionrequest;
                {
                    const std::lock_guard lock(askedMutex_);
                    asked_.push_back(Name(request.target));
                }
                XEvent reply = SelectionReplyTo(request);
                if (request.target == targets) {
                    WriteTargets(display_, request, {targets, type});
                } else if (request.target != type) {
                    reply.xselection.property = None;
                } else if (offer.text.size() <= offer.chunk) {
                    XChangeProperty(display_, request.requestor, request.property, type, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(offer.text.data()),
                                    static_cast<int>(offer.text.size()));
                } else {
                    transfer = {request.requestor, request.property, 0, 0};
                    XSelectInput(display_, request.requestor, PropertyChangeMask);
                    const long size = static_cast<long>(offer.text.size());
                    XChangeProperty(display_, request.requestor, request.property, incr_, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&size), 1);
                }
                XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
                XFlush(display_);
            } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete &&
                       event.xproperty.window == transfer.requestor && event.xproperty.atom == transfer.property &&
                       transfer.chunks < offer.stallAfterChunks) {
                // The requestor took the last chunk: the next one, or a
                // zero-length end.
                std::this_thread::sleep_for(offer.chunkPause);
                if (offer.endless && transfer.sent == offer.text.size())
                    transfer.sent = 0;
                const std::size_t count = std::min(offer.chunk, offer.text.size() - transfer.sent);
                XChangeProperty(display_, transfer.requestor, transfer.property, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offer.text.data() + transfer.sent),
                                static_cast<int>(count));
                transfer.sent += count;
                ++transfer.chunks;
                ++chunksSent_;
                if (count == 0)
                    transfer.requestor = None;
                XFlush(display_);
            }
        }
    }

    // Asks for `target` and waits for the answer, taking none of the data;
    // false when refused or not answered.
    bool AskAndAwait(const char* target)
    {
        XConvertSelection(display_, clipboard_, Intern(target), Intern("PEER_DATA"), window_, CurrentTime);
        XEvent event;
        do {
            if (!Next(event, Clock::now() + 10s))
                return false;
        } while (event.type != SelectionNotify);
        return event.xselection.property != None;
    }

    // Waits until the next chunk of a transfer this peer stopped reading
    // has come and another program has deleted it.
    bool AwaitDeletion(std::chrono::seconds bound)
    {
        const Atom property = Intern("PEER_DATA");
        bool written = false;
        XEvent event;
        const auto end = Clock::now() + bound;
        while (Next(event, end)) {
            if (event.type != PropertyNotify || event.xproperty.atom != property)
                continue;
            if (event.xproperty.state == PropertyNewValue)
                written = true;
            else if (written)
                return true;
        }
        return false;
    }

    // Chunks an owner sent so far.
    int ChunksSent() const { return chunksSent_; }

    // The targets asked for so far.
    std::vector<std::string> Asked()
    {
        const std::lock_guard lock(askedMutex_);
        return asked_;
    }

private:
    struct Property {
        Atom type = None;
        std::string bytes;
        std::vector<unsigned long> items;
    };

    Property Take(Atom property)
    {
        Property p;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window_, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &p.type, &format, &count,
                           &after, &data);
        if (format == 8)
            p.bytes.assign(reinterpret_cast<const char*>(data), count);
        else if (format == 32)
            p.items.assign(reinterpret_cast<const unsigned long*>(data),
                           reinterpret_cast<const unsigned long*>(data) + count);
        if (data)
            XFree(data);
        return p;
    }

    bool Next(XEvent& event, Clock::time_point deadline)
    {
        for (;;) {
            if (XPending(display_) > 0) {
                XNextEvent(display_, &event);
                return true;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left));
        }
    }

    Display* display_;
    std::atomic<int> chunksSent_ = 0;
    std::mutex askedMutex_;
    std::vector<std::string> asked_;
    ::Window window_ = None;
    Atom clipboard_ = None;
    Atom incr_ = None;
};

class X11ClipboardTest : public ::testing::Test {
protected:
    // The peers' connections live in threads of their own.
    static void SetUpTestSuite() { XInitThreads(); }

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display (run through tools/e2e.sh)";
        backend = std::make_unique<SdlBackend>();
        window = backend->CreateNativeWindow(events, Bounds(100, 100, 200, 120), "clipboard test");
        window->Show(true);
        // An owner peer may write a chunk into a window the program has
        // just given up; Xlib's default would end the test for it.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    // Lets the event loop turn for `span`, whatever arrives.
    void RunEventsFor(Clock::duration span)
    {
        const auto end = Clock::now() + span;
        while (Clock::now() < end)
            backend->ProcessEvents(end);
    }

    // Runs `peerWork` in a thread while the event loop turns, waiting with
    // no deadline as an idle program's does: only what arrives on the X
    // connections wakes it, until the peer is done. Returns how many times
    // the loop turned.
    int PumpWhile(const std::function<void()>& peerWork)
    {
        std::atomic<bool> done = false;
        std::thread peer([&] {
            peerWork();
            done = true;
            backend->Wake();
        });
        int turns = 0;
        while (!done) {
            backend->ProcessEvents(std::nullopt);
            ++turns;
        }
        peer.join();
        return turns;
    }

    // A peer that owns the clipboard with this offer and serves it in a
    // thread until the returned object is destroyed.
    struct ServingPeer {
        explicit ServingPeer(Peer::Offer o) : offer(std::move(o))
        {
            peer.Own();
            thread = std::thread([this] { peer.Serve(offer, stop); });
        }
        ~ServingPeer()
        {
            stop = true;
            thread.join();
        }
        ServingPeer(const ServingPeer&) = delete;
        ServingPeer& operator=(const ServingPeer&) = delete;
        Peer peer;
        const Peer::Offer offer;
        std::atomic<bool> stop = false;
        std::thread thread;
    };

    // Asks for the clipboard's text and turns the event loop until it
    // arrives; nullopt if it never did (within a bound far past the
    // clipboard's own deadline). Counts the turns that ended while the text
    // was still on its way.
    std::optional<std::string> Paste(int* turnsWhilePending = nullptr)
    {
        std::optional<std::string> text;
        backend->SystemClipboard().RequestText([&](const std::string& utf8) { text = utf8; });
        const auto giveUp = Clock::now() + 30s;
        int turns = 0;
        while (!text && Clock::now() < giveUp) {
            backend->ProcessEvents(Clock::now() + 100ms);
            turns += text ? 0 : 1;
        }
        if (turnsWhilePending)
            *turnsWhilePending = turns;
        return text;
    }

    // Asks whether the clipboard has text and turns the event loop until
    // the answer comes (within a bound far past the clipboard's patience).
    struct HasTextAnswer {
        bool answered = false;
        bool atOnce = false;  // before the ask returned
        std::optional<bool> hasText;
    };
    HasTextAnswer AskHasText()
    {
        HasTextAnswer a;
        backend->SystemClipboard().AskHasText([&a](const std::optional<bool>& hasText) {
            a.answered = true;
            a.hasText = hasText;
        });
        a.atOnce = a.answered;
        const auto giveUp = Clock::now() + 30s;
        while (!a.answered && Clock::now() < giveUp)
            backend->ProcessEvents(Clock::now() + 100ms);
        return a;
    }

    // This process's peak resident memory, in bytes. AddressSanitizer keeps
    // freed memory in quarantine, so there a peak tells nothing.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPeaksTell = false;
#else
    static constexpr bool kPeaksTell = true;
#endif
    static std::size_t PeakMemory()
    {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        if (!status)
            return 0;
        char line[256];
        std::size_t kib = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %zu kB", &kib) == 1)
                break;
        std::fclose(status);
        return kib << 10;
    }

    IgnoredWindowEvents events;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<NativeWindow> window;
};

TEST_F(X11ClipboardTest, ServesEachTextTargetAndTheirList)
{
    const std::string text = "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 x";
    backend->SystemClipboard().SetText(text);
    struct Case {
        const char* target;
        const char* type;  // null: refused
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF8_STRING", "UTF8_STRING", text},
        {"text/plain;charset=utf-8", "text/plain;charset=utf-8", text},
        {"TEXT", "UTF8_STRING", text},
        {"STRING", "STRING", "caf\xE9 ?? x"},
        {"image/png", nullptr, ""},
    };
    Peer reader;
    for (const Case& c : cases) {
        Peer::Received got;
        PumpWhile([&] { got = reader.Read(c.target); });
        if (!c.type) {
            EXPECT_TRUE(got.refused) << c.target;
            continue;
        }
        EXPECT_TRUE(got.complete) << c.target;
        EXPECT_EQ(got.type, c.type) << c.target;
        EXPECT_EQ(got.bytes, c.bytes) << c.target;
    }

    Peer::Received targets;
    PumpWhile([&] { targets = reader.Read("TARGETS"); });
    std::vector<std::string> names;
    for (unsigned long atom : targets.items)
        names.push_back(reader.Name(atom));
    for (const char* name : {"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    Peer::Received timestamp;
    PumpWhile([&] { timestamp = reader.Read("TIMESTAMP"); });
    EXPECT_EQ(timestamp.type, "INTEGER");
    ASSERT_EQ(timestamp.items.size(), 1u);
    EXPECT_NE(timestamp.items[0], 0u);
}

TEST_F(X11ClipboardTest, SendsALargeTextInChunksToASlowReaderWhileTheLoopRuns)
{
    // More than the 16 MiB a single request can carry on most servers
    // would take long with pauses; a few chunks show the same.
    const std::string text = SampleText((std::size_t{7} << 19) + 5);  // 3.5 MiB
    backend->SystemClipboard().SetText(text);

    // A reader that asks for each chunk at once: its requests come while
    // the program is still busy with the last one.
    Peer fast;
    Peer::Received got;
    PumpWhile([&] { got = fast.Read("UTF8_STRING"); });
    EXPECT_TRUE(got.complete);
    EXPECT_TRUE(got.bytes == text) << got.bytes.size() << " bytes";

    Peer slow;
    const int turns = PumpWhile([&] { got = slow.Read("UTF8_STRING", 200ms); });
    EXPECT_TRUE(got.complete);
    EXPECT_GE(got.chunks, 4);
    EXPECT_TRUE(got.bytes == text) << got.bytes.size() << " bytes";
    // Each chunk is sent from a turn of its own: the loop came back (to
    // input and painting) between the reader's requests instead of waiting
    // inside one turn for the whole transfer.
    EXPECT_GE(turns, got.chunks);

    // Readers that quit before the answer or in the middle (their windows
    // gone) leave the program serving the next one.
    {
        // At once, so no window takes the number of one that went before.
        std::vector<std::unique_ptr<Peer>> gone;
        for (const char* target : {"UTF8_STRING", "TARGETS", "STRING"}) {
            gone.push_back(std::make_unique<Peer>());
            gone.back()->Ask(target);
        }
    }
    backend->ProcessEvents(Clock::now());  // answers windows that no longer exist
    {
        Peer quitter;
        Peer::Received part;
        PumpWhile([&] { part = quitter.Read("UTF8_STRING", 0ms, 1); });
        EXPECT_FALSE(part.complete);
        EXPECT_EQ(part.chunks, 1);
    }
    Peer next;
    PumpWhile([&] { got = next.Read("UTF8_STRING"); });
    EXPECT_TRUE(got.complete);
    EXPECT_TRUE(got.bytes == text) << got.bytes.size() << " bytes";
}

TEST_F(X11ClipboardTest, ReadsWhatAnotherProgramOffersAndAsksOnlyForTargetsToKnowIfThereIsText)
{
    backend->SystemClipboard().SetText("ours");
    EXPECT_EQ(Paste(), "ours");
    HasTextAnswer asked = AskHasText();
    EXPECT_TRUE(asked.atOnce);
    EXPECT_EQ(asked.hasText, std::optional<bool>(true));

    struct Case {
        const char* name;
        Peer::Offer offer;
        std::string expected;
    };
    const std::string large = SampleText((std::size_t{1} << 20) + 1);
    const Case cases[] = {
        {"whole", {"theirs \xE4\xB8\xAD"}, "theirs \xE4\xB8\xAD"},
        {"in chunks", {large, "UTF8_STRING", 64 << 10}, large},
        {"Latin-1 only", {"caf\xE9", "STRING"}, "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        ServingPeer owner(c.offer);
        // Another program's answer comes through the event loop.
        asked = AskHasText();
        EXPECT_FALSE(asked.atOnce) << c.name;
        EXPECT_EQ(asked.hasText, std::optional<bool>(true)) << c.name;
        EXPECT_EQ(owner.peer.Asked(), std::vector<std::string>{"TARGETS"}) << c.name;
        EXPECT_TRUE(Paste() == c.expected) << c.name;
    }
    // Nobody's: no text, and nothing to wait for.
    {
        ServingPeer gone({"short-lived"});
    }
    asked = AskHasText();
    EXPECT_TRUE(asked.atOnce);
    EXPECT_EQ(asked.hasText, std::optional<bool>(false));
    EXPECT_EQ(Paste(), "");
}

TEST_F(X11ClipboardTest, AnOwnerThatStopsAnsweringLeavesTextUnknownOrAbsentAndTheProgramGoesOn)
{
    {
        Peer silent;
        silent.Own();  // and never answers
        const auto start = Clock::now();
        const HasTextAnswer asked = AskHasText();
        EXPECT_FALSE(asked.atOnce);
        EXPECT_TRUE(asked.answered);
        EXPECT_EQ(asked.hasText, std::nullopt);
        EXPECT_LT(Clock::now() - start, 3s);
        EXPECT_EQ(Paste(), "");
    }
    {
        ServingPeer stalls({SampleText(300000), "UTF8_STRING", 64 << 10, 2});
        EXPECT_EQ(Paste(), "");
    }
    // The next owner is read as usual.
    ServingPeer owner({"after"});
    EXPECT_EQ(Paste(), "after");
}

TEST_F(X11ClipboardTest, AnOwnerThatTricklesOrFloodsIsGivenUpWhileTheLoopKeepsTurning)
{
    struct Case {
        const char* name;
        Peer::Offer offer;
        int mostChunks;  // the owner may send before the paste is given up
    };
    const Case cases[] = {
        // One byte at a time, never ending: given up at the deadline.
        {"trickling", {"ab", "UTF8_STRING", 1, INT_MAX, 300ms, true}, 30},
        // 1 MiB at a time, never ending: given up at the 32 MiB cap (the
        // chunk that passes it, and one more the owner sends meanwhile).
        {"flooding", {SampleText(2 << 20), "UTF8_STRING", 1 << 20, INT_MAX, 0ms, true}, 36},
    };
    for (const Case& c : cases) {
        const std::size_t memoryBefore = PeakMemory();
        ServingPeer owner(c.offer);
        int turns = 0;
        EXPECT_EQ(Paste(&turns), "") << c.name;
        EXPECT_GT(turns, 1) << c.name;
        EXPECT_GE(owner.peer.ChunksSent(), 2) << c.name;
        EXPECT_LE(owner.peer.ChunksSent(), c.mostChunks) << c.name;
        // The text read so far, no more than the cap, and its copy by Xlib.
        if (kPeaksTell) {
            EXPECT_LT(PeakMemory() - memoryBefore, std::size_t{100} << 20) << c.name;
        }
    }
}

TEST_F(X11ClipboardTest, ANewRequestEndsThePendingOneAndACancelledOneIsNeverAnswered)
{
    ServingPeer owner({"ab", "UTF8_STRING", 1, INT_MAX, 300ms, true});
    std::vector<std::string> first;
    backend->SystemClipboard().RequestText([&](const std::string& utf8) { first.push_back(utf8); });
    EXPECT_TRUE(first.empty());
    bool secondAnswered = false;
    const std::uint64_t second = backend->SystemClipboard().RequestText([&](const std::string&) { secondAnswered = true; });
    EXPECT_EQ(first, std::vector<std::string>{""});
    backend->SystemClipboard().CancelRequest(second);
    RunEventsFor(6s);  // past the deadline the request had
    EXPECT_FALSE(secondAnswered);
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(X11ClipboardTest, AQuestionRunsBesideAPasteAndANewOneEndsThePendingOne)
{
    {
        ServingPeer owner({"both"});
        bool answered = false;
        std::optional<bool> hasText;
        backend->SystemClipboard().AskHasText([&](const std::optional<bool>& h) {
            answered = true;
            hasText = h;
        });
        EXPECT_EQ(Paste(), "both");
        const auto giveUp = Clock::now() + 5s;
        while (!answered && Clock::now() < giveUp)
            backend->ProcessEvents(Clock::now() + 100ms);
        EXPECT_EQ(hasText, std::optional<bool>(true));
    }
    Peer silent;
    silent.Own();  // and never answers
    std::vector<std::optional<bool>> first;
    backend->SystemClipboard().AskHasText([&](const std::optional<bool>& h) { first.push_back(h); });
    EXPECT_TRUE(first.empty());
    bool secondAnswered = false;
    const std::uint64_t second = backend->SystemClipboard().AskHasText([&](const std::optional<bool>&) { secondAnswered = true; });
    EXPECT_EQ(first, std::vector<std::optional<bool>>{std::nullopt});
    backend->SystemClipboard().CancelQuestion(second);
    RunEventsFor(2s);  // past the patience the question had
    EXPECT_FALSE(secondAnswered);
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(X11ClipboardTest, ManyRequestorsShareOneCopyAndAStalledOneIsDropped)
{
    const std::string text = SampleText(std::size_t{8} << 20);
    backend->SystemClipboard().SetText(text);
    const std::size_t memoryBefore = PeakMemory();
    {
        std::vector<std::unique_ptr<Peer>> crowd;
        for (int i = 0; i < 40; ++i)
            crowd.push_back(std::make_unique<Peer>());
        int answered = 0;
        PumpWhile([&] {
            for (auto& peer : crowd)
                answered += peer->AskAndAwait("STRING") ? 1 : 0;
        });
        EXPECT_EQ(answered, 40);
        // One Latin-1 copy of 8 MiB, not forty.
        if (kPeaksTell) {
            EXPECT_LT(PeakMemory() - memoryBefore, std::size_t{48} << 20);
        }
    }
    // A reader that takes one chunk and no more: its transfer is given up
    // and the chunk waiting in its property deleted.
    Peer stalled;
    Peer::Received part;
    PumpWhile([&] { part = stalled.Read("UTF8_STRING", 0ms, 1); });
    EXPECT_EQ(part.chunks, 1);
    bool dropped = false;
    PumpWhile([&] { dropped = stalled.AwaitDeletion(20s); });
    EXPECT_TRUE(dropped);
    // The program still serves.
    Peer next;
    Peer::Received got;
    PumpWhile([&] { got = next.Read("UTF8_STRING"); });
    EXPECT_TRUE(got.complete);
    EXPECT_TRUE(got.bytes == text) << got.bytes.size() << " bytes";
}

} // namespace
