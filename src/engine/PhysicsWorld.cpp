/*
 * Mirrors game objects into a Box2D world and brings the motion back. An object with a live
 * Rigidbody or Collider has one BodyRecord; components entering or leaving the engine call
 * relink(), which throws the old body away and builds a new one. step() takes over edited settings
 * and forces, advances Box2D, then writes the poses to the transforms. Contacts begun meanwhile
 * gather in contacts_ until dispatchEvents() hands them to components. Each fixture carries its
 * Collider's address as user data, which is how contacts and the ray, finger and circle queries
 * find their way back to game objects.
 */
#include "engine/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <chrono>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

// Every fixture whose box meets `box`: the candidates a query then tests shape by shape.
std::vector<b2Fixture*> fixturesIn(const b2World& world, const b2AABB& box) {
    struct Query final : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            // True asks Box2D to go on; false would end the query at the first fixture.
            return true;
        }
    } query;
    world.QueryAABB(&query, box);
    return std::move(query.found);
}

Quat aroundZ(float radians) {
    return Quat::angleAxis(radians * Mathf::Rad2Deg, {0, 0, 1});
}

// The body's angle is the turn of the object's right axis in the pitch plane; the rest of its
// rotation (a unit laid face-up, say) rides along unchanged.
float planarAngle(Quat rotation) {
    Vec3 r = rotation * Vec3{1, 0, 0};
    // With the right axis pointing along z nothing of it is left in the plane, so there is no
    // direction to measure and the angle is 0.
    if (std::fabs(r.x) < 1e-6f && std::fabs(r.y) < 1e-6f) return 0;
    return std::atan2(r.y, r.x);
}

Vec2 scaleXY(const GameObject& o) {
    Vec3 s = o.transform().lossyScale();
    // Absolute values, since shape sizes must be positive: an object mirrored with scale -2 gets
    // the size of one with scale 2.
    return {std::fabs(s.x), std::fabs(s.y)};
}
}  // namespace

// Ties one object to its Box2D body. `rb` is null for an object with colliders alone, whose body
// is static. records_ owns the record, while order_, the transform's listener and
// Rigidbody::record_ hold plain pointers to it, so relink() has to clear those before the record
// goes.
struct BodyRecord final : TransformListener {
    PhysicsWorld* physics = nullptr;
    GameObject* object = nullptr;
    Rigidbody* rb = nullptr;
    b2Body* body = nullptr;
    // What is left of the rotation once the planar angle is taken out: rotation = aroundZ(angle) *
    // base. Box2D knows only the angle, so pullTransforms() needs this to restore the rest.
    Quat base{};
    std::vector<Collider*> colliders;  // the live colliders the fixtures were built from
    uint64_t signature = 0;
    bool awakeAtLastPull = true;

    // A new scale may mean new fixture sizes: the next step compares.
    void transformScaled() override { ++PhysicsEdits::shapes; }

    void transformMoved() override {
        if (!body) return;
        Vec3 p = object->transform().position();
        Quat rot = object->transform().rotation();
        float angle = planarAngle(rot);
        // Recomputed along with the angle; with the old base, the next pull would undo a tilt just
        // given to the object.
        base = aroundZ(-angle) * rot;
        body->SetTransform({p.x, p.y}, angle);
        // Box2D does not wake a body for SetTransform, and one left asleep would not react to its
        // new surroundings.
        body->SetAwake(true);
    }

    // A hash of the shape settings the fixtures were built from, so that a change made by a
    // component between steps is noticed without allocating anything.
    uint64_t currentSignature() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](float v) {
            // The bits are hashed, not the value, so even a NaN setting matches itself and does
            // not cause a rebuild at each step. As every value is multiplied in, the order of the
            // calls counts.
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        };
        Vec2 sc = scaleXY(*object);
        mix(sc.x);
        mix(sc.y);
        // Static, dynamic and kinematic give 0, 1 and 2, so switching isKinematic also changes the
        // hash and gets the body rebuilt with the other type.
        mix(rb ? (rb->isKinematic ? 2.f : 1.f) : 0.f);
        for (const Collider* c : colliders) {
            mix(c->center->x);
            mix(c->center->y);
            mix(c->isTrigger ? 1.f : 0.f);
            mix(c->friction);
            mix(c->bounciness);
            if (auto* circle = dynamic_cast<const CircleCollider*>(c)) mix(circle->radius);
            if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
                mix(box->size->x);
                mix(box->size->y);
            }
        }
        return h;
    }
};

