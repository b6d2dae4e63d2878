#include "content/juice/NetGive.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "shell/PlaySettings.h"

namespace content {

using namespace engine;

void NetGive::update() {
    bool goal = match().goalHappened;
    if (goal && !goalSeen_ && QualitySettings::level() > 0 && !game::motionReduced()) {
        // The goal is this net's when the ball lies past this end's line.
        GameObject* ball = GameObject::find("Ball");
        if (ball && ball->transform().position().x * side > mouth) age_ = 0;
    }
    goalSeen_ = goal;
    if (age_ >= seconds) return;
    age_ += Time::deltaTime();
    float t = std::fmin(age_, seconds);
    // A damped spring: out at once, back past rest a little, settled by the end.
    float give = 0.45f * std::exp(-t / 0.22f) * std::cos(t * 11.0f);
    if (age_ >= seconds) give = 0;
    float stretch = 1 + std::fmax(give, -0.08f);
    Vec3 at = transform().position();
    transform().setPosition({side * (mouth + depth * stretch / 2), at.y, at.z});
    transform().setLocalScale({stretch, 1 + 0.06f * std::fabs(give), 1});
}

}  // namespace content
