// The least a window program does before its first frame: SDL alone, the same window and
// renderer as the game's, an empty frame each refresh. The start benchmark times it from
// exec, as it times the game, and divides the one by the other.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
    auto opening = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    std::chrono::duration<double, std::milli> openingMs =
        std::chrono::steady_clock::now() - opening;
    bool first = true;
    for (bool open = true; open;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) open = false;
        SDL_SetRenderDrawColor(renderer, 24, 36, 28, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            // The same line as the game's, at the same moment: just after the first present.
            std::fprintf(stderr, "First frame shown (%.0f ms opening the window)\n",
                         openingMs.count());
            first = false;
        }
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
