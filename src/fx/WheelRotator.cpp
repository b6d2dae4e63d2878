#include "fx/WheelRotator.h"

namespace game {

void WheelRotator::update() {
    engine::Quat turn = engine::Quat::euler(direction * speed);
    for (engine::Transform* wheel : wheels)
        if (wheel) wheel->setLocalRotation(wheel->localRotation() * turn);
}

}  // namespace game