// Box2D calls this in the middle of Step, when its world is locked and no body may be made or
// destroyed. It therefore only notes the pair; handlers, which may do either, run later from
// dispatchEvents().
class ContactRecorder final : public b2ContactListener {
  public:
    // Holds a reference to the world's contacts_ for good. dispatchEvents() swaps that vector's
    // contents, not the vector itself, so the reference stays right.
    explicit ContactRecorder(std::vector<PhysicsWorld::Contact>& out) : out_(out) {}
    void BeginContact(b2Contact* contact) override {
        auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        // One sensor is enough to make the pair a trigger contact. Box2D begins contacts only
        // where at least one body is dynamic, so a static trigger does not notice a kinematic
        // body.
        out_.push_back({&a->gameObject(), &b->gameObject(),
                        contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()});
    }

  private:
    std::vector<PhysicsWorld::Contact>& out_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2{0, 0})),
      recorder_(std::make_unique<ContactRecorder>(contacts_)) {
    world_->SetContactListener(recorder_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Listeners go first, so that no transform can call into a record that is about to be freed.
    // The objects must still be alive here.
    for (auto* r : order_) r->object->transform().setListener(nullptr);
    records_.clear();
    world_.reset();
}

void PhysicsWorld::startAfresh() {
    // Records point at bodies inside world_, so the world may be replaced only when none are left.
    if (!records_.empty()) return;
    contacts_.clear();
    dispatching_.clear();
    stale_.clear();
    world_ = std::make_unique<b2World>(b2Vec2{0, 0});
    // The listener belonged to the old world; without this line the new one would report no
    // contacts.
    world_->SetContactListener(recorder_.get());
}

// Rebuilds an object's body from the components that are live now. The first live Rigidbody found
// is used, and an object with no live Rigidbody or Collider ends up without a body.
void PhysicsWorld::relink(GameObject& object) {
    Rigidbody* rb = nullptr;
    bool hasCollider = false;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<Rigidbody*>(c.get()); r && !rb) rb = r;
        if (dynamic_cast<Collider*>(c.get())) hasCollider = true;
    }
    auto it = records_.find(&object);
    Vec2 keepVelocity{};
    float keepSpin = 0;
    if (it != records_.end()) {
        BodyRecord& old = *it->second;
        if (old.rb && old.body) {
            keepVelocity = {old.body->GetLinearVelocity().x, old.body->GetLinearVelocity().y};
            keepSpin = old.body->GetAngularVelocity();
            // The speed moves to the Rigidbody's pending fields, from where build() gives it to
            // the new body. If no new body comes, velocity() goes on answering from there.
            old.rb->pendingVelocity_ = keepVelocity;
            old.rb->pendingAngularVelocity_ = keepSpin;
            old.rb->record_ = nullptr;
        }
        // Its fixtures and contacts go with it, so shapes that still touch after a rebuild begin
        // their contact anew and are reported again.
        if (old.body) world_->DestroyBody(old.body);
        object.transform().setListener(nullptr);
        std::erase(order_, &old);
        records_.erase(it);
    }
    if (!rb && !hasCollider) return;

    auto record = std::make_unique<BodyRecord>();
    record->physics = this;
    record->object = &object;
    record->rb = rb;
    build(*record);
    object.transform().setListener(record.get());
    // These plain pointers stay good after the record moves into records_: moving a unique_ptr
    // does not move what it points to.
    if (rb) rb->record_ = record.get();
    order_.push_back(record.get());
    records_.emplace(&object, std::move(record));
}

