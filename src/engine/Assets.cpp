#include "engine/Assets.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace Assets {

std::string folder() {
#ifdef __ANDROID__
    return "";
#else
    if (const char* dir = std::getenv("TF_ASSET_DIR"); dir && *dir) {
        std::string d = dir;
        return d.back() == '/' ? d : d + '/';
    }
    // Never destroyed: painting workers may still open fonts while the process exits.
    static const std::string& beside = *new std::string([] {
        char* base = SDL_GetBasePath();
        std::string d = base ? std::string(base) + "assets/" : "assets/";
        SDL_free(base);
        return d;
    }());
    return beside;
#endif
}

std::string path(const std::string& relative) {
    return folder() + relative;
}

}  // namespace Assets

}  // namespace engine
