#include "fx/FadeIn.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

using namespace engine;

void FadeIn::collect(GameObject& o) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics_.push_back({g, g->color.a});
    for (int i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i)->gameObject());
}

void FadeIn::onEnable() {
    // The alphas it ends at are the panel's own, read when it was built (its first showing).
    if (graphics_.empty()) collect(gameObject());
    started_ = Time::realtimeSinceStartup();
    apply(0);
}

void FadeIn::apply(float k) {
    for (auto& [graphic, alpha] : graphics_) graphic->color.a = alpha * k;
}

void FadeIn::update() {
    if (started_ < 0) return;
    double k = std::clamp((Time::realtimeSinceStartup() - started_) / seconds, 0.0, 1.0);
    apply(static_cast<float>(k * (2 - k)));  // eases out
    if (k >= 1) started_ = -1;
}

}  // namespace game
