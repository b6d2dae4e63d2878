#include "fx/Rotator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

void Rotator::update() {
    float angle = engine::Time::time() * static_cast<float>(speed) * static_cast<float>(dir);
    transform().setRotation(engine::Quat::euler(0, 180, angle));
}

}  // namespace game
