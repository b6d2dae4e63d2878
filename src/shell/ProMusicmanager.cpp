/*
 * Keeps one audio player alive across scenes, through which effects are played and the music track
 * is changed. Tracks may be made on first use, and music that is switched off runs on at volume 0.
 */
#include "shell/ProMusicmanager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/AudioSettings.h"

namespace game {

ProMusicmanager* ProMusicmanager::Instance = nullptr;

void ProMusicmanager::awake() {
    engine::GameObject::keepAcrossLoads(gameObject());
    if (Instance && Instance != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    Instance = this;
}

void ProMusicmanager::start() {
    if (Promusic && !musicOn()) Promusic->volume = 0;
}

void ProMusicmanager::onDestroy() {
    // A surplus copy destroyed by `awake` must not clear the pointer to the first.
    if (Instance == this) Instance = nullptr;
}

void ProMusicmanager::playEffect(const engine::ClipRef& clip) {
    if (Prosoundeffects && clip) Prosoundeffects->playOneShot(clip);
}

void ProMusicmanager::switchTrack(int n, float volume) {
    if (!Promusic) return;
    bool known = n >= 0 && n < static_cast<int>(Musics.size());
    // Stored in Musics, so later switches reuse it.
    if (known && !Musics[static_cast<size_t>(n)] && makeTrack)
        Musics[static_cast<size_t>(n)] = makeTrack(n);
    if (!known || !Musics[static_cast<size_t>(n)]) {
        engine::Debug::logError("There is no music track " + std::to_string(n) +
                                "; the music is unchanged");
        return;
    }
    const engine::ClipRef& track = Musics[static_cast<size_t>(n)];
    // Returns before the volume is set, so a new volume for the same track is ignored.
    if (Promusic->clip == track) return;
    Promusic->clip = track;
    if (musicOn()) Promusic->volume = volume;
    Promusic->play();
}

}  // namespace game
