#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace content {

// Every sound of the game by name, synthesised on first use and kept for the run.
//   whistle-start, whistle-final, kick, hit, post, cheer-1..3, chant-1..3, win, fail,
//   click, unlock, cash, error, shuffle (a loop), and the music loops music-loading,
//   music-menu, music-setup and music-match.
class Sounds {
public:
    static Sounds& get();
    // An unknown name gets the click and an error line.
    engine::ClipRef clip(const std::string& name);
    static const std::vector<std::string>& names();
    static bool isLoop(const std::string& name);

private:
    std::map<std::string, engine::ClipRef> cache_;
};

}  // namespace content
