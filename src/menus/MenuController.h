#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"
#include "shell/MatchMode.h"

namespace game {

// The main menu: balance and wins, the five mode buttons, the ways to the shops, and the
// sound, music and graphics settings with one marker shown per setting.
class MenuController : public engine::Component {
  public:
    engine::Text* playerWins = nullptr;
    engine::Text* playerMoney = nullptr;
    std::vector<engine::GameObject*> GraSelected;    // one per quality level, in level order
    std::vector<engine::GameObject*> VolSelected;    // 0 sound on, 1 sound off
    std::vector<engine::GameObject*> MusicSelected;  // 0 music on, 1 music off

    void awake() override;
    void publishState(engine::PublishedState& state) const override;

    void LoadSinglePlayerMode();
    void LoadTwoPlayersMode();
    void LoadTournamentMode();
    void LoadPenaltyKicksMode();
    void LoadCrazyMode();
    // The handler of a mode's button (kModes' menuButton names it).
    using Handler = void (MenuController::*)();
    static Handler modeHandler(MatchMode::Choice choice);
    void LoadLesson();
    void OpenRecords();
    void OpenCoinShop();
    void OpenShop();
    void OpenBuyItemsScene();
    void GetFreeCoins();
    void QuiteGame();
    void SetVolume();
    void SetMusic();
    void GraphicsFunction(int index);
    void PlaySoundEffect(const engine::ClipRef& thisclip);
    void Openlink(const std::string& link);

    engine::Sequence LoadScene(std::string sceneToLoad);
    void Selectedgra(engine::GameObject* thisone);
    void SelectedVol(engine::GameObject* thisone);
    void SelectedMusic(engine::GameObject* thisone);

    // Shows the saved balance and wins on their labels (the profile panel pays from here).
    void showBalance();

  private:
    void chooseMode(MatchMode::Choice choice);
    void buttonSound();
    static void showOnly(const std::vector<engine::GameObject*>& markers,
                         engine::GameObject* thisone);
    static engine::GameObject* marker(const std::vector<engine::GameObject*>& markers, int i);
};

}  // namespace game
