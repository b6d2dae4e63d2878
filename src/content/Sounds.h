#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/Audio.h"

namespace content {

// Every sound of the game. Sounds::name gives the clip's name ("whistle-start", "music-menu").
enum class Sound {
    WhistleStart,
    WhistleFinal,
    Kick,
    Hit,
    Post,
    Cheer1,
    Cheer2,
    Cheer3,
    Chant1,
    Chant2,
    Chant3,
    Win,
    Fail,
    Click,
    Unlock,
    Cash,
    Error,
    Shuffle,  // loops
    MusicLoading,
    MusicMenu,
    MusicSetup,
    MusicMatch,  // the four music tracks loop
    Count
};

// Every sound of the game, synthesised on first use and kept for the run.
class Sounds {
  public:
    static Sounds& get();
    ~Sounds();

    // A value outside the enumeration gets the click and an error line. Safe from any thread.
    engine::ClipRef clip(Sound sound);
    // Makes every sound on a worker thread, so that none is made while the game waits for it;
    // a sound asked for before the worker reaches it is made at once by the asker.
    void prepareInBackground();
    bool allPrepared();
    static const char* name(Sound sound);
    static bool isLoop(Sound sound);
    // Synthesises a sound afresh, bypassing the cache.
    static engine::ClipRef generate(Sound sound);

  private:
    Sounds();
    std::mutex mutex_;
    std::array<engine::ClipRef, static_cast<size_t>(Sound::Count)> cache_;
    std::condition_variable made_;
    int making_ = -1;  // the sound the worker is making now; guarded by mutex_
    std::thread worker_;
    std::atomic<bool> stopping_{false};
};

// Every sound in the enumeration's order, for loops over all of them.
inline auto allSounds() {
    std::array<Sound, static_cast<size_t>(Sound::Count)> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Sound>(i);
    return all;
}

}  // namespace content
