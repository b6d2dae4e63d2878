#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "shell/CpuLevel.h"
#include "shell/Match.h"
#include "teams/SideUnit.h"

namespace game {

// Plays the CPU side: glides its units into formation and, on its turn, flicks the unit
// nearest behind the ball at the ball.
class OpponentAI : public engine::Component {
  public:
    std::vector<engine::TextureRef> availableFlags;
    float shootPower = 40;
    float forcedCrazyMoveDelay = 0.7f;
    // The goal the CPU attacks: its line and mouth, for the Hard level's look-ahead.
    float attackLine = -16.5f, goalBottom = -4.7f, goalTop = 2.7f;
    CpuLevel level = CpuLevel::Normal;  // read from the store as the match starts

    static inline std::vector<engine::GameObject*> myTeam;

    engine::GameObject* target = nullptr;
    engine::GameObject* gameController = nullptr;
    engine::GameObject* PlayerBasketCenter = nullptr;
    engine::Vec3 directionToTarget{};
    bool isReadyToShoot = false;
    int opponentFormation = 0;
    engine::GameObject* bestShooter = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    engine::Sequence changeFormation(int formationIndex, float speed);
    engine::Sequence goToPosition(std::vector<engine::GameObject*> unit, engine::Vec3 pos,
                                  float speed);
    engine::Sequence shoot();

    // The unit nearest behind the ball (x beyond ball.x + 1.5), ties to the later; null if none.
    static engine::GameObject* chooseShooter(const std::vector<engine::GameObject*>& team,
                                             engine::Vec3 ball);
    // The aim point and the impulse of a normal (not penalty) shot.
    static engine::Vec3 aimPoint(engine::Vec3 shooter, float shooterScale, engine::Vec3 ball,
                                 engine::Vec3 goal);
    static engine::Vec3 impulse(engine::Vec3 direction, float shootPower, float teamPower);

    // How the levels differ from Normal: Easy's aim error either way (degrees) and its share of
    // the power; the shoot-out's kick offsets widened at Easy.
    static constexpr float easyAimError = 18;
    static constexpr float easyPowerLeast = 0.45f, easyPowerMost = 0.75f;

  private:
    // The unit and the point it is flicked at in open play, as the level chooses them.
    void chooseFlick(engine::Vec3 ball, engine::Vec3 goal);
    void logFlick(engine::Vec3 impulse);

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

// On each CPU unit: its selection circle while the CPU is on turn, and a sound on touching
// the ball.
class OpponentUnitController : public engine::Component, public SideUnit {
  public:
    bool canShowSelectionCircle = true;
    engine::GameObject* selectionCircle = nullptr;
    engine::ClipRef unitsBallHit;

    void awake() override { canShowSelectionCircle = true; }
    void update() override;
    void onCollisionEnter(engine::GameObject& other) override;

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace game
