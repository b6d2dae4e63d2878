#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
    ~Sounds();

    // An unknown name gets the click and an error line. Safe from any thread.
    engine::ClipRef clip(const std::string& name);
    // Makes every sound on a worker thread, so that none is made while the game waits for it;
    // a sound asked for before the worker reaches it is made at once by the asker.
    void prepareInBackground();
    bool allPrepared();
    static const std::vector<std::string>& names();
    // Synthesises a sound afresh, bypassing the cache; null for an unknown name.
    static engine::ClipRef generate(const std::string& name);
    static bool isLoop(const std::string& name);

  private:
    Sounds();
    std::mutex mutex_;
    std::map<std::string, engine::ClipRef> cache_;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
};

}  // namespace content
