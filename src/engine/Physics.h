#pragma once

#include <limits>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tracked.h"

namespace engine {

class GameObject;
struct BodyRecord;

// A dynamic body in the pitch plane. A component may change drag or mass at any time: the
// next physics step uses the new value. Velocities set before the body exists are kept and
// applied when it appears.
class Rigidbody : public Component {
  public:
    TuningSetting<float> mass{1};
    TuningSetting<float> linearDrag{0};  // velocity decays as v / (1 + drag * dt) each step
    TuningSetting<float> angularDrag{0.05f};
    TuningSetting<bool> freezeRotation{false};
    ShapeSetting<bool> isKinematic{false};  // moved only by code, pushes others, is not pushed
    TuningSetting<bool> continuousDetection{false};  // for fast small bodies such as the ball

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // radians per second about z
    void setAngularVelocity(float w);
    void addForce(Vec2 force);      // spread over the next physics step
    void addImpulse(Vec2 impulse);  // changes the velocity by impulse / mass at once

  protected:
    void attachToEngine() override;
    void detachFromEngine() override;

  private:
    friend class PhysicsWorld;
    BodyRecord* record_ = nullptr;
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
    Vec2 pendingForce_{};
};

// Common to all shapes; offsets and sizes are in the object's local units and follow its
// scale. A disabled collider takes part in no contact and no ray cast. A change to any field
// rebuilds the body at the next physics step.
class Collider : public Component {
  public:
    ShapeSetting<Vec2> center{};
    ShapeSetting<bool> isTrigger{false};
    ShapeSetting<float> friction{0.2f};
    ShapeSetting<float> bounciness{0};
    // A thing a player picks up with a finger: a tap that lands on no collider picks it when
    // it lands within its outline grown toward a finger's width (Physics::fingerTarget).
    bool takesFinger = false;

  protected:
    void attachToEngine() override;
    void detachFromEngine() override;

  private:
    friend class PhysicsWorld;
};

class CircleCollider : public Collider {
  public:
    ShapeSetting<float> radius{0.5f};
};

class BoxCollider : public Collider {
  public:
    ShapeSetting<Vec2> size{Vec2{1, 1}};
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
};

struct RaycastHit {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0;
};

// Where a swept circle first touches a solid collider.
struct CastHit {
    GameObject* gameObject = nullptr;
    Vec2 centre{};  // the circle's centre at the touch
    Vec2 normal{};  // out of the collider touched
    float distance = 0;
};

namespace Physics {
// Rays run along the camera's view axis: the hit is the collider under the ray's point that
// is nearest the ray's origin along z, within maxDistance; triggers count unless told not to.
std::optional<RaycastHit> raycast(const Ray& ray,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  bool hitTriggers = true);
// Sweeps a circle in the pitch plane from `from` along `direction` for up to `maxDistance`:
// the first solid collider it touches, triggers and the `ignore` object's own aside. Bodies
// stand where the last physics step left them.
std::optional<CastHit> circleCast(Vec2 from, float radius, Vec2 direction, float maxDistance,
                                  const GameObject* ignore = nullptr);
// The collider that takes a finger (Collider::takesFinger) nearest `point`, among those whose
// outline, grown about itself until it is `finger` across, holds the point; solid ones only.
// Its distance is left for the caller, who knows where along the view the tap began.
std::optional<RaycastHit> fingerTarget(Vec2 point, float finger);
}  // namespace Physics

}  // namespace engine
