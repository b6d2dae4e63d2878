#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"

namespace game {

// The tournament screen: an eight-team knockout kept in the store, drawn at its start and
// shown stage by stage; the player's team plays the first pairing of every stage.
class TournamentManager : public engine::Component {
  public:
    static constexpr int finalPrize = 5000;

    static inline int torunamentLevel = 0;
    std::vector<engine::TextureRef> availableFlags;  // by team id
    // Bracket pictures: images (or world renderers) that show a flag; levels B to D start
    // switched off and are switched on as they are filled.
    std::vector<engine::GameObject*> LevelATeams, LevelBTeams, LevelCTeams, LevelDTeams;
    // The eight teams' names beside their first-round flags, and the names by team id.
    std::vector<engine::Text*> LevelATeamNames;
    std::vector<std::string> teamNames;
    engine::Button* btnStart = nullptr;
    engine::Text* btnStartText = nullptr;
    engine::GameObject* btnExit = nullptr;

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void ClickStart();
    void ClickExit();
    // Back to the menu with the bracket kept, as the back key does.
    void GoBack();

    static void resetTournamentSettings();
    static void resetTournamentSettings(engine::Prefs::Transaction& t);
    void setLevelASettings();
    void setLevelASettings(engine::Prefs::Transaction& draw);
    void setLevelBSettings();
    void setLevelCSettings();
    void setLevelDSettings();
    // Sattolo's shuffle: every entry leaves its place.
    static void shuffleList(std::vector<int>& _List);
    void processStart();
    void AdvanceInTournament();
    void printTeams();

  private:
    void buttonSound();
    void show(const std::vector<engine::GameObject*>& level, int slot, int team);
    void showLevelA();
    void showLevelB();
    void showLevelC();
    void caption(const char* text);
    void afterMatchButtons();
    void playMatch(int player, int opponent);
    void endTournament(int prize);
    // Saves what a stage drew; when the store refuses, the stage cannot be played from.
    bool saveStage(engine::Prefs::Transaction& t);
    bool stageKnown() const { return torunamentLevel >= 0 && torunamentLevel <= 3; }
};

}  // namespace game
