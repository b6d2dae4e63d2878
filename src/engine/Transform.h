#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Engine parts that mirror a transform elsewhere (a physics body) hear of every move.
class TransformListener {
  public:
    virtual void transformMoved() = 0;
    virtual void transformScaled() {}  // before transformMoved, when the world scale may differ

  protected:
    ~TransformListener() = default;
};

// Position, rotation and scale of an object, relative to its parent. World values are derived
// on demand by walking up the parents, so a moved parent carries its children at once.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Inline for the common case of an object without a parent: the per-frame hot path.
    Vec3 position() const { return parent_ ? positionUnderParent() : localPosition_; }
    void setPosition(Vec3 world) {
        if (parent_) return setPositionUnderParent(world);
        localPosition_ = world;
        notifyMoved();
    }
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 local);
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    Quat rotation() const;
    void setRotation(Quat world);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat local);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    Transform* parent() const { return parent_; }
    // Keeps the world position and rotation unless told otherwise.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null, with an error line, when i is out of range.
    Transform* child(int i) const;
    Transform* find(const std::string& childName) const;
    bool isChildOf(const Transform& ancestor) const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // The physics body moves the object without being told of its own move.
    void setFromPhysics(Vec2 worldXY, Quat worldRotation);
    void setListener(TransformListener* listener) { listener_ = listener; }

  private:
    friend class GameObject;
    friend class World;
    Vec3 positionUnderParent() const;
    void setPositionUnderParent(Vec3 world);
    void notifyMoved(bool scaled = false) {
        if (listener_ || !children_.empty()) tellListenerAndChildren(scaled);
    }
    void tellListenerAndChildren(bool scaled);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    TransformListener* listener_ = nullptr;
};

}  // namespace engine
