#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"

namespace game {

// Plays the CPU side: glides its units into formation and, on its turn, flicks the unit
// nearest behind the ball at the ball.
class OpponentAI : public engine::Component {
  public:
    std::vector<engine::TextureRef> availableFlags;
    float shootPower = 40;
    float forcedCrazyMoveDelay = 0.7f;

    static inline std::vector<engine::GameObject*> myTeam;
    static inline bool opponentCanShoot = false;
    static inline bool canPerformCrazyMove = true;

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
};

// On each CPU unit: its selection circle while the CPU is on turn, and a sound on touching
// the ball.
class OpponentUnitController : public engine::Component {
  public:
    int unitIndex = 0;
    bool canShowSelectionCircle = true;
    engine::GameObject* selectionCircle = nullptr;
    engine::ClipRef unitsBallHit;

    void awake() override { canShowSelectionCircle = true; }
    void update() override;
    void onCollisionEnter(engine::GameObject& other) override;
};

}  // namespace game