// Makes the body at the object's present pose, with a fixture for each live circle or box
// collider. Needs r.object and r.rb to be set, and leaves r.colliders and r.signature matching
// what was built.
void PhysicsWorld::build(BodyRecord& r) {
    Vec3 p = r.object->transform().position();
    Quat rot = r.object->transform().rotation();
    float angle = planarAngle(rot);
    r.base = aroundZ(-angle) * rot;

    b2BodyDef def;
    def.type = !r.rb ? b2_staticBody : (r.rb->isKinematic ? b2_kinematicBody : b2_dynamicBody);
    def.position = {p.x, p.y};
    def.angle = angle;
    r.body = world_->CreateBody(&def);

    Vec2 scale = scaleXY(*r.object);
    r.colliders.clear();
    for (auto* c : r.object->getComponents<Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        r.colliders.push_back(c);
        b2FixtureDef fd;
        fd.isSensor = c->isTrigger;
        fd.friction = c->friction;
        fd.restitution = c->bounciness;
        fd.restitutionThreshold = 0.5f;
        // Density only sets how weight is shared among the solid shapes, since pushSettings()
        // scales the total to `mass`. Triggers weigh nothing and so do not shift the centre of
        // mass.
        fd.density = c->isTrigger ? 0.0f : 1.0f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        b2Vec2 center{c->center->x * scale.x, c->center->y * scale.y};
        if (auto* circle = dynamic_cast<CircleCollider*>(c)) {
            b2CircleShape shape;
            shape.m_p = center;
            // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale
            // (2, 3) gives 1.5. The floor keeps a zero size from making a degenerate shape.
            shape.m_radius = std::max(0.001f, circle->radius * std::max(scale.x, scale.y));
            fd.shape = &shape;
            // Box2D copies the shape, so the local one may go out of scope.
            r.body->CreateFixture(&fd);
        } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            b2PolygonShape shape;
            // SetAsBox takes half extents: size 4 at scale 1 is passed as 2.
            shape.SetAsBox(std::max(0.001f, box->size->x * scale.x * 0.5f),
                           std::max(0.001f, box->size->y * scale.y * 0.5f), center, 0);
            fd.shape = &shape;
            r.body->CreateFixture(&fd);
        }
    }
    // Taken only after the loop, because the hash runs over r.colliders.
    r.signature = r.currentSignature();
    if (r.rb) {
        pushSettings(r);
        // Velocities come after pushSettings(): changing the fixed rotation there clears the spin,
        // and a new mass may alter the velocity.
        r.body->SetLinearVelocity({r.rb->pendingVelocity_.x, r.rb->pendingVelocity_.y});
        r.body->SetAngularVelocity(r.rb->pendingAngularVelocity_);
    }
}

void PhysicsWorld::pushSettings(BodyRecord& r) {
    Rigidbody& rb = *r.rb;
    b2Body& body = *r.body;
    if (body.GetLinearDamping() != rb.linearDrag)
        body.SetLinearDamping(std::max(0.0f, rb.linearDrag.get()));
    if (body.GetAngularDamping() != rb.angularDrag)
        body.SetAngularDamping(std::max(0.0f, rb.angularDrag.get()));
    // Box2D works the mass out again from the densities when this changes, so it has to come
    // before the mass is set below.
    if (body.IsFixedRotation() != rb.freezeRotation) body.SetFixedRotation(rb.freezeRotation);
    if (body.IsBullet() != rb.continuousDetection) body.SetBullet(rb.continuousDetection);
    if (body.GetType() == b2_dynamicBody) {
        // A mass that is zero, negative, tiny, infinite or NaN counts as 1.
        float mass = rb.mass > 1e-4f && std::isfinite(rb.mass.get()) ? rb.mass.get() : 1.0f;
        if (std::fabs(body.GetMass() - mass) > 1e-6f * mass) {
            b2MassData md;
            body.GetMassData(&md);
            if (md.mass > 0) {
                // Box2D gives and takes inertia about the body's origin. The part due to the
                // centre's offset is taken off, the rest scaled by the mass ratio, and the offset
                // put back for the new mass: mass 4, centre (1, 0) and I = 10 become, for mass 2,
                // (10 - 4) * 0.5 + 2 = 5.
                md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * (mass / md.mass) +
                       mass * b2Dot(md.center, md.center);
            } else {
                // With no mass reported there is no inertia to scale, so one is made up from the
                // mass: 2 gives 1.
                md.I = 0.5f * mass;
            }
            md.mass = mass;
            body.SetMassData(&md);
        }
    }
    pushForce(r);
}

