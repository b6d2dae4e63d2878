#include "content/scenes/MusicPlayerBuild.h"

#include "content/sound/Sounds.h"
#include "engine/GameObject.h"
#include "shell/ProMusicmanager.h"

namespace content {

using namespace engine;

void buildMusicPlayer() {
    Sounds& sounds = Sounds::get();
    GameObject& o = GameObject::create("ProMusicmanager");
    auto& player = o.addComponent<game::ProMusicmanager>();
    player.Prosoundeffects =
        &GameObject::create("SoundEffects", "", &o).addComponent<AudioSource>();
    auto& music = GameObject::create("Music", "", &o).addComponent<AudioSource>();
    music.loop = true;
    music.fadeOut = 0.15f;  // one track gives way to the next without a click
    player.Promusic = &music;
    // Each track is made when first played, or earlier by the sound worker.
    player.Musics.assign(4, nullptr);
    player.makeTrack = [](int n) {
        constexpr Sound tracks[] = {Sound::MusicLoading, Sound::MusicMenu, Sound::MusicSetup,
                                    Sound::MusicMatch};
        return n >= 0 && n < 4 ? Sounds::get().clip(tracks[n]) : nullptr;
    };
    player.btnpressclip = sounds.clip(Sound::Click);
    player.UnlockedClip = sounds.clip(Sound::Unlock);
    player.GetCashClip = sounds.clip(Sound::Cash);
    player.errorclip = sounds.clip(Sound::Error);
}

}  // namespace content
