#include "fx/Rotator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "shell/PlaySettings.h"

namespace game {

void Rotator::update() {
    // With motion reduced it rests at its first pose.
    float angle = motionReduced()
                      ? 0.0f
                      : engine::Time::time() * static_cast<float>(speed) * static_cast<float>(dir);
    transform().setRotation(engine::Quat::euler(0, 180, angle));
}

}  // namespace game