void PhysicsWorld::pushForce(BodyRecord& r) {
    Rigidbody& rb = *r.rb;
    if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) {
        r.body->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
        // Cleared once handed over, so that a force acts in one step only, however many steps
        // follow.
        rb.pendingForce_ = {};
    }
}

void PhysicsWorld::step(float dt) {
    using Clock = std::chrono::steady_clock;
    auto began = Clock::now();
    // Settings are mirrored in Box2D only after an edit to one: between edits a step compares
    // two counters, and a sleeping body, which cannot have moved, is not read back.
    if (PhysicsEdits::shapes != seenShapeEdits_) {
        seenShapeEdits_ = PhysicsEdits::shapes;
        // Collected first and relinked afterwards, because relink() changes order_, which must not
        // happen while the loop walks it.
        stale_.clear();
        for (auto* r : order_)
            if (r->currentSignature() != r->signature) stale_.push_back(r->object);
        for (auto* o : stale_) relink(*o);
    }
    bool retune = PhysicsEdits::tunings != seenTuningEdits_;
    seenTuningEdits_ = PhysicsEdits::tunings;
    // pushSettings() ends with pushForce(), so forces go in either way. Bodies without a Rigidbody
    // are static and have neither.
    for (auto* r : order_)
        if (r->rb) retune ? pushSettings(*r) : pushForce(*r);
    auto box2d = Clock::now();
    // 8 velocity and 3 position iterations of the solver.
    world_->Step(dt, 8, 3);
    auto stepped = Clock::now();
    pullTransforms();
    // Running sums: `seconds` covers the whole step, Box2D's share included, and divided by
    // `steps` gives the mean.
    stepTimes_.box2dSeconds += std::chrono::duration<double>(stepped - box2d).count();
    stepTimes_.seconds += std::chrono::duration<double>(Clock::now() - began).count();
    ++stepTimes_.steps;
}

void PhysicsWorld::pullTransforms() {
    for (auto* r : order_) {
        if (!r->rb || r->body->GetType() == b2_staticBody) continue;
        // A body that fell asleep in this step still moved in it: it is read once more.
        bool awake = r->body->IsAwake();
        if (!awake && !r->awakeAtLastPull) continue;
        r->awakeAtLastPull = awake;
        b2Vec2 p = r->body->GetPosition();
        // The base stands on the right, so the turn about z is applied on top of the object's own
        // tilt.
        r->object->transform().setFromPhysics({p.x, p.y}, aroundZ(r->body->GetAngle()) * r->base);
    }
}

