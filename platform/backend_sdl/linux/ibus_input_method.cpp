// The backend's own IBus input context (native_input_method.h), in place
// of SDL's. SDL's gives up when it finds no IBus address: IBUS_ADDRESS,
// which SDL 2 reads as the name of an address file, names one that cannot
// exist while SDL's video subsystem starts, and XMODIFIERS's IBus X input
// method is set aside for that moment too, so that keys do not reach IBus
// twice; both are put back at once.
#include "platform/backend_sdl/native_input_method.h"

#include "platform/backend_sdl/linux/ibus_client.h"
#include "platform/backend_sdl/linux/ibus_keys.h"
#include "platform/backend_sdl/linux/input_method_bus.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Saved(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Whether the compositor relays input methods itself (text-input v3), in
// which case SDL's Wayland driver uses that and never IBus.
bool CompositorRelaysInputMethods()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool found = false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zwp_text_input_manager_v3") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

// UTF-8 `text` in pieces of at most `size` bytes, cut between characters.
std::vector<std::string> Pieces(const std::string& text, std::size_t size)
{
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + size);
        while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        pieces.push_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

class IbusInputMethod : public NativeInputMethod {
public:
    IbusInputMethod() : ibusAddress_(Saved("IBUS_ADDRESS")), xmodifiers_(Saved("XMODIFIERS"))
    {
        setenv("IBUS_ADDRESS", "/dev/null/no-ibus-address-for-sdl", 1);
        if (xmodifiers_ && xmodifiers_->find("@im=ibus") != std::string::npos)
            setenv("XMODIFIERS", "@im=none", 1);
    }

    ~IbusInputMethod() override { PutEnvironmentBack(); }

    bool VideoStarted() override
    {
        PutEnvironmentBack();
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (name != "x11" && !(name == "wayland" && !CompositorRelaysInputMethods()))
            return false;
        client_.emplace(IbusAddressFile(ProcessEnvironment, DbusMachineId()), ibusAddress_);
        return true;
    }

    void WatchWith(SdlEventWait& wait) override
    {
        wait.WatchInputMethod([this] { return client_->Fds(); }, [this] { client_->Pump(); });
    }

    void Focus(bool focused) override { client_->SetFocus(focused); }

    void Caret(const SDL_Rect& screen) override { client_->SetCursorLocation(screen.x, screen.y, screen.w, screen.h); }

    bool Key(const SDL_KeyboardEvent& key, std::string_view text) override
    {
        return client_->ProcessKey(IbusKeyOf(key, text));
    }

    void Pump() override { client_->Pump(); }

    std::vector<SDL_Event> TakeEvents(Uint32 windowId) override
    {
        std::vector<SDL_Event> events;
        for (const IbusClient::Event& e : client_->TakeEvents()) {
            if (e.kind == IbusClient::Event::Kind::Commit) {
                for (const std::string& piece : Pieces(e.utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1)) {
                    SDL_Event event{};
                    event.text.type = SDL_TEXTINPUT;
                    event.text.windowID = windowId;
                    std::memcpy(event.text.text, piece.c_str(), piece.size() + 1);
                    events.push_back(event);
                }
            } else {
                SDL_Event event{};
                event.editExt.type = SDL_TEXTEDITING_EXT;
                event.editExt.windowID = windowId;
                event.editExt.text = SDL_strdup(e.utf8.c_str());
                event.editExt.start = e.cursor;
                event.editExt.length = e.length;
                events.push_back(event);
            }
        }
        return events;
    }

private:
    void PutEnvironmentBack()
    {
        if (restored_)
            return;
        restored_ = true;
        Restore("IBUS_ADDRESS", ibusAddress_);
        Restore("XMODIFIERS", xmodifiers_);
    }

    std::optional<std::string> ibusAddress_;
    std::optional<std::string> xmodifiers_;
    bool restored_ = false;
    std::optional<IbusClient> client_;
};

}  // namespace

std::unique_ptr<NativeInputMethod> NativeInputMethod::BeforeVideo()
{
    // Fcitx, where it is asked for, stays SDL's.
    const auto module = Saved("SDL_IM_MODULE");
    const auto xmodifiers = Saved("XMODIFIERS");
    if ((module && *module == "fcitx") ||
        (!module && xmodifiers && xmodifiers->find("@im=fcitx") != std::string::npos))
        return nullptr;
    return std::make_unique<IbusInputMethod>();
}
