#pragma once

#include "engine/Audio.h"

namespace game {

// The way sounds on an object's own source are played throughout the game: the clip is given
// to the source, which starts only if it is not already playing.
inline void playOnSource(engine::AudioSource* source, const engine::ClipRef& clip) {
    if (!source || !clip) return;
    source->clip = clip;
    if (!source->isPlaying()) source->play();
}

}  // namespace game
