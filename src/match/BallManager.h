#pragma once

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "shell/Match.h"

namespace game {

// The ball: rolling friction by speed, kept on the pitch plane and nudged back from the
// edges, shots on goal counted, goals reported, a sound on the posts and a spin from units.
class BallManager : public engine::Component {
  public:
    engine::GameObject* gameController = nullptr;
    float threshold = 8;
    engine::GameObject* playerGate = nullptr;
    engine::GameObject* opponentGate = nullptr;
    float distanceToPlayerGate = 0, distanceToOpponentGate = 0;
    float ballSpeed = 0;
    bool frFlag = false;
    int rotationSpeed = 15;
    bool canCheck = true;
    // Whether the latest unit to touch the ball was side 1's, and where the ball was then (side
    // 1's own half: x < 0); a goal forgets it.
    bool side1TouchedLast = false;
    float side1LastTouchX = 0;
    engine::ClipRef ballHitPost;

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onCollisionEnter(engine::GameObject& other) override;
    void onTriggerEnter(engine::GameObject& other) override;

    void manageBallFriction();
    void checkForShootToGoal();
    void moveTheBallAwayFromBorders();
    engine::Sequence reactiveCheck();
    engine::Sequence fakeRotation();
    void playSfx(const engine::ClipRef& clip);

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

// On each human unit: a sound when it touches the ball.
class playerColliderManager : public engine::Component {
  public:
    engine::ClipRef unitsBallHit;
    void onCollisionEnter(engine::GameObject& other) override;
};

}  // namespace game