void PhysicsWorld::dispatchEvents(World& world) {
    // Handlers may cause contacts of their own (a teleport); those wait for the next round.
    dispatching_.clear();
    dispatching_.swap(contacts_);
    for (const Contact& c : dispatching_) {
        // Asked anew for each contact, since the handlers of an earlier one may have destroyed or
        // switched off either object. The pointers are read even for destroyed objects, so those
        // must stay allocated until this has run.
        auto usable = [](GameObject* o) { return !o->isDestroyed() && o->activeInHierarchy(); };
        if (!usable(c.a) || !usable(c.b)) continue;
        GameObject* a = c.a;
        GameObject* b = c.b;
        if (c.trigger) {
            world.forEachLiveComponent(*a, [&](Component& k) { k.onTriggerEnter(*b); });
            world.forEachLiveComponent(*b, [&](Component& k) { k.onTriggerEnter(*a); });
        } else {
            world.forEachLiveComponent(*a, [&](Component& k) { k.onCollisionEnter(*b); });
            world.forEachLiveComponent(*b, [&](Component& k) { k.onCollisionEnter(*a); });
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                bool hitTriggers) const {
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            // Box2D's tree keeps boxes somewhat larger than the shapes, so a fixture reported here
            // may still miss the point.
            if (f->TestPoint(point)) hits.push_back(f);
            return true;
        }
    } query;
    query.point = {ray.origin.x, ray.origin.y};
    b2AABB box;
    box.lowerBound = query.point - b2Vec2{1e-4f, 1e-4f};
    box.upperBound = query.point + b2Vec2{1e-4f, 1e-4f};
    world_->QueryAABB(&query, box);

    std::optional<RaycastHit> best;
    uint64_t bestId = 0;
    for (b2Fixture* f : query.hits) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        if (!hitTriggers && c->isTrigger) continue;
        GameObject& o = c->gameObject();
        // Depth is the object's z less the ray's: from z = -10, an object at 0 is 10 away, while
        // one at -12 gives -2 and is passed over as behind.
        float distance = o.transform().position().z - ray.origin.z;
        if (distance < 0 || distance > maxDistance) continue;
        // Equal distances go to the lower id, so the answer does not hang on the order in which
        // Box2D reports fixtures.
        bool nearer =
            !best || distance < best->distance || (distance == best->distance && o.id() < bestId);
        if (!nearer) continue;
        best =
            RaycastHit{&o, c, {ray.origin.x, ray.origin.y, o.transform().position().z}, distance};
        bestId = o.id();
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorld::fingerTarget(Vec2 point, float finger) const {
    // Written this way round, the test turns away NaN as well as zero and negative widths.
    if (!(finger > 0)) return std::nullopt;
    const b2Vec2 at{point.x, point.y};
    b2AABB box;
    // Half a finger each way is enough, as `reach` below cannot exceed finger / 2.
    box.lowerBound = at - b2Vec2{finger / 2, finger / 2};
    box.upperBound = at + b2Vec2{finger / 2, finger / 2};

    b2CircleShape dot;
    dot.m_radius = 0;
    std::optional<RaycastHit> best;
    float bestGap = 0;
    uint64_t bestId = 0;
    for (b2Fixture* f : fixturesIn(*world_, box)) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        if (c->isTrigger || !c->takesFinger) continue;
        GameObject& o = c->gameObject();
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            // A thing already a finger across keeps its outline; a smaller one grows to it.
            const b2AABB& extent = f->GetAABB(child);
            b2Vec2 span = extent.upperBound - extent.lowerBound;
            // How far the outline grows on each side: for a finger of 1, a box of 0.4 by 2 gets (1
            // - 0.4) / 2 = 0.3, and one of 3 by 3 gets 0.
            float reach = std::max(0.0f, (finger - std::min(span.x, span.y)) / 2);
            b2DistanceInput in;
            in.proxyA.Set(f->GetShape(), child);
            in.proxyB.Set(&dot, 0);
            in.transformA = f->GetBody()->GetTransform();
            in.transformB.Set(at, 0);
            // Measures from a circle's edge instead of its centre; a point inside a shape has
            // distance 0.
            in.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the count to continue from an earlier result; zero says there is
            // none.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance > reach) continue;
            bool nearer =
                !best || out.distance < bestGap || (out.distance == bestGap && o.id() < bestId);
            if (!nearer) continue;
            best = RaycastHit{&o, c, {point.x, point.y, o.transform().position().z}, 0};
            bestGap = out.distance;
            bestId = o.id();
        }
    }
    return best;
}

