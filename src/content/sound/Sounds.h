#pragma once

#include <array>
#include <mutex>

#include "engine/Audio.h"
#include "engine/BackgroundMaker.h"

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
    GoalHorn,
    GoalFanfare,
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

    // A value outside the enumeration gets the click and an error line. Safe from any thread.
    engine::ClipRef clip(Sound sound);
    // Makes every sound on a worker thread, so that none is made while the game waits for it.
    // A sound asked for before the worker has made it is handed out at once, to be made next
    // (first of all once something waits to play it); without the worker, the asker makes it.
    void prepareInBackground();
    bool allPrepared();
    static const char* name(Sound sound);
    static bool isLoop(Sound sound);
    // Synthesises a sound afresh, bypassing the cache.
    static engine::ClipRef generate(Sound sound);

  private:
    Sounds();
    void makeOnWorker(size_t index);
    std::mutex mutex_;
    // Guarded by mutex_: every clip made or handed out to be made.
    std::array<engine::ClipRef, static_cast<size_t>(Sound::Count)> cache_;
    // Last, so that it stops before the clips go.
    engine::BackgroundMaker maker_;
};

// Every sound in the enumeration's order, for loops over all of them.
inline auto allSounds() {
    std::array<Sound, static_cast<size_t>(Sound::Count)> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Sound>(i);
    return all;
}

}  // namespace content
