/*
 * Keeps position, rotation and scale relative to the parent and works out world values by
 * recursing up the parents. Setters that take world values convert them to local ones first.
 * Almost every change ends in notifyMoved, which passes down the subtree so that listeners on
 * descendants hear of it too.
 */
#include "engine/Transform.h"

#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
Vec3 scaleBy(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 divideBy(Vec3 a, Vec3 b) {
    // An axis scaled to nearly nothing is divided by 1, so a flattened object gives finite
    // numbers, not infinity or NaN.
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}
}  // namespace

Vec3 Transform::positionUnderParent() const {
    return parent_->transformPoint(localPosition_);
}

void Transform::setPositionUnderParent(Vec3 world) {
    localPosition_ = parent_->inverseTransformPoint(world);
    notifyMoved();
}

void Transform::setLocalPosition(Vec3 local) {
    localPosition_ = local;
    notifyMoved();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    world = world.normalized();
    localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
    notifyMoved();
}

void Transform::setLocalRotation(Quat local) {
    localRotation_ = local.normalized();
    notifyMoved();
}

void Transform::setLocalScale(Vec3 scale) {
    bool scaled = !(scale == localScale_);
    // Only an object with a RectTransform counts as a layout edit, and only when its scale really
    // changes.
    if (scaled && owner_->getComponent<RectTransform>()) LayoutEdits::note();
    localScale_ = scale;
    notifyMoved(scaled);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scaleBy(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotation, then position: under an unrotated object at x = 10 with scale 2, local
    // x = 1 lands at 12. inverseTransformPoint undoes these in the opposite order.
    return position() + rotation() * scaleBy(local, lossyScale());
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return divideBy(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop of parents would make every walk up the hierarchy endless, so the new parent's
    // ancestors are searched first.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Debug::logError("\"" + owner_->name + "\" cannot become a child of its own child");
            return;
        }
    // Both are derived through the old parent, so they must be read before parent_ changes. The
    // local scale is left alone.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? parent_->rotation().inverse() * worldRot : worldRot;
    }
    notifyMoved(true);  // under another parent, the world scale may differ
    LayoutEdits::note();
    owner_->propagateActiveChange();
}

Transform* Transform::child(int i) const {
    if (i < 0 || i >= childCount()) {
        Debug::logError("\"" + owner_->name + "\" has no child " + std::to_string(i) + " (it has " +
                        std::to_string(childCount()) + ")");
        return nullptr;
    }
    return children_[static_cast<size_t>(i)];
}

Transform* Transform::find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->owner_->name == childName) return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Transform::setFromPhysics(Vec2 worldXY, Quat worldRotation) {
    // Physics is flat, so the object keeps its own world depth.
    Vec3 world{worldXY.x, worldXY.y, position().z};
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    localRotation_ = parent_ ? parent_->rotation().inverse() * worldRotation : worldRotation;
    // Only the children are told: this object's own listener may be the body that caused the move.
    for (Transform* c : children_) c->notifyMoved();
}

void Transform::tellListenerAndChildren(bool scaled) {
    if (listener_) {
        if (scaled) listener_->transformScaled();
        listener_->transformMoved();
    }
    for (Transform* c : children_) c->notifyMoved(scaled);
}

}  // namespace engine
