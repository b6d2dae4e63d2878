#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"
#include "shell/FlickRules.h"
#include "shell/Match.h"
#include "shell/MatchRecord.h"
#include "shell/MatchRules.h"

namespace game {

// The match director: reads the match keys at load, owns the match every component of the
// scene reads (`match`, shell/Match.h, reached through a MatchLink), runs the turns, the time
// bars and the clock, and holds the aftermaths of a shot and a goal and the settlement of the
// result. Its code is split by concern: GlobalGameManager.cpp (load, frame, sounds),
// ...Turns.cpp (turns, bars, clock), ...Aftermaths.cpp (shot and goal), ...Settlement.cpp (the
// end and its rewards). The scene's components reach it only as a MatchDirector, through the
// object that holds it: `MatchDirector::of(gameController)` where they hold that object (the
// flick, the ball, the CPU), `MatchDirector::find()` or a MatchLink elsewhere; no file of
// the scene's components but the match's wiring includes this header.
class GlobalGameManager : public engine::Component, public MatchDirector {
  public:
    // Set by the scene author.
    // Practice (the first lesson): side 1 alone on the pitch, every turn its own, no clock,
    // no time bars and no result; flicks, goals and their aftermaths as in a match.
    bool practice = false;
    std::vector<engine::TextureRef> playerAvatars;
    engine::Text* playerName = nullptr;
    engine::Text* aiName = nullptr;
    // Each side's team under its player's name, by team id.
    std::vector<std::string> teamNames;
    engine::Text* playerTeamName = nullptr;
    engine::Text* aiTeamName = nullptr;
    engine::Image* playerAvatar = nullptr;
    engine::Image* aiAvatar = nullptr;
    engine::GameObject* p2FormationButton = nullptr;
    engine::GameObject* p1TimeBar = nullptr;
    engine::GameObject* p2TimeBar = nullptr;
    engine::Image* p1TimeUIFill = nullptr;
    engine::Image* p2TimeUIFill = nullptr;
    bool useUIFillBars = true;
    engine::GameObject* goalPlane = nullptr;
    engine::ClipRef startWistle, finishWistle, WinClip, FailedClip;
    std::vector<engine::ClipRef> goalSfx, goalHappenedSfx, crowdChants;
    engine::GameObject* gameStatusPlane = nullptr;
    engine::GameObject* continueTournamentBtn = nullptr;
    // The buttons that play the match again (the result panel's, the pause panel's): hidden
    // once the result is final.
    std::vector<engine::GameObject*> restartButtons;
    engine::Image* statusTextureObject = nullptr;
    // The result panel's line of what the match paid, shown when it paid something.
    engine::GameObject* matchPayLine = nullptr;
    engine::Text* matchPay = nullptr;
    std::vector<engine::TextureRef> statusModes;
    engine::Camera* Maincamera = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* turnText = nullptr;  // whose turn, in words with an arrow toward the side
    engine::Text* playerGoalsText = nullptr;
    engine::Text* opponentGoalsText = nullptr;

    // Run-time values.
    int leaguePrize = 0;
    int leagueDuration = 0;
    float p1ShootTime = 0, p2ShootTime = 0;
    float p1TimeBarInitScale = 1, p2TimeBarInitScale = 1;
    float p1TimeBarCurrentScale = 1, p2TimeBarCurrentScale = 1;
    std::string remainingTime;
    int seconds = 0, minutes = 0;
    engine::GameObject* playerAIController = nullptr;
    engine::GameObject* opponentAIController = nullptr;
    engine::GameObject* ball = nullptr;
    engine::Vec3 ballStartingPosition{0, -0.81f, -0.7f};
    bool canPlayCrowdChants = true;

    void awake() override;
    void start() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void roundTurnManager();
    // What the turn label says now: "◀ Your turn", "CPU's turn ▶", "◀ Player 1", ...
    std::string turnLine() const;
    void setNewRound(int _ID);
    void updateTimeBars();
    void fillTimeBar(int _ID);
    void PushUIFill(int id, float amount);
    static float SafeFrac(float current, float initial);
    void manageGameStatus();
    void manageGameModes();
    void PlayerProfile();
    void settonormalcamerapos();
    void settoadscamerapos();
    void playSfx(const engine::ClipRef& _clip);
    engine::Sequence playCrowdChants();
    engine::Sequence managePostShoot(std::string _shootBy) override;
    engine::Sequence managePostGoal(std::string _goalBy) override;
    engine::Sequence EnableCrazyMoveForAI(float _delay) override;
    void manageGameFinishState() override;
    void setDestinationForPenaltyMode();

    bool resultIsFinal() const override { return resultIsFinal_; }

  private:
    void resetMatchState();
    // What the clock and score labels show now, so they are formatted only on a change.
    int shownClock_ = -1, shownPlayerGoals_ = -1, shownOpponentGoals_ = -1;
    engine::Sequence startSequence_();
    engine::Sequence slideBanner(engine::GameObject& banner, float fromX, float toX);
    void resetAfterGoal(const std::string& goalBy);
    bool settleAgainstCpu();  // false when the store refused the result
    // Adds the match to the record within `saved` and commits; announces what it earned.
    engine::SaveResult commitWithRecord(engine::Prefs::Transaction& saved);
    void showPay(int coins);
    void showTeamNames();
    void settleTwoPlayers();
    // What this match adds to the player's record (shell/MatchRecord.h).
    MatchOutcome outcome() const;
    void showResult(int picture, const engine::ClipRef& clip);
    void tournamentStep(engine::Prefs::Transaction& saved, int result);
    engine::TextureRef avatarAt(int index, const char* key) const;
    void setCamera(float size, engine::Vec3 position);
    // Seconds for a saved "GameTime" index; any other index plays the first length.
    static float matchLength(int index);
    static float leagueLength(int seconds);  // a saved league length, checked
    // The match is a shoot-out when its key says so or when it runs in the shoot-out's scene.
    static bool isShootOut();

    engine::AudioSource* source_ = nullptr;
    bool settled_ = false;
    bool resultIsFinal_ = false;
    bool chantWaiting_ = false;
    bool turnRanOut_ = false;  // the turn now ending ended for its time
};

}  // namespace game
