/* The peer of the web version in bench/web: a bare SDL2 program built the
   same way (Debian's emscripten, the cached SDL2, -Os), with a window of
   Cipherlet's size filled with the button face, redrawn on every key press
   (a line moves along), from the main loop emscripten's SDL programs use. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Window* window;
static int presses;

static void Draw(void)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0xD4, 0xD0, 0xC8));
    SDL_Rect line = {10 + presses % 300, 10, 2, 12};
    SDL_FillRect(surface, &line, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
}

static void Turn(void)
{
    SDL_Event event;
    int changed = 0;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_KEYDOWN) {
            ++presses;
            changed = 1;
        }
    if (changed)
        Draw();
}

int main(void)
{
    SDL_Init(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 415, 322, 0);
    Draw();
    emscripten_set_main_loop(Turn, 0, 1);
    return 0;
}
