#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"

namespace game {

// The profile panel of the main menu: a name and an avatar, saved for 50 coins or after a
// reward video.
class ProfileScript : public engine::Component {
  public:
    static constexpr int price = 50;
    static constexpr int minimumNameLength = 3;  // characters

    std::vector<engine::TextureRef> Avatars;
    engine::Image* profilePanelAvatar = nullptr;
    engine::Image* mainAvatar = nullptr;
    engine::InputField* profilePanelNameInput = nullptr;
    int selectedAvatarIndex = 0;
    engine::Text* mainName = nullptr;
    engine::GameObject* profilepanel = nullptr;
    engine::GameObject* mainContent = nullptr;
    engine::GameObject* VideDonebtn = nullptr;

    void start() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void LoadProfile();
    void OpenProfile();
    void CloseProfile();
    void SelectAvatar(int index);
    void SaveProfile();
    void PriceDonePress();
    void VideoDonePress();

  private:
    engine::TextureRef avatar(int index) const;
    std::string typedName() const;
    // Saves the name and face, paying `cost` coins with them; false when the store refused
    // (nothing changed).
    bool save(int cost);
    void offerVideo();  // the video button, only while a reward video is ready

    std::string savedName_;  // the name as saved, which may be longer than the field
    std::string shownName_;  // what the field showed when the profile was loaded
};

}  // namespace game
