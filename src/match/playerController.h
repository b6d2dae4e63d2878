#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "shell/Match.h"
#include "teams/SideUnit.h"

namespace game {

// Flick control of a human unit: drag back from it to aim, release to flick it, once a turn.
class playerController : public engine::Component, public SideUnit {
  public:
    engine::GameObject* selectionCircle = nullptr;  // set by the scene author

    engine::GameObject* helperBegin = nullptr;
    engine::GameObject* helperEnd = nullptr;
    engine::GameObject* arrowPlane = nullptr;
    engine::GameObject* shootCircle = nullptr;
    engine::GameObject* aimPivot = nullptr;
    engine::GameObject* aimArrow = nullptr;
    engine::GameObject* aimArrowBody = nullptr;
    engine::GameObject* gameController = nullptr;

    float currentDistance = 0;
    float safeDistance = 0;
    float pwr = 0.1f;
    engine::Vec3 shootDirectionVector{};

    void awake() override;
    void update() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void onPointerCancel() override;
    void manageArrowTransform();
    // The flick as the match log keeps it, live or played again: logged, then applied.
    void flickAsLogged(const MatchLog::Event& flick);

  private:
    bool isOwn() const;
    int teamFlag() const;
    void showArrows(bool visible);

  private:
    MatchLink match;          // the match of the scene (shell/Match.h)
    engine::Vec3 toward_{};   // from the disc to the finger, at the last drag
    uint32_t pressTick_ = 0;  // the match tick the drag began at
    bool dragging_ = false;
};

}  // namespace game