std::optional<CastHit> PhysicsWorld::circleCast(Vec2 from, float radius, Vec2 direction,
                                                float maxDistance, const GameObject* ignore) const {
    Vec2 d = direction.normalized();
    if (d == Vec2{} || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    Vec2 to = from + d * maxDistance;
    b2AABB box;
    // Bounds the whole sweep: radius 1 from (0, 0) to (10, 0) gives (-1, -1) to (11, 1).
    box.lowerBound = {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius};
    box.upperBound = {std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius};

    b2CircleShape circle;
    circle.m_radius = radius;
    std::optional<CastHit> best;
    uint64_t bestId = 0;
    for (b2Fixture* f : fixturesIn(*world_, box)) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        GameObject& o = c->gameObject();
        if (c->isTrigger || &o == ignore) continue;
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), child);
            in.transformA = f->GetBody()->GetTransform();
            in.proxyB.Set(&circle, 0);
            in.transformB.Set({from.x, from.y}, 0);
            // The fixture stands still and the circle travels the full path, so lambda is the part
            // of it covered at the touch: 0.25 of a distance of 10 is 2.5.
            in.translationB = {to.x - from.x, to.y - from.y};
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) continue;
            float distance = out.lambda * maxDistance;
            bool nearer = !best || distance < best->distance ||
                          (distance == best->distance && o.id() < bestId);
            if (!nearer) continue;
            best = CastHit{&o, from + d * distance, {out.normal.x, out.normal.y}, distance};
            bestId = o.id();
        }
    }
    return best;
}

// --- component side ---

void Rigidbody::attachToEngine() {
    // relink() reads the component list afresh, so attaching and detaching can make the same call.
    services().physics.relink(gameObject());
}
void Rigidbody::detachFromEngine() {
    services().physics.relink(gameObject());
}
void Collider::attachToEngine() {
    services().physics.relink(gameObject());
}
void Collider::detachFromEngine() {
    services().physics.relink(gameObject());
}

Vec2 Rigidbody::velocity() const {
    // While a body exists its own velocity is the true one; the pending value counts only without
    // it.
    if (record_ && record_->body) {
        b2Vec2 v = record_->body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (record_ && record_->body) {
        record_->body->SetLinearVelocity({v.x, v.y});
        // Setting a zero velocity does not wake a body in Box2D, so it is done here.
        record_->body->SetAwake(true);
    }
}

float Rigidbody::angularVelocity() const {
    return record_ && record_->body ? record_->body->GetAngularVelocity() : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(float w) {
    pendingAngularVelocity_ = w;
    if (record_ && record_->body) record_->body->SetAngularVelocity(w);
}

void Rigidbody::addForce(Vec2 force) {
    // A force acts over game time: a frame without any (paused, or an online match held for
    // the other phone) adds none, so that the frames a match waits change nothing it does.
    if (services().clock.deltaTime <= 0) return;
    pendingForce_ += force;
}

void Rigidbody::addImpulse(Vec2 impulse) {
    if (record_ && record_->body && record_->body->GetType() == b2_dynamicBody) {
        // This also hands over any pending force, which then acts in the next step as it would
        // have anyway.
        record_->physics->pushSettings(*record_);  // the mass a scene just set counts
        // An impulse of 6 on a mass of 2 adds 3 to the velocity.
        record_->body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
        return;
    }
    // The same rule for unusably small masses as in pushSettings(), so that the division holds.
    float m = mass > 1e-4f ? mass.get() : 1.0f;
    pendingVelocity_ += impulse / m;
}

namespace Physics {
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
    // Queries see fixtures as last built: a collider resized since the last step is still met at
    // its old size, though isTrigger is read live.
    return services().physics.raycast(ray, maxDistance, hitTriggers);
}
std::optional<CastHit> circleCast(Vec2 from, float radius, Vec2 direction, float maxDistance,
                                  const GameObject* ignore) {
    return services().physics.circleCast(from, radius, direction, maxDistance, ignore);
}
std::optional<RaycastHit> fingerTarget(Vec2 point, float finger) {
    return services().physics.fingerTarget(point, finger);
}
}  // namespace Physics

}  // namespace engine
