/*
 * Turns the pointer's screen position into a world point once a frame and puts the object at its x
 * and y, holding z at zOffset; a default CameraView stands in without a main camera.
 */
#include "match/mouseFollow.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace game {

using namespace engine;

void mouseFollow::start() {
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, zOffset});
}

void mouseFollow::earlyUpdate() {
    Camera* camera = Camera::main();
    Vec2 pointer = Input::pointerPosition();
    tmpPosition = camera
                      ? camera->screenToWorld(pointer, 10)
                      : CameraView{}.screenToWorld(pointer, 10, Screen::width(), Screen::height());
    transform().setPosition({tmpPosition.x, tmpPosition.y, zOffset});
}

}  // namespace game
