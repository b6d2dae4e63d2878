// The world of the match scenes: the pitch with its walls, goals and triggers, the units of
// all three sides, the ball and the shared aiming objects, with the values a scene author sets.
#include <string>

#include "content/art/Art.h"
#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Pitches.h"
#include "content/juice/Confetti.h"
#include "content/juice/NetGive.h"
#include "content/juice/Sparks.h"
#include "content/scenes/MatchSceneParts.h"
#include "content/sound/Sounds.h"
#include "content/ui/PitchFrame.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "match/BallManager.h"
#include "match/GlobalGameManager.h"
#include "match/mouseFollow.h"
#include "match/playerController.h"
#include "menus/SoccerFieldBgController.h"
#include "modes/PenaltyController.h"
#include "shell/MatchRules.h"
#include "shell/SavedKeys.h"
#include "teams/OpponentAI.h"
#include "teams/PlayerAI.h"

namespace content::matchscene {

using namespace engine;
using namespace game;
namespace pal = palette;

namespace {

// Collider radius of a unit. Its disc, rim and selection ring are all sized from this, so they
// follow a change here; the column spacing in sides() does not.
constexpr float kUnitRadius = 0.9f;
constexpr float kBallRadius = 0.45f;
constexpr float kGoalMid = (kGoalBottom + kGoalTop) * 0.5f;  // -1
// Distance from the goal line to the inner face of the back wall. The side walls, net, trigger and
// basket centre take their places from it.
constexpr float kGoalDepth = 2;

// Takes the centre and the full size. It adds a collider and no renderer, so a wall is not drawn.
// The z of -0.5 is the plane in which sides() and ballObject() put the units and, in a match, the
// ball.
GameObject& wall(const std::string& name, const std::string& tag, Vec2 centre, Vec2 size,
                 float bounce = 0.6f) {
    GameObject& w = GameObject::create(name, tag);
    w.transform().setPosition({centre.x, centre.y, -0.5f});
    auto& box = w.addComponent<BoxCollider>();
    box.size = size;
    box.bounciness = bounce;
    box.friction = 0.1f;
    return w;
}

// A disc unit of one side, laid face up (right +x, forward -y), with its rim and the ring
// that lights while its side may act.
GameObject& unit(const char* tag, Vec3 at) {
    // The tag settles more than the side: it also picks the rim below and which controllers the
    // unit gets.
    GameObject& u = GameObject::create("Unit", tag);
    u.transform().setPosition(at);
    u.transform().setEulerAngles({90, 0, 0});
    auto& rb = u.addComponent<Rigidbody>();
    rb.mass = 1;
    rb.linearDrag = 1.6f;
    // Hits off the centre would otherwise spin the unit out of the pose set above, and its rim and
    // ring with it.
    rb.freezeRotation = true;
    auto& c = u.addComponent<CircleCollider>();
    c.radius = kUnitRadius;
    c.takesFinger = true;
    c.bounciness = 0.55f;
    c.friction = 0.1f;
    auto& disc = u.addComponent<DiscRenderer>();
    // The disc is drawn to 0.82 of the radius and the rim starts at 0.8, that is 0.738 against
    // 0.72, so they overlap slightly and no gap shows between them. The rim's outer edge matches
    // the collider.
    disc.radius = kUnitRadius * 0.82f;
    disc.castShadow = true;
    disc.material = makeMaterial(nullptr);
    GameObject& rim = GameObject::create("Rim", "", &u);
    rim.transform().setLocalPosition({0, 0, 0});
    auto& ring = rim.addComponent<RingRenderer>();
    ring.innerRadius = kUnitRadius * 0.8f;
    ring.outerRadius = kUnitRadius;
    // Side 2 (the CPU or player 2) wears the notched rim: the sides differ in shape.
    bool side2 = std::string(tag) != tags::Player;
    ring.material =
        makeMaterial(Art::get().sprite(side2 ? Sprite::DiscRimNotched : Sprite::DiscRim));
    GameObject& selection = GameObject::create("SelectionCircle", "", &u);
    // Set as a world position because the parent is turned by 90 degrees, so its local z is not
    // the depth axis. The camera stands at z -30, so adding 0.02 puts the ring just behind the
    // unit.
    selection.transform().setPosition(at + Vec3{0, 0, 0.02f});
    // 2.9 radii give 2.61 across against the unit's 1.8, so the picture reaches about 0.4 beyond
    // the rim on each side.
    quad(selection, {kUnitRadius * 2.9f, kUnitRadius * 2.9f},
         Art::get().sprite(Sprite::SelectionRing));
    // Starts unlit; the controller added below is given this object to show.
    selection.getComponent<QuadRenderer>()->setEnabled(false);
    auto& source = u.addComponent<AudioSource>();
    source.volume = 0.8f;
    ClipRef hit = Sounds::get().clip(Sound::Hit);
    // For an Opponent unit one component holds both the ring and the hit sound. Player and
    // Player_2 units split them between two components, so a change to either usually needs both
    // branches.
    if (std::string(tag) == tags::Opponent) {
        auto& control = u.addComponent<OpponentUnitController>();
        control.selectionCircle = &selection;
        control.unitsBallHit = hit;
    } else {
        u.addComponent<playerController>().selectionCircle = &selection;
        u.addComponent<playerColliderManager>().unitsBallHit = hit;
    }
    return u;
}

}  // namespace

// Flags are added in rising order with none skipped, so a flag's index in the list equals its
// number in Art.
std::vector<TextureRef> allFlags() {
    std::vector<TextureRef> flags;
    for (int t = 0; t < Art::get().flagCount(); ++t) flags.push_back(Art::get().flag(t));
    return flags;
}

void quad(GameObject& o, Vec2 size, TextureRef texture, Color color) {
    auto& q = o.addComponent<QuadRenderer>();
    q.size = size;
    q.material = makeMaterial(std::move(texture), color);
}

// Call this once the list is complete: buildScene runs it after penaltyExtras, which adds the
// shoot-out lights to the same list. Null entries and objects without a RectTransform are passed
// over.
void framePitchClearOf(Camera& camera, const std::vector<GameObject*>& display) {
    auto& frame = camera.gameObject().addComponent<PitchFrame>();
    frame.camera = &camera;
    frame.pitchMin = {kPitchLeft, kPitchBottom};
    frame.pitchMax = {kPitchRight, kPitchTop};
    for (GameObject* o : display)
        if (auto* r = o ? o->getComponent<RectTransform>() : nullptr) frame.clearOf.push_back(r);
}

// The playing area: its picture, the walls around it with open goal mouths, the posts, the
// goal boxes with their nets and the triggers behind the goal lines.
void pitch(bool penalty, Camera& camera) {
    Art& art = Art::get();
    GameObject& surface = GameObject::create("Pitch");
    surface.transform().setPosition({0, (kPitchTop + kPitchBottom) * 0.5f, 0});
    quad(surface, {kPitchRight - kPitchLeft, kPitchTop - kPitchBottom}, art.pitch(0).pitch);
    // Made once before the loop, since the four posts and the field controller's poles are all
    // given it.
    auto material = makeMaterial(art.pitch(0).goalPost);
    auto& field = surface.addComponent<SoccerFieldBgController>();
    // The three lists grow together, so one index means the same pitch in each. An entry added to
    // one must be added to the others.
    for (int f = 0; f < art.pitchCount(); ++f) {
        field.availableFields.push_back(makeMaterial(art.pitch(f).pitch));
        field.poleMeterial.push_back(art.pitch(f).goalPost);
        field.camerasolidcolors.push_back(art.pitch(f).background);
    }
    field.poles = material;
    field.MainCam = &camera;

    const float t = 1;  // wall thickness, outside the playing area
    // Centred half a thickness outside the edge, so the inner face lies on the pitch line. The
    // extra 2 * t of length closes the corners, where the side walls stop at the pitch's height.
    wall("WallTop", "wall", {0, kPitchTop + t / 2}, {kPitchRight - kPitchLeft + 2 * t, t});
    wall("WallBottom", "wall", {0, kPitchBottom - t / 2}, {kPitchRight - kPitchLeft + 2 * t, t});
    // One pass per goal end. Offsets multiplied by side point away from the pitch at both ends,
    // which relies on the pitch being symmetric about x = 0.
    for (float side : {-1.0f, 1.0f}) {
        float line = side * kPitchRight;
        // Lengths of the wall above and below the mouth. Each piece is centred half its length
        // from the goal's edge, so the gap between them is exactly the goal mouth.
        float upper = kPitchTop - kGoalTop, lower = kGoalBottom - kPitchBottom;
        wall("WallUpper", "wall", {line + side * t / 2, kGoalTop + upper / 2}, {t, upper});
        wall("WallLower", "wall", {line + side * t / 2, kPitchBottom + lower / 2}, {t, lower});
        for (float y : {kGoalTop, kGoalBottom}) {
            GameObject& post = GameObject::create("GoalPost", tags::gatePost);
            // With a radius of 0.3 and its centre 0.15 behind the line, a post stands out 0.15
            // into the pitch. Centred on the mouth's edge, it also narrows the opening by 0.3 at
            // each end.
            post.transform().setPosition({line + side * 0.15f, y, -0.6f});
            auto& c = post.addComponent<CircleCollider>();
            c.radius = 0.3f;
            c.bounciness = 0.8f;
            auto& r = post.addComponent<DiscRenderer>();
            r.radius = 0.3f;
            r.material = material;
            r.castShadow = true;
        }
        // The centre lies 2.5 behind the line, which puts the inner face at the full depth of 2.
        // The back wall is taller than the mouth by t at each end to close the corners with the
        // side walls. The goal's walls bounce at 0.2 instead of 0.6, so the ball loses most of its
        // speed there.
        float back = line + side * (kGoalDepth + t / 2);
        wall("GoalBack", "wall", {back, kGoalMid}, {t, kGoalTop - kGoalBottom + 2 * t}, 0.2f);
        wall("GoalSide", "wall", {line + side * kGoalDepth / 2, kGoalTop + t / 2}, {kGoalDepth, t},
             0.2f);
        wall("GoalSide", "wall", {line + side * kGoalDepth / 2, kGoalBottom - t / 2},
             {kGoalDepth, t}, 0.2f);
        GameObject& net = GameObject::create("GoalNet");
        net.transform().setPosition({line + side * kGoalDepth / 2, kGoalMid, -0.05f});
        quad(net, {kGoalDepth, kGoalTop - kGoalBottom}, Art::get().sprite(Sprite::Net),
             Color(1, 1, 1, 0.9f));
        auto& give = net.addComponent<NetGive>();
        // The sign is carried by side alone; mouth is the same positive distance for both goals.
        give.side = side;
        give.mouth = kPitchRight;
        give.depth = kGoalDepth;
        // In the shoot-out both sides kick at the goal on the right: both triggers lie there.
        std::vector<const char*> triggers;
        if (!penalty)
            triggers.push_back(side < 0 ? tags::playerGoalTrigger : tags::opponentGoalTrigger);
        else if (side > 0)
            triggers = {tags::playerGoalTrigger, tags::opponentGoalTrigger};
        for (const char* tag : triggers) {
            GameObject& trigger = GameObject::create(
                tag == tags::playerGoalTrigger ? "PlayerGoal" : "OpponentGoal", tag);
            // The centre is 1.5 behind the line and the width 1.4, so the zone runs from 0.8 to
            // 2.2. A ball of radius 0.45 first reaches it with its centre 0.35 past the line, so
            // one merely touching the line does not.
            trigger.transform().setPosition(
                {line + side * (kGoalDepth / 2 + 0.5f), kGoalMid, -0.5f});
            auto& zone = trigger.addComponent<BoxCollider>();
            zone.size = {kGoalDepth - 0.6f, kGoalTop - kGoalBottom - 0.2f};
            zone.isTrigger = true;
        }
    }
    GameObject::create("PlayerBasketCenter", tags::PlayerBasketCenter)
        .transform()
        .setPosition({kPitchLeft - kGoalDepth / 2, kGoalMid, -0.5f});
}

void sides(bool penalty) {
    // Units wait in a column at the halfway line; the placement glides them into formation.
    // The shoot-out has one unit a side, each keeping goal in turn.
    int perSide = penalty ? 1 : 5;
    // Each pass makes one unit for each of the three tags: 15 units in a match, 3 in the
    // shoot-out. The rows lie at y 4, 2, 0, -2 and -4, which leaves 0.2 between units 1.8 across.
    // Player_2 and Opponent units share the same starting spots.
    for (int i = 0; i < perSide; ++i) {
        float y = 4.0f - 2.0f * i;
        for (const char* tag : {tags::Player, tags::Player_2, tags::Opponent}) {
            GameObject& u = unit(tag, {std::string(tag) == tags::Player ? -1.2f : 1.2f, y, -0.5f});
            if (penalty) u.addComponent<GoalKeeperController>();
        }
    }
    GameObject::create("PlayerAI", tags::playerAI).addComponent<PlayerAI>().availableFlags =
        allFlags();
    auto& cpu = GameObject::create("OpponentAI", tags::opponentAI).addComponent<OpponentAI>();
    cpu.availableFlags = allFlags();
    // In a match the left goal holds the player's trigger, so the CPU attacks towards the left
    // line.
    cpu.attackLine = kPitchLeft;
    cpu.goalBottom = kGoalBottom;
    cpu.goalTop = kGoalTop;
}

void ballObject(bool penalty) {
    GameObject& ball = GameObject::create("Ball", tags::ball);
    ball.transform().setPosition(penalty ? rules::penaltyBallSpot : Vec3{0, -0.81f, -0.5f});
    auto& rb = ball.addComponent<Rigidbody>();
    // About a third of a unit's mass and with less drag, so a struck ball leaves faster than the
    // unit and rolls on for longer.
    rb.mass = 0.35f;
    rb.linearDrag = 0.9f;
    rb.angularDrag = 1;
    // Without this a hard shot could pass a thin collider between two physics steps.
    rb.continuousDetection = true;
    auto& c = ball.addComponent<CircleCollider>();
    c.radius = kBallRadius;
    c.bounciness = 0.75f;
    c.friction = 0.05f;
    auto& r = ball.addComponent<DiscRenderer>();
    r.radius = kBallRadius;
    r.castShadow = true;
    r.material = makeMaterial(Art::get().sprite(Sprite::Ball));
    auto& trail = ball.addComponent<TrailRenderer>();
    trail.startWidth = 0.7f;
    trail.endWidth = 0.05f;
    trail.time = 0.35f;
    ball.addComponent<AudioSource>();
    ball.addComponent<BallManager>().ballHitPost = Sounds::get().clip(Sound::Post);

    // Over the units: sparks where the ball is struck hard, confetti at a goal (over its
    // banner too).
    GameObject& sparks = GameObject::create("Sparks");
    // Nearer the camera than the units at -0.5. The object is not a child of the ball, so it does
    // not inherit the ball's movement; the component that notices the hits sits on the ball
    // itself.
    sparks.transform().setPosition({0, 0, -0.8f});
    auto& hits = ball.addComponent<SparksOnHardHits>();
    hits.sparks = &sparks.addComponent<Sparks>();
    hits.radius = kBallRadius;
    GameObject& confetti = GameObject::create("Confetti");
    confetti.transform().setPosition({0, 0, -3});
    auto& flakes = confetti.addComponent<Confetti>();
    flakes.colours = {pal::gold, pal::sky, pal::red, pal::green, pal::cream};
    flakes.left = kPitchLeft;
    flakes.right = kPitchRight;
    flakes.top = kPitchTop + 1;
}

// The pointer marker, its mirror point, the drag arrow with the aim pivot on it, the power
// circle and the aim arrow whose body points the way the flick will go.
void aimingObjects() {
    // Nothing is returned or stored here: the tags are the handle by which other code can find
    // these objects, so a tag must stay with its object.
    GameObject& begin = GameObject::create("MouseHelperBegin", tags::mouseHelperBegin);
    begin.addComponent<mouseFollow>();
    GameObject::create("MouseHelperEnd", tags::mouseHelperEnd);

    GameObject& drag = GameObject::create("HelperArrow", tags::helperArrow);
    auto& dragArrow = drag.addComponent<ArrowRenderer>();
    dragArrow.length = 0.36f;
    dragArrow.width = 0.05f;
    dragArrow.headLength = 0.07f;
    dragArrow.headWidth = 0.13f;
    dragArrow.material = makeMaterial(Art::get().sprite(Sprite::DragArrow), Color(1, 1, 1, 0.75f));
    // As a child of the drag arrow, the pivot moves, turns and scales with it.
    GameObject::create("AimPivot", tags::aimPivot, &drag);

    GameObject& circle = GameObject::create("ShootCircle", tags::shootCircle);
    quad(circle, {0.62f, 0.62f}, Art::get().sprite(Sprite::PowerCircle));

    GameObject& aim = GameObject::create("AimArrow", tags::aimArrow);
    GameObject& body = GameObject::create("AimArrowBody", tags::aimArrowBody, &aim);
    body.transform().setLocalPosition({0, 0, 0});
    // The half turn lives on the child, so the drawn arrow points opposite to the parent's own
    // direction. Code that turns AimArrow has to count on that.
    body.transform().setLocalEulerAngles({0, 0, 180});
    auto& aimArrow = body.addComponent<ArrowRenderer>();
    aimArrow.length = 1;
    aimArrow.width = 0.16f;
    aimArrow.headLength = 0.3f;
    aimArrow.headWidth = 0.42f;
    aimArrow.material = makeMaterial(Art::get().sprite(Sprite::AimArrow), pal::gold);
    // Just in front of the units at -0.5 and the posts at -0.6. The body has no offset of its own
    // and moves along with its parent.
    aim.transform().setPosition({0, 0, -0.62f});
}

}  // namespace content::matchscene
