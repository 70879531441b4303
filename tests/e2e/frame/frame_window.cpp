// frame_window [--size W H]: shows the bare skinned frame (TNeoForm with its
// own description) in a real window at its stored position, optionally
// resized before it is shown, and prints "READY x y w h" once the first
// frame is on screen. Exits 0 when the window is closed.
#include "forms/NeoWin/NeoWin.h"

#include "platform/backend_sdl/create_sdl_backend.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

struct Size {
    int width;
    int height;
};

// Reads "--size W H"; an empty result when there are no arguments.
std::optional<Size> ParseSize(int argc, char** argv)
{
    if (argc == 1)
        return std::nullopt;
    if (argc != 4 || std::strcmp(argv[1], "--size") != 0)
        throw Exception("usage: frame_window [--size WIDTH HEIGHT]");
    char* end = nullptr;
    const long width = std::strtol(argv[2], &end, 10);
    const bool widthOk = *end == '\0';
    const long height = std::strtol(argv[3], &end, 10);
    if (!widthOk || *end != '\0' || width <= 0 || height <= 0 || width > 10000 || height > 10000)
        throw Exception("frame_window: the size must be two positive numbers");
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::optional<Size> size = ParseSize(argc, argv);
        TApplication app(CreateSdlBackend());
        TNeoForm* form = nullptr;
        app.CreateForm(form);
        // The bare description stores no caption; give the window a title
        // and the caption label a text (Chinese and ASCII) to draw.
        const AnsiString caption = Utf8ToAnsi("框架 Frame");
        form->SetCaption(caption);
        form->CaptionLabel->SetCaption(caption);
        if (size)
            form->SetBounds(form->Left(), form->Top(), size->width, size->height);
        // Run() shows the form and presents its first frame; a timer due at
        // once runs on the loop's first turn, after that.
        app.SetTimer(std::chrono::milliseconds(0), [form] {
            std::printf("READY %d %d %d %d\n", form->Left(), form->Top(), form->Width(), form->Height());
            std::fflush(stdout);
        });
        app.Run();
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "frame_window: %s\n", AnsiToUtf8(e.Message).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame_window: %s\n", e.what());
    }
    return 1;
}
