#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"

namespace game {

// The CPU name shuffle: like a slot machine it spins through names and avatars, fastest in
// the middle of its run, settles on one, saves it and opens the league screen.
class AIName : public engine::Component {
  public:
    engine::Text* aiName = nullptr;
    engine::Text* playerName = nullptr;
    engine::Image* aiAvatar = nullptr;
    engine::Image* playerAvatar = nullptr;
    std::vector<engine::TextureRef> aiAvatars;
    engine::AudioSource* shuffleAudio = nullptr;
    engine::ClipRef shuffleClip;
    bool loopDuringShuffle = true;

    static constexpr std::array<const char*, 10> firstNames = {
        "Alex",  "Jordan", "Taylor",  "Morgan", "Casey",
        "Riley", "Jamie",  "Cameron", "Drew",   "Quinn"};
    static constexpr std::array<const char*, 10> lastNames = {
        "Smith",  "Johnson", "Brown", "Taylor", "Anderson",
        "Thomas", "Jackson", "White", "Harris", "Martin"};

    std::string lastTransientName;
    int lastTransientAvatarIndex = -1;

    void start() override;
    void onDestroy() override;
    void publishState(engine::PublishedState& state) const override;

    void StartShuffle(bool instant, float duration, float startInterval);
    void StopShuffle();
    void Player();
    void RandomizeName();
    engine::Sequence ShuffleAndPick(float duration, float startInterval);
    void SaveSelectionToPrefs(const std::string& name, int avatarIndex);
    engine::Sequence WaitAndLoadScene();
    bool shuffling() const { return shuffle_.valid(); }

  private:
    std::string drawName() const;
    int drawAvatar();  // shows it too; -1 when there is nothing to show
    void stopAudio();

    engine::SequenceHandle shuffle_;
};

}  // namespace game
