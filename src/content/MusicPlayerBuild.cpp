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
    for (const char* track : {"music-loading", "music-menu", "music-setup", "music-match"})
        player.Musics.push_back(sounds.clip(track));
    player.btnpressclip = sounds.clip("click");
    player.UnlockedClip = sounds.clip("unlock");
    player.GetCashClip = sounds.clip("cash");
    player.errorclip = sounds.clip("error");
}

}  // namespace content
