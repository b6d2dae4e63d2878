#include "fx/WheelRotator.h"

#include "shell/PlaySettings.h"

namespace game {

void WheelRotator::update() {
    if (motionReduced()) return;  // the wheels rest where they stand
    engine::Quat turn = engine::Quat::euler(direction * speed);
    for (engine::Transform* wheel : wheels)
        if (wheel) wheel->setLocalRotation(wheel->localRotation() * turn);
}

}  // namespace game
