#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace content {

// A panel that takes the screen over hides what it replaces while it shows (the match's
// display under its result panel, which names both sides itself), and shows it again after.
class HidesWhileShown : public engine::Component {
  public:
    std::vector<engine::GameObject*> hidden;

    void onEnable() override {
        for (engine::GameObject* o : hidden)
            if (o) o->setActive(false);
    }
    void onDisable() override {
        for (engine::GameObject* o : hidden)
            if (o) o->setActive(true);
    }
};

}  // namespace content
