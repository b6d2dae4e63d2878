/*
 * Builds the music player's object with two audio sources as children, one for effects and a
 * looping one for music, then hands it the tracks and effect clips from Sounds.
 */
#include "content/MusicPlayerBuild.h"

#include "content/Sounds.h"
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
    player.Promusic = &music;
    // The order gives the index into Musics: loading 0, menu 1, setup 2, match 3.
    for (Sound track :
         {Sound::MusicLoading, Sound::MusicMenu, Sound::MusicSetup, Sound::MusicMatch})
        player.Musics.push_back(sounds.clip(track));
    player.btnpressclip = sounds.clip(Sound::Click);
    player.UnlockedClip = sounds.clip(Sound::Unlock);
    player.GetCashClip = sounds.clip(Sound::Cash);
    player.errorclip = sounds.clip(Sound::Error);
}

}  // namespace content
