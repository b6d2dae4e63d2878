// The least a window program does before its first frame: SDL alone, the same window and
// renderer as the game's, an empty frame each refresh; with --picture, a frame with a
// picture stretched over it and a box on top, the least a game's first frame holds (the
// graphics driver's first drawing of textured shapes is a cost of its own). The start
// benchmark times it from exec, as it times the game, and divides the one by the other.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    bool picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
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
    SDL_Texture* backdrop = nullptr;
    if (picture) {
        std::vector<Uint32> pixels(320 * 180);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xff000000u | static_cast<Uint32>(i % 320 / 2) << 8 | (i / 320);
        backdrop = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     320, 180);
        SDL_UpdateTexture(backdrop, nullptr, pixels.data(), 320 * 4);
        SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_BLEND);
    }
    bool first = true;
    for (bool open = true; open;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) open = false;
        SDL_SetRenderDrawColor(renderer, 24, 36, 28, 255);
        SDL_RenderClear(renderer);
        if (backdrop) {
            SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
            SDL_Rect box{400, 300, 480, 60};
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, 240, 190, 40, 220);
            SDL_RenderFillRect(renderer, &box);
        }
        SDL_RenderPresent(renderer);
        if (first) {
            // The same line as the game's, at the same moment: just after the first present.
            std::fprintf(stderr, "First frame shown (%.0f ms opening the window)\n",
                         openingMs.count());
            first = false;
        }
        SDL_Delay(16);
    }
    if (backdrop) SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
