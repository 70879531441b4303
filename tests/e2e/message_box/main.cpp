// Shows the SDL backend's message box once for each argument (its text; by
// default one box with a Chinese and English error), with no other window
// open, and prints CLOSED after each has returned. At the end it checks that
// SDL still works: a new window can be made and pending events handled.
// Driven by message_box_test.sh.
#include "platform/backend_sdl/sdl_backend.h"
#include "platform/text/encoding.h"
#include "platform/text/exception.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    try {
        std::vector<std::string> texts(argv + 1, argv + argc);
        if (texts.empty())
            texts.push_back("无效的十六进制字符串 Invalid hex.");
        SdlBackend backend;
        for (const std::string& text : texts) {
            backend.ShowMessageBox("Cipherlet", text, MessageBoxIcon::Error);
            std::printf("CLOSED\n");
            std::fflush(stdout);
        }

        SDL_Window* window = SDL_CreateWindow("after the box", 0, 0, 50, 50, SDL_WINDOW_HIDDEN);
        if (!window) {
            std::fprintf(stderr, "no window after the message box: %s\n", SDL_GetError());
            return 1;
        }
        SDL_DestroyWindow(window);
        backend.ProcessEvents(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", AnsiToUtf8(e.Message).c_str());
        return 1;
    }
}
