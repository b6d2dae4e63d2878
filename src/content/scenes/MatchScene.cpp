// The match scenes "Game-c#" and "Penalty-c#": the world and the display from the builders
// beside this file, joined by the match director with its clips, labels and result pictures.
#include "content/scenes/MatchScene.h"

#include <string>

#include "content/art/Art.h"
#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/scenes/MatchSceneParts.h"
#include "content/scenes/TeamNames.h"
#include "content/sound/Sounds.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/UiBuild.h"
#include "engine/Audio.h"
#include "engine/Renderers.h"
#include "match/GlobalGameManager.h"
#include "match/GoalReplays.h"
#include "match/MatchLogger.h"
#include "match/OnlineMatch.h"
#include "modes/PenaltyController.h"
#include "shell/MatchRules.h"
#include "shell/SavedKeys.h"

namespace content {

using namespace engine;
using namespace game;
using namespace matchscene;
namespace pal = palette;

namespace matchscene {

Camera& matchCamera() {
    GameObject& cam = GameObject::create("Main Camera", tags::MainCamera);
    cam.transform().setPosition({0, 0, -30});
    Camera& camera = cam.addComponent<Camera>();
    camera.orthographicSize = 11;
    camera.backgroundColor = Art::get().pitch(0).background;
    return camera;
}

GameObject& matchDirector(const Hud& hud, Camera& camera) {
    GameObject& holder = GameObject::create("GameController", tags::GameController);
    holder.addComponent<AudioSource>();
    auto& d = holder.addComponent<GlobalGameManager>();
    Sounds& sounds = Sounds::get();
    for (int a = 0; a < Art::get().avatarCount(); ++a)
        d.playerAvatars.push_back(Art::get().avatar(a));
    d.playerName = hud.p1Name;
    d.aiName = hud.p2Name;
    d.teamNames = allTeamNames();
    d.playerTeamName = hud.p1Team;
    d.aiTeamName = hud.p2Team;
    d.playerAvatar = hud.p1Avatar;
    d.aiAvatar = hud.p2Avatar;
    d.p2FormationButton = hud.p2FormationButton;
    d.p1TimeUIFill = hud.p1Fill;
    d.p2TimeUIFill = hud.p2Fill;
    d.startWistle = sounds.clip(Sound::WhistleStart);
    d.finishWistle = sounds.clip(Sound::WhistleFinal);
    d.WinClip = sounds.clip(Sound::Win);
    d.FailedClip = sounds.clip(Sound::Fail);
    // A goal plays one of each in the same frame: a sting and a roar, never one sound twice.
    d.goalSfx = {sounds.clip(Sound::GoalHorn), sounds.clip(Sound::GoalFanfare)};
    d.goalHappenedSfx = {sounds.clip(Sound::Cheer1), sounds.clip(Sound::Cheer2),
                         sounds.clip(Sound::Cheer3)};
    d.crowdChants = {sounds.clip(Sound::Chant1), sounds.clip(Sound::Chant2),
                     sounds.clip(Sound::Chant3)};
    d.gameStatusPlane = hud.resultPanel;
    d.continueTournamentBtn = hud.continueButton;
    d.statusTextureObject = hud.resultPicture;
    d.matchPayLine = hud.matchPayLine;
    d.matchPay = hud.matchPay;
    for (Sprite picture : {Sprite::ResultYouWin, Sprite::ResultCpuWins, Sprite::ResultPlayerOneWins,
                           Sprite::ResultPlayerTwoWins, Sprite::ResultDraw})
        d.statusModes.push_back(Art::get().sprite(picture));
    d.Maincamera = &camera;
    d.timeText = hud.clock;
    d.turnText = hud.turn;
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

}  // namespace matchscene

namespace {

// The shoot-out's result lights under each side's plate, its drag hint by the goal, and its
// controller beside the director.
void penaltyExtras(GameObject& director, Hud& hud) {
    GameObject& hudRoot = *hud.root;
    auto& penalty = director.addComponent<PenaltyController>();
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 5; ++k) {
            float x = 40.0f + k * 56;
            Image& light = ui::image(
                hudRoot, "Light-" + std::to_string(side + 1) + "-" + std::to_string(k + 1),
                side == 0 ? ui::TopLeft : ui::TopRight, {side == 0 ? x : -x, -150}, {44, 44},
                nullptr);
            light.round = true;
            hud.alongPitch.push_back(&light.gameObject());
            (side == 0 ? penalty.player1Lights : penalty.player2Lights).push_back(&light);
        }
    penalty.playerGoalTrigger = GameObject::findWithTag(tags::playerGoalTrigger);
    penalty.opponentGoalTrigger = GameObject::findWithTag(tags::opponentGoalTrigger);

