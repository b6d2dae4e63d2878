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
#include "match/FlickRules.h"
#include "match/MatchRules.h"
#include "shell/MatchRecord.h"

namespace game {

// The match director: reads the match keys at load, owns the match-wide state every match
// component reads (the static fields), runs the turns, the time bars and the clock, and
// holds the aftermaths of a shot and a goal and the settlement of the result. Its code is
// split by concern: GlobalGameManager.cpp (load, frame, sounds), ...Turns.cpp (turns, bars,
// clock), ...Aftermaths.cpp (shot and goal), ...Settlement.cpp (the end and its rewards).
class GlobalGameManager : public engine::Component {
  public:
    // The match state every match component reads. awake sets every one of them afresh at
    // each load of a match scene (resetMatchState), so that no match leaks into the next;
    // the tuning they start from lives in MatchRules.h and FlickRules.h.
    // The mode and the clock.
    static inline int gameMode = 0;
    static inline bool isPenaltyKick = false;
    static inline float gameTimer = 0;
    // Tuning, from the rules: a turn's base length, the longest drag that adds power, the
    // wait after a flick, the goals a side may pass to win.
    static inline float baseShootTime = rules::baseTurnTime;
    static inline float maxDistance = flick::fullDrag;
    static inline float timeStepToAdvanceRound = rules::shotWait;
    static inline int goalLimit = rules::goalLimit;
    // Turns, aftermaths and the end.
    static inline int round = 0;
    static inline bool playersTurn = false;
    static inline bool opponentsTurn = false;
    static inline bool shootHappened = false;
    static inline bool goalHappened = false;
    static inline bool gameIsFinished = false;
    // The score and the statistics.
    static inline int playerGoals = 0;
    static inline int opponentGoals = 0;
    static inline int playerPasses = 0;
    static inline int playerShoots = 0;
    static inline int playerShootToGate = 0;
    static inline int opponentPasses = 0;
    static inline int opponentShoots = 0;
    static inline int opponentShootToGate = 0;
    static inline int playerGoalsFromOwnHalf = 0;  // side 1's, last touched in its own half
    static inline int playerLargestDeficit = 0;    // the most goals side 1 has been behind
    // The shoot-out's spots, and where each side walks to next.
    static inline engine::Vec3 penaltyKickStartPosition = rules::penaltyKickerSpot;
    static inline engine::Vec3 penaltyKickGKPosition = rules::penaltyKeeperSpot;
    static inline engine::Vec3 penaltyKickBallPosition = rules::penaltyBallSpot;
    static inline engine::Vec3 playerDestination{};
    static inline engine::Vec3 AIDestination{};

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
    engine::Sequence managePostShoot(std::string _shootBy);
    engine::Sequence managePostGoal(std::string _goalBy);
    engine::Sequence EnableCrazyMoveForAI(float _delay);
    void manageGameFinishState();
    void setDestinationForPenaltyMode();

    // The director of the running match, or null outside one.
    static GlobalGameManager* find();
    // A league or tournament match, once settled, stays settled: its prize or its stage is
    // not won again by playing it once more.
    bool resultIsFinal() const { return resultIsFinal_; }

  private:
    static void resetMatchState();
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
};

}  // namespace game
