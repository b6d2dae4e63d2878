#pragma once

#include <functional>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace game {

// The one music and sound-effect player of the game, alive from the loading scene to the end.
// Screens play their clicks and effects through it and switch the music track with it.
class ProMusicmanager : public engine::Component {
  public:
    static ProMusicmanager* Instance;

    engine::AudioSource* Prosoundeffects = nullptr;
    engine::AudioSource* Promusic = nullptr;
    std::vector<engine::ClipRef> Musics;  // 0 loading, 1 menu, 2 setup, 3 match
    // Makes a track that Musics holds empty, when it is first switched to: music takes a
    // while to make, and a run should not wait for tracks it does not play yet.
    std::function<engine::ClipRef(int)> makeTrack;
    engine::ClipRef btnpressclip;
    engine::ClipRef UnlockedClip;
    engine::ClipRef GetCashClip;
    engine::ClipRef errorclip;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void playButtonSound() { playEffect(btnpressclip); }
    void playEffect(const engine::ClipRef& clip);
    // Switches to track n; the volume is set only while music is on. Nothing happens when the
    // track already plays, so music runs on between scenes that share it.
    void switchTrack(int n, float volume);

    static void resetForTests() { Instance = nullptr; }
};

}  // namespace game