    GameObject& hint = GameObject::create("PenaltyHelperArrow", tags::PenaltyHelperArrow);
    hint.transform().setPosition({rules::penaltyKeeperSpot.x, -1, -0.7f});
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

// The result panel's way to the goals' replays, and what shows while they play: which goal,
// the score it made, and the way past it.
void replays(GameObject& director, const Hud& hud) {
    auto& r = director.addComponent<GoalReplays>();
    r.resultPanel = hud.resultPanel;
    Button& open = ui::button(*hud.resultPanel, "ShowReplays", "Replays", ui::TopLeft,
                              {screen::kEdge, -screen::kEdge}, {300, screen::kTouch}, pal::cream,
                              [&r] { r.ShowReplays(); });
    ui::caption(open).fontSize = 44;
    r.replaysButton = &open.gameObject();

    // Along the foot of the screen, clear of the display's top row and the corners' buttons:
    // which goal and the score it made, with the way past it at the plate's end.
    GameObject& canvas = ui::canvas("ReplayCanvas", 5);
    GameObject& plate =
        ui::panel(canvas, "ReplayPlate", ui::Bottom, {0, screen::kEdge}, {1000, 170}).gameObject();
    plate.getComponent<Image>()->raycastTarget = false;
    r.ReplayTitle =
        &ui::text(plate, "ReplayTitle", "", ui::TopLeft, {30, -16}, {680, 60}, 44, pal::gold, true);
    r.ReplayScore = &ui::text(plate, "ReplayScore", "", ui::BottomLeft, {30, 14}, {680, 80}, 64,
                              pal::cream, true);
    ui::button(plate, "SkipReplay", "Skip", ui::Right, {-30, 0}, {220, screen::kTouch}, pal::cream,
               [&r] { r.SkipReplay(); });
    r.replayCanvas = &canvas;
}

void buildScene(bool penalty) {
    MatchLogger::beginScene(penalty ? scenes::Penalty : scenes::Game);
    Camera& camera = matchCamera();
    pitch(penalty, camera);
    ballObject(penalty);
    sides(penalty);
    aimingObjects();
    Hud hud = headsUpDisplay();
    GameObject& holder = matchDirector(hud, camera);
    auto& logger = holder.addComponent<MatchLogger>();
    logger.skipTurn = &hud.skipTurn->gameObject();
    hud.skipTurn->addListener([&logger] { logger.SkipTurn(); });
    if (penalty) penaltyExtras(holder, hud);
    framePitchClearOf(camera, hud.alongPitch);
    panels(hud);
    auto& online = holder.addComponent<OnlineMatch>();
    online.pauseNote = hud.onlinePauseNote;
    online.offlineOnly = {&hud.restart->gameObject(), hud.pauseRestart,
                          &hud.p1Formation->gameObject(), &hud.p2Formation->gameObject()};
    replays(holder, hud);
    holder.getComponent<GlobalGameManager>()->restartButtons = {&hud.restart->gameObject(),
                                                                hud.pauseRestart};
}

}  // namespace

void buildMatchScene() {
    buildScene(false);
}
void buildPenaltyScene() {
    buildScene(true);
}

}  // namespace content
