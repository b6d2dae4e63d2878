// The match scene "Game-c#": pitch, goals, five units a side, the ball, the shared aiming
// objects and the heads-up display, with the values a scene author sets.
#include "content/MatchScene.h"

#include <string>

#include "content/Art.h"
#include "content/Painter.h"
#include "content/Palette.h"
#include "content/Sounds.h"
#include "content/UiBuild.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Renderers.h"
#include "match/BallManager.h"
#include "match/GlobalGameManager.h"
#include "match/mouseFollow.h"
#include "match/playerController.h"
#include "menus/GameSummaryManager.h"
#include "menus/SoccerFieldBgController.h"
#include "modes/PenaltyController.h"
#include "shell/SavedKeys.h"
#include "teams/FormationManager.h"
#include "teams/IngameFormation.h"
#include "teams/OpponentAI.h"
#include "teams/PauseManager.h"
#include "teams/PlayerAI.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;

namespace {

constexpr float kUnitRadius = 0.9f;
constexpr float kBallRadius = 0.45f;
constexpr float kGoalMid = (kGoalBottom + kGoalTop) * 0.5f;  // -1
// Distance from a goal line to the inner face of the wall behind it. The side walls, the net and
// the trigger are sized from it too, so a change here moves the whole goal box together.
constexpr float kGoalDepth = 2;

// The position in the list is the team number. A flag may still be waiting for the art worker when
// it is handed out; it is then painted into the same texture, so the list needs no refresh.
std::vector<TextureRef> allFlags() {
    std::vector<TextureRef> flags;
    for (int t = 0; t < Art::get().flagCount(); ++t) flags.push_back(Art::get().flag(t));
    return flags;
}

// Size is the full extent, not half of it: callers put the centre half a thickness outside an edge
// so that the inner face lies exactly on that edge. The bounce falls from 0.6 to 0.2 for the goal
// box, which takes the speed out of a ball that has gone in.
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

void quad(GameObject& o, Vec2 size, TextureRef texture, Color color = {1, 1, 1, 1}) {
    auto& q = o.addComponent<QuadRenderer>();
    q.size = size;
    q.material = makeMaterial(std::move(texture), color);
}

// The playing area: its picture, the walls around it with open goal mouths, the posts, the
// goal boxes with their nets and the triggers behind the goal lines.
void pitch(bool penalty, Camera& camera) {
    Art& art = Art::get();
    GameObject& surface = GameObject::create("Pitch");
    // A smaller z lies nearer the camera, which stands at z -30. The layers in front of this
    // surface are the net at -0.05, the units at -0.5, the posts at -0.6 and the aim arrow at
    // -0.62.
    surface.transform().setPosition({0, (kPitchTop + kPitchBottom) * 0.5f, 0});
    quad(surface, {kPitchRight - kPitchLeft, kPitchTop - kPitchBottom}, art.pitch(0).pitch);
    // One material serves the four posts and the field controller's poles. Giving a post its own
    // would cut it off from what the controller holds.
    auto material = makeMaterial(art.pitch(0).goalPost);
    auto& field = surface.addComponent<SoccerFieldBgController>();
    // The three lists run in parallel: index f is the same pitch style in each, so they must be
    // filled together and in the same order.
    for (int f = 0; f < art.pitchCount(); ++f) {
        field.availableFields.push_back(makeMaterial(art.pitch(f).pitch));
        field.poleMeterial.push_back(art.pitch(f).goalPost);
        field.camerasolidcolors.push_back(art.pitch(f).background);
    }
    field.poles = material;
    field.MainCam = &camera;

    const float t = 1;  // wall thickness, outside the playing area
    // The top and bottom walls reach one thickness past the pitch at both ends, which closes the
    // corners against the side walls standing outside the goal lines.
    wall("WallTop", "wall", {0, kPitchTop + t / 2}, {kPitchRight - kPitchLeft + 2 * t, t});
    wall("WallBottom", "wall", {0, kPitchBottom - t / 2}, {kPitchRight - kPitchLeft + 2 * t, t});
    for (float side : {-1.0f, 1.0f}) {
        // Both goal lines come from kPitchRight by sign, so this relies on kPitchLeft being its
        // exact negative.
        float line = side * kPitchRight;
        // Heights of the wall pieces above and below the goal mouth. Each piece is centred at half
        // its height from the mouth or the pitch edge, which leaves the stretch from kGoalBottom
        // to kGoalTop open.
        float upper = kPitchTop - kGoalTop, lower = kGoalBottom - kPitchBottom;
        wall("WallUpper", "wall", {line + side * t / 2, kGoalTop + upper / 2}, {t, upper});
        wall("WallLower", "wall", {line + side * t / 2, kPitchBottom + lower / 2}, {t, lower});
        for (float y : {kGoalTop, kGoalBottom}) {
            GameObject& post = GameObject::create("GoalPost", tags::gatePost);
            // The post stands 0.15 behind the line with a radius of 0.3, so it reaches 0.15 into
            // the pitch. Centred on the mouth's edge, it also narrows the opening by 0.3 at that
            // end.
            post.transform().setPosition({line + side * 0.15f, y, -0.6f});
            auto& c = post.addComponent<CircleCollider>();
            c.radius = 0.3f;
            c.bounciness = 0.8f;
            auto& r = post.addComponent<DiscRenderer>();
            r.radius = 0.3f;
            r.material = material;
            r.castShadow = true;
        }
        // The back wall's centre is 2 + 0.5 = 2.5 behind the line, which puts its inner face at 2.
        // Its extra height of 2 * t covers the ends of the two side walls, so the box has no gap
        // at the corners.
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
        // In the shoot-out both sides kick at the goal on the right: both triggers lie there.
        std::vector<const char*> triggers;
        // In a match the left goal carries the player's trigger and the right one the opponent's.
        // In the shoot-out the left goal gets none.
        if (!penalty)
            triggers.push_back(side < 0 ? tags::playerGoalTrigger : tags::opponentGoalTrigger);
        else if (side > 0)
            triggers = {tags::playerGoalTrigger, tags::opponentGoalTrigger};
        for (const char* tag : triggers) {
            // The tag is compared by address, which works because the list above is filled from
            // the same constants. A tag that came from elsewhere would need a comparison of its
            // text.
            GameObject& trigger = GameObject::create(
                tag == tags::playerGoalTrigger ? "PlayerGoal" : "OpponentGoal", tag);
            trigger.transform().setPosition(
                {line + side * (kGoalDepth / 2 + 0.5f), kGoalMid, -0.5f});
            auto& zone = trigger.addComponent<BoxCollider>();
            // The zone is 1.4 wide around a point 1.5 behind the line, so it runs from 0.8 to 2.2.
            // A ball of radius 0.45 first touches it when its centre is 0.35 past the line; one
            // that rolls along the line does not set it off.
            zone.size = {kGoalDepth - 0.6f, kGoalTop - kGoalBottom - 0.2f};
            // A trigger reports contact without blocking, so the ball goes on to the back wall.
            zone.isTrigger = true;
        }
    }
    // A bare marker in the middle of the left goal box: it has a tag and a position but no
    // collider or picture.
    GameObject::create("PlayerBasketCenter", tags::PlayerBasketCenter)
        .transform()
        .setPosition({kPitchLeft - kGoalDepth / 2, kGoalMid, -0.5f});
}

// A disc unit of one side, laid face up (right +x, forward -y), with its rim and the ring
// that lights while its side may act.
GameObject& unit(const char* tag, Vec3 at) {
    GameObject& u = GameObject::create("Unit", tag);
    u.transform().setPosition(at);
    u.transform().setEulerAngles({90, 0, 0});
    auto& rb = u.addComponent<Rigidbody>();
    rb.mass = 1;
    // Drag is what brings a flicked unit to rest. At 1.6 against the ball's 0.9, a unit loses its
    // speed sooner than the ball does.
    rb.linearDrag = 1.6f;
    // Collisions push the unit but cannot spin it, so it keeps the laid pose set above and its
    // picture stays upright.
    rb.freezeRotation = true;
    auto& c = u.addComponent<CircleCollider>();
    c.radius = kUnitRadius;
    c.bounciness = 0.55f;
    c.friction = 0.1f;
    auto& disc = u.addComponent<DiscRenderer>();
    // The disc ends at 0.82 of the radius while the rim starts at 0.8 and runs out to the
    // collider's edge. The small overlap hides any seam between them.
    disc.radius = kUnitRadius * 0.82f;
    disc.castShadow = true;
    // No picture yet, since this function is told the side's tag but not its team.
    disc.material = makeMaterial(nullptr);
    GameObject& rim = GameObject::create("Rim", "", &u);
    rim.transform().setLocalPosition({0, 0, 0});
    auto& ring = rim.addComponent<RingRenderer>();
    ring.innerRadius = kUnitRadius * 0.8f;
    ring.outerRadius = kUnitRadius;
    ring.material = makeMaterial(Art::get().sprite(Sprite::DiscRim));
    GameObject& selection = GameObject::create("SelectionCircle", "", &u);
    // Set in world space because the unit is tilted by 90 degrees, so its local z is not the
    // scene's depth. The extra 0.02 puts the ring just behind the disc.
    selection.transform().setPosition(at + Vec3{0, 0, 0.02f});
    // The square is 2.61 wide around a unit 1.8 across, so the ring's picture has about 0.4 to
    // show beyond the rim on each side.
    quad(selection, {kUnitRadius * 2.9f, kUnitRadius * 2.9f},
         Art::get().sprite(Sprite::SelectionRing));
    // Just the renderer is switched off. The object stays active, and the unit's controller gets a
    // pointer to it below.
    selection.getComponent<QuadRenderer>()->setEnabled(false);
    auto& source = u.addComponent<AudioSource>();
    source.volume = 0.8f;
    ClipRef hit = Sounds::get().clip("hit");
    // The tag decides the components: an opponent unit has one controller that takes both the ring
    // and the hit sound, while the units of the two players split these between two components.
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

void sides(bool penalty) {
    // Units wait in a column at the halfway line; the placement glides them into formation.
    // The shoot-out has one unit a side, each keeping goal in turn.
    int perSide = penalty ? 1 : 5;
    for (int i = 0; i < perSide; ++i) {
        // The column runs y 4, 2, 0, -2, -4 for i from 0 to 4. A step of 2 exceeds the unit's
        // diameter of 1.8, so neighbours start 0.2 apart; a smaller step would have the colliders
        // push each other away. The shoot-out's single unit stands at 4.
        float y = 4.0f - 2.0f * i;
        // Three sets are built although two sides play: Player_2 and Opponent share the same spots
        // at x 1.2. This function is not told which of the two takes part, so a match starts with
        // 15 units.
        for (const char* tag : {tags::Player, tags::Player_2, tags::Opponent}) {
            GameObject& u = unit(tag, {std::string(tag) == tags::Player ? -1.2f : 1.2f, y, -0.5f});
            if (penalty) u.addComponent<GoalKeeperController>();
        }
    }
    GameObject::create("PlayerAI", tags::playerAI).addComponent<PlayerAI>().availableFlags =
        allFlags();
    GameObject::create("OpponentAI", tags::opponentAI).addComponent<OpponentAI>().availableFlags =
        allFlags();
}

void ballObject(bool penalty) {
    GameObject& ball = GameObject::create("Ball", tags::ball);
    ball.transform().setPosition(penalty ? GlobalGameManager::penaltyKickBallPosition
                                         : Vec3{0, -0.81f, -0.5f});
    auto& rb = ball.addComponent<Rigidbody>();
    // About a third of a unit's mass, so a hit sends the ball off faster than it slows the unit.
    rb.mass = 0.35f;
    rb.linearDrag = 0.9f;
    rb.angularDrag = 1;
    // The ball is small and fast. Continuous detection checks its path between physics steps,
    // where a plain overlap test could let it jump through a wall.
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
    // BallManager plays this when the posts are concerned; the sound of a unit meeting the ball is
    // set on the units instead.
    ball.addComponent<BallManager>().ballHitPost = Sounds::get().clip("post");
}

// The pointer marker, its mirror point, the drag arrow with the aim pivot on it, the power
// circle and the aim arrow whose body points the way the flick will go.
void aimingObjects() {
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
    // As a child of the drag arrow, the pivot follows the arrow's position and turn without code
    // of its own.
    GameObject::create("AimPivot", tags::aimPivot, &drag);

    GameObject& circle = GameObject::create("ShootCircle", tags::shootCircle);
    quad(circle, {0.62f, 0.62f}, Art::get().sprite(Sprite::PowerCircle));

    GameObject& aim = GameObject::create("AimArrow", tags::aimArrow);
    GameObject& body = GameObject::create("AimArrowBody", tags::aimArrowBody, &aim);
    body.transform().setLocalPosition({0, 0, 0});
    // The body is turned half round against its holder, so code that turns the holder along the
    // pull gets an arrow facing the other way.
    body.transform().setLocalEulerAngles({0, 0, 180});
    auto& aimArrow = body.addComponent<ArrowRenderer>();
    aimArrow.length = 1;
    aimArrow.width = 0.16f;
    aimArrow.headLength = 0.3f;
    aimArrow.headWidth = 0.42f;
    aimArrow.material = makeMaterial(Art::get().sprite(Sprite::AimArrow), pal::gold);
    aim.transform().setPosition({0, 0, -0.62f});
}

// Pointers into the built display, passed from headsUpDisplay to director, panels and
// penaltyExtras. The struct owns none of them; the scene's objects do, so it can be dropped once
// the wiring is finished.
struct Hud {
    GameObject* root;
    Button *pauseButton, *p1Formation, *p2Formation, *restart, *menu, *continueTournament;
    Text *clock, *p1Goals, *p2Goals, *p1Name, *p2Name;
    Image *p1Avatar, *p2Avatar, *p1Fill, *p2Fill;
    GameObject *resultPanel, *continueButton, *p2FormationButton;
    Image* resultPicture;
};

// One side's block of the display: avatar, name, score and time bar, at one top corner.
void sideBlock(GameObject& root, bool left, Hud& hud) {
    Vec2 anchor = left ? ui::TopLeft : ui::TopRight;
    // Offsets are written for the left corner and mirrored by the sign. Counted inwards from the
    // corner, the plate covers 24 to 644, the avatar 40 to 136, the name and bar 152 to 472 and
    // the score 484 to 624.
    float dir = left ? 1.0f : -1.0f;
    std::string side = left ? "P1" : "P2";
    Image& plate = ui::panel(root, side + "-Plate", anchor, {dir * 24, -20}, {620, 120});
    // The plate is decoration and must not catch the pointer, or presses on it would count as
    // presses on the display.
    plate.raycastTarget = false;
    Image& avatar = ui::image(root, side + "-Avatar", anchor, {dir * 40, -32}, {96, 96}, nullptr);
    avatar.round = true;
    Text& name = ui::text(root, side + "-Name", "", anchor, {dir * 152, -30}, {300, 48}, 34,
                          pal::cream, true);
    name.alignment = left ? Text::Align::Left : Text::Align::Right;
    Text& goals = ui::text(root, side + "-Goals", "0", anchor, {dir * 484, -22}, {140, 110}, 84,
                           pal::gold, true);
    // The dark bar has the same place and size as the coloured one and is made first, so it lies
    // underneath and shows through as the time runs down.
    ui::image(root, side + "-BarBack", anchor, {dir * 152, -88}, {320, 26}, nullptr, pal::ink);
    Image& fill = ui::image(root, side + "-TimeFill", anchor, {dir * 152, -88}, {320, 26}, nullptr,
                            left ? pal::sky : pal::red);
    fill.fillMethod = Image::Fill::Horizontal;
    (left ? hud.p1Goals : hud.p2Goals) = &goals;
    (left ? hud.p1Name : hud.p2Name) = &name;
    (left ? hud.p1Avatar : hud.p2Avatar) = &avatar;
    (left ? hud.p1Fill : hud.p2Fill) = &fill;
}

// Both flags and four figures a side, filled when the result panel shows.
void summary(GameObject& result) {
    GameObject& table = ui::element(result, "Summary", ui::Centre, {0, 20}, {900, 330});
    auto& manager = table.addComponent<GameSummaryManager>();
    manager.availableFlags = allFlags();
    manager.uiP1Flag =
        &ui::image(table, "SummaryP1Flag", ui::Top, {-330, -10}, {110, 110}, nullptr);
    manager.uiP2Flag = &ui::image(table, "SummaryP2Flag", ui::Top, {330, -10}, {110, 110}, nullptr);
    manager.uiP1Flag->round = manager.uiP2Flag->round = true;
    const char* rows[] = {"Goals", "Passes", "Shots", "On goal"};
    // Addresses of the manager's fields, in the order of the row titles, so that the loop can fill
    // them. A new figure needs an entry in all three arrays, and the loop's bound of 4 raised with
    // them.
    Text** left[] = {&manager.uiP1Goals, &manager.uiP1Pass, &manager.uiP1Shoots,
                     &manager.uiP1ShootsToGate};
    Text** right[] = {&manager.uiP2Goals, &manager.uiP2Pass, &manager.uiP2Shoots,
                      &manager.uiP2ShootsToGate};
    for (int r = 0; r < 4; ++r) {
        // Rows start at -20, -78, -136 and -194. The last one ends at -248, inside the table's
        // height of 330.
        float y = -20.0f - r * 58;
        ui::text(table, std::string("SummaryRow-") + rows[r], rows[r], ui::Top, {0, y}, {300, 54},
                 36, pal::cream);
        *left[r] = &ui::text(table, std::string("SummaryP1-") + rows[r], "0", ui::Top, {-170, y},
                             {120, 54}, 40, pal::gold, true);
        *right[r] = &ui::text(table, std::string("SummaryP2-") + rows[r], "0", ui::Top, {170, y},
                              {120, 54}, 40, pal::gold, true);
    }
}

// A small drawing of a formation's five spots on a half pitch, inside its button.
void formationShape(GameObject& button, int formation) {
    for (int u = 0; u < 5; ++u) {
        Vec3 spot = FormationManager::getPositionInFormation(formation, u);
        // x -16..0 and y -7..5 of the half pitch map onto the button's upper part.
        Vec2 at{(spot.x + 8) * 11, 24 + (spot.y + 1) * 7};
        ui::image(button, "Spot", ui::Centre, at, {20, 20}, nullptr, pal::navy).round = true;
    }
}

// Needs the buttons that headsUpDisplay made, since their listeners are added at the end. The
// callbacks capture references to components rather than to locals, so they stay valid after this
// function returns, for as long as the scene's objects live.
void panels(Hud& hud) {
    GameObject& holder = GameObject::create("PauseManager");
    auto& pause = holder.addComponent<PauseManager>();

    // The numbers stack the canvases: display 1, formation chooser 4, result 5, pause 6. Pausing
    // thus covers whatever else is showing.
    GameObject& pausePlane = ui::canvas("PauseCanvas", 6);
    Image& veil = ui::image(pausePlane, "PauseVeil", ui::Centre, {0, 0}, {1920, 1080}, nullptr,
                            Color(0, 0, 0, 0.6f));
    veil.gameObject().getComponent<RectTransform>()->fill();
    // The veil takes the presses that miss the panel, so they do not reach the buttons beneath. It
    // is made before the panel and its buttons so that those lie above it and still respond.
    veil.raycastTarget = true;
    ui::panel(pausePlane, "PausePanel", ui::Centre, {0, 0}, {700, 560});
    ui::text(pausePlane, "PauseTitle", "Paused", ui::Centre, {0, 180}, {600, 100}, 72, pal::cream,
             true);
    ui::button(pausePlane, "ResumeButton", "Resume", ui::Centre, {0, 40}, {420, 100}, pal::gold,
               [&pause] { pause.OnResumeUI(); });
    ui::button(pausePlane, "PauseRestartButton", "Restart", ui::Centre, {0, -80}, {420, 100},
               pal::cream, [&pause] { pause.OnRestartUI(); });
    ui::button(pausePlane, "PauseMenuButton", "Menu", ui::Centre, {0, -200}, {420, 100}, pal::cream,
               [&pause] { pause.OnMenuUI(); });
    pause.pausePlane = &pausePlane;

    GameObject& formationPlane = ui::canvas("FormationCanvas", 4);
    ui::panel(formationPlane, "FormationPanel", ui::Centre, {0, -40}, {1500, 520});
    ui::text(formationPlane, "FormationTitle", "Choose a formation", ui::Centre, {-120, 160},
             {800, 80}, 52, pal::cream, true);
    auto& formations = formationPlane.addComponent<IngameFormation>();
    formations.use3DButtons = false;
    formations.requestByLabelUI = &ui::text(formationPlane, "FormationSide", "", ui::Centre,
                                            {420, 160}, {300, 80}, 44, pal::gold, true);
    for (int f = 0; f < FormationManager::formations; ++f) {
        // Buttons stand 280 apart from -560 and are 250 wide, leaving gaps of 30. Five fill the
        // 1500-wide panel; a sixth would be centred at 840, beyond the panel's edge at 750. The
        // callback copies f, because the loop variable is gone by the time of a press.
        Button& b = ui::button(formationPlane, "FormationButton-" + std::to_string(f),
                               FormationManager::getFormationString(f), ui::Centre,
                               {-560.0f + f * 280, -40}, {250, 250}, pal::cream,
                               [&formations, f] { formations.OnFormationButton(f); });
        // Relies on the button's label being its first child. It is moved to the foot and made
        // smaller to free the upper part for the drawing.
        auto* label =
            b.gameObject().transform().child(0)->gameObject().getComponent<RectTransform>();
        label->place({0.5f, 0}, {0, 20}, {250, 60});
        label->gameObject().getComponent<Text>()->fontSize = 38;
        formationShape(b.gameObject(), f);
        // The position in this list is the formation's number, the same number the button's
        // callback passes on.
        formations.availableFormationButtons.push_back(&b.gameObject());
    }
    // One tick serves the whole row, made after the buttons so that it is drawn over them.
    Image& tick = ui::image(formationPlane, "FormationTick", ui::Centre, {0, 0}, {90, 90},
                            Art::get().icon(Icon::Tick));
    formations.tickGo = &tick.gameObject();
    ui::button(formationPlane, "FormationDoneButton", "Done", ui::Centre, {560, -230}, {260, 84},
               pal::gold, [&pause] { pause.OnCloseFormationUI(); });
    pause.formationPlane = &formationPlane;

    // These buttons were made without callbacks because PauseManager did not exist yet. The
    // formation buttons pass the side, 1 or 2, to the shared chooser.
    hud.pauseButton->addListener([&pause] { pause.OnPauseToggleUI(); });
    hud.p1Formation->addListener([&pause] { pause.OnOpenFormationUI(1); });
    hud.p2Formation->addListener([&pause] { pause.OnOpenFormationUI(2); });
    hud.restart->addListener([&pause] { pause.OnRestartUI(); });
    hud.menu->addListener([&pause] { pause.OnMenuUI(); });
    hud.continueTournament->addListener([&pause] { pause.OnContinueTournamentUI(); });
}

Hud headsUpDisplay() {
    // Starts with null pointers, so a field left unset below shows up as null rather than as
    // garbage.
    Hud hud{};
    GameObject& root = ui::canvas("HUD", 1);
    hud.root = &root;
    sideBlock(root, true, hud);
    sideBlock(root, false, hud);
    ui::panel(root, "ClockPlate", ui::Top, {0, -20}, {300, 100}).raycastTarget = false;
    hud.clock =
        &ui::text(root, "TimeText", "03 : 00", ui::Top, {0, -24}, {300, 90}, 60, pal::cream, true);
    hud.pauseButton =
        &ui::button(root, "PauseButton", "II", ui::Top, {210, -24}, {96, 92}, pal::cream);
    hud.p1Formation = &ui::button(root, "P1-newFormationButton", "Formation", ui::BottomLeft,
                                  {24, 24}, {260, 80}, pal::cream);
    hud.p2Formation = &ui::button(root, "P2-newFormationButton", "Formation", ui::BottomRight,
                                  {-24, 24}, {260, 80}, pal::cream);
    // The button's object is kept beside the button because GlobalGameManager is handed a
    // GameObject, which can be hidden as a whole. The same goes for continueButton below.
    hud.p2FormationButton = &hud.p2Formation->gameObject();

    GameObject& result = ui::canvas("ResultCanvas", 5);
    hud.resultPanel = &result;
    Image& veil = ui::image(result, "ResultVeil", ui::Centre, {0, 0}, {1920, 1080}, nullptr,
                            Color(0, 0, 0, 0.55f));
    veil.gameObject().getComponent<RectTransform>()->fill();
    veil.raycastTarget = true;
    ui::panel(result, "ResultPanel", ui::Centre, {0, 0}, {1100, 860});
    hud.resultPicture =
        &ui::image(result, "ResultPicture", ui::Centre, {0, 300}, {720, 180}, nullptr);
    // The table is made after the veil and the panel, so its figures are drawn on top of them.
    summary(result);
    hud.restart = &ui::button(result, "RestartButton", "Restart", ui::Centre, {-200, -250},
                              {300, 96}, pal::gold);
    hud.menu =
        &ui::button(result, "MenuButton", "Menu", ui::Centre, {200, -250}, {300, 96}, pal::cream);
    hud.continueTournament = &ui::button(result, "ContinueTournamentButton", "Continue", ui::Centre,
                                         {0, -360}, {360, 90}, pal::green);
    hud.continueButton = &hud.continueTournament->gameObject();
    return hud;
}

// Hands the display, sounds and pictures to GlobalGameManager. It must run after headsUpDisplay,
// and the object it returns also takes the shoot-out's controller.
GameObject& director(const Hud& hud, Camera& camera) {
    GameObject& holder = GameObject::create("GameController", tags::GameController);
    holder.addComponent<AudioSource>();
    auto& d = holder.addComponent<GlobalGameManager>();
    Sounds& sounds = Sounds::get();
    for (int a = 0; a < Art::get().avatarCount(); ++a)
        d.playerAvatars.push_back(Art::get().avatar(a));
    d.playerName = hud.p1Name;
    d.aiName = hud.p2Name;
    d.playerAvatar = hud.p1Avatar;
    d.aiAvatar = hud.p2Avatar;
    d.p2FormationButton = hud.p2FormationButton;
    d.p1TimeUIFill = hud.p1Fill;
    d.p2TimeUIFill = hud.p2Fill;
    d.startWistle = sounds.clip("whistle-start");
    d.finishWistle = sounds.clip("whistle-final");
    d.WinClip = sounds.clip("win");
    d.FailedClip = sounds.clip("fail");
    d.goalSfx = {sounds.clip("cheer-1"), sounds.clip("cheer-2"), sounds.clip("cheer-3")};
    d.goalHappenedSfx = {sounds.clip("cheer-2"), sounds.clip("cheer-3")};
    d.crowdChants = {sounds.clip("chant-1"), sounds.clip("chant-2"), sounds.clip("chant-3")};
    d.gameStatusPlane = hud.resultPanel;
    d.continueTournamentBtn = hud.continueButton;
    d.statusTextureObject = hud.resultPicture;
    // The order is the index into statusModes: 0 you win, 1 CPU wins, 2 player one wins, 3 player
    // two wins, 4 draw. Insert a new picture at the end, or the later ones shift.
    for (Sprite picture : {Sprite::ResultYouWin, Sprite::ResultCpuWins, Sprite::ResultPlayerOneWins,
                           Sprite::ResultPlayerTwoWins, Sprite::ResultDraw})
        d.statusModes.push_back(Art::get().sprite(picture));
    d.Maincamera = &camera;
    d.timeText = hud.clock;
    d.playerGoalsText = hud.p1Goals;
    d.opponentGoalsText = hud.p2Goals;

    // The banner template stays hidden; the goal aftermath shows copies of it. Its picture
    // sits on a child turned back, since the copies are made turned half round.
    GameObject& banner = GameObject::create("GoalBanner");
    GameObject& face = GameObject::create("GoalBannerFace", "", &banner);
    face.transform().setLocalEulerAngles({0, 180, 0});
    quad(face, {16, 5}, Art::get().sprite(Sprite::GoalBanner));
    banner.setActive(false);
    d.goalPlane = &banner;
    return holder;
}

// The shoot-out's result lights under each side's plate, its drag hint by the goal, and its
// controller beside the director.
void penaltyExtras(GameObject& director, GameObject& hudRoot) {
    auto& penalty = director.addComponent<PenaltyController>();
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 5; ++k) {
            // Lights sit at 40, 96, 152, 208 and 264 from the corner, 44 wide with gaps of 12, and
            // mirrored on the right. At -150 they start 10 below the plate, which ends at -140.
            // Index 0 in each list is the light nearest the corner.
            float x = 40.0f + k * 56;
            Image& light = ui::image(
                hudRoot, "Light-" + std::to_string(side + 1) + "-" + std::to_string(k + 1),
                side == 0 ? ui::TopLeft : ui::TopRight, {side == 0 ? x : -x, -150}, {44, 44},
                nullptr);
            light.round = true;
            (side == 0 ? penalty.player1Lights : penalty.player2Lights).push_back(&light);
        }
    // Both lookups depend on pitch() having run first in its shoot-out form, which puts the two
    // triggers in the right goal.
    penalty.playerGoalTrigger = GameObject::findWithTag(tags::playerGoalTrigger);
    penalty.opponentGoalTrigger = GameObject::findWithTag(tags::opponentGoalTrigger);

    GameObject& hint = GameObject::create("PenaltyHelperArrow", tags::PenaltyHelperArrow);
    hint.transform().setPosition({GlobalGameManager::penaltyKickGKPosition.x, -1, -0.7f});
    // Two arrows turned half a circle apart, one 1.3 above the hint's centre and one 1.3 below. As
    // children they move and hide together with the hint.
    for (float turn : {90.0f, -90.0f}) {
        GameObject& half = GameObject::create("HelperArrowHalf", "", &hint);
        half.transform().setLocalPosition({0, turn > 0 ? 1.3f : -1.3f, 0});
        half.transform().setLocalEulerAngles({0, 0, turn});
        auto& arrow = half.addComponent<ArrowRenderer>();
        arrow.length = 1.6f;
        arrow.width = 0.35f;
        arrow.headLength = 0.6f;
        arrow.headWidth = 0.9f;
        arrow.material = makeMaterial(nullptr, withAlpha(pal::gold, 0.85f));
    }
}

}  // namespace

namespace {
// The order matters: pitch needs the camera and makes the triggers that penaltyExtras looks up,
// headsUpDisplay fills the Hud that director and panels read, and penaltyExtras adds to the object
// that director returns.
void buildScene(bool penalty) {
    GameObject& cam = GameObject::create("Main Camera", tags::MainCamera);
    cam.transform().setPosition({0, 0, -30});
    Camera& camera = cam.addComponent<Camera>();
    camera.orthographicSize = 11;
    // Style 0 matches the picture the pitch starts with; the field controller holds the
    // backgrounds of the other styles.
    camera.backgroundColor = Art::get().pitch(0).background;
    pitch(penalty, camera);
    ballObject(penalty);
    sides(penalty);
    aimingObjects();
    Hud hud = headsUpDisplay();
    GameObject& holder = director(hud, camera);
    if (penalty) penaltyExtras(holder, *hud.root);
    panels(hud);
}
}  // namespace

void buildMatchScene() {
    buildScene(false);
}
void buildPenaltyScene() {
    buildScene(true);
}

}  // namespace content
