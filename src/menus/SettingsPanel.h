#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"

namespace game {

// The menu's settings panel, beside the sound, music and graphics row: vibration, reduced
// motion and, where the consent service asks for it, the privacy choices, which open the
// consent form again.
class SettingsPanel : public engine::Component {
  public:
    engine::GameObject* settingsPanel = nullptr;  // the panel's canvas
    engine::Text* VibrationState = nullptr;       // "On" or "Off"
    engine::Image* VibrationPill = nullptr;
    engine::Text* ReduceMotionState = nullptr;
    engine::Image* ReduceMotionPill = nullptr;
    engine::GameObject* privacyEntry = nullptr;  // shown only where privacy options are asked for

    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void OpenSettings();
    void CloseSettings();
    void SetVibration();
    void SetReduceMotion();
    void OpenPrivacyOptions();

  private:
    void show();
    bool privacyFormOpen_ = false;
    // The form may outlive the menu: its answer reaches the panel only while this lives.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
