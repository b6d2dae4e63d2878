// The heads-up display of the match scenes: both sides' blocks, the clock, the pause and
// formation buttons, the result panel with its summary, and the pause and formation panels.
#include <initializer_list>
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/MatchSceneParts.h"
#include "content/scenes/TeamNames.h"
#include "content/ui/CentredLine.h"
#include "content/ui/FormationSketch.h"
#include "content/ui/HidesWhileShown.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/UiBuild.h"
#include "engine/RectTransform.h"
#include "fx/CoinCounter.h"
#include "fx/FadeIn.h"
#include "match/PauseManager.h"
#include "menus/GameSummaryManager.h"
#include "shell/CpuLevel.h"
#include "shell/MatchMode.h"
#include "teams/FormationManager.h"
#include "teams/IngameFormation.h"

namespace content::matchscene {

using namespace engine;
using namespace game;
namespace pal = palette;

namespace {

// The side of the square buttons in the corners beside the pitch.
constexpr float kCornerButton = 120;

// The top row in the smallest room (screen::kRoom): a plate at each corner,
// the clock between them and the pause button right of the clock.
constexpr float kClockWidth = 260;
constexpr float kPlateWidth = 400;

// One side's block of the display: avatar, name, score and time bar, at one top corner.
void sideBlock(GameObject& root, bool left, Hud& hud) {
    Vec2 anchor = left ? ui::TopLeft : ui::TopRight;
    float dir = left ? 1.0f : -1.0f;
    std::string side = left ? "P1" : "P2";
    // Inside the screen's safe margin at its corner, as every corner element is.
    const float x = screen::kEdge, y = -screen::kEdge;
    Image& plate = ui::panel(root, side + "-Plate", anchor, {dir * x, y}, {kPlateWidth, 120});
    plate.raycastTarget = false;
    hud.alongPitch.push_back(&plate.gameObject());
    Image& avatar =
        ui::image(root, side + "-Avatar", anchor, {dir * (x + 14), y - 18}, {84, 84}, nullptr);
    avatar.round = true;
    // The player's name over the team's, and the turn's time bar beneath.
    constexpr float kText = 108, kTextWidth = 200;
    Text& name = ui::text(root, side + "-Name", "", anchor, {dir * (x + kText), y - 6},
                          {kTextWidth, 40}, 32, pal::cream, true);
    name.alignment = left ? Text::Align::Left : Text::Align::Right;
    name.ellipsis = true;  // a player's name, whatever its length
    // Against the CPU its time bar's line also holds its level, as a badge at the inner end.
    const bool levelBadge = !left && !MatchMode::current().twoPlayers();
    constexpr float kBadge = 126;
    const float barLength = levelBadge ? kTextWidth - kBadge - 6 : kTextWidth;
    Text& team = ui::text(root, side + "-Team", "", anchor, {dir * (x + kText), y - 46},
                          {kTextWidth, 36}, 30, pal::grey);
    team.alignment = name.alignment;
    team.ellipsis = true;
    Text& goals = ui::text(root, side + "-Goals", "0", anchor, {dir * (x + 312), y - 4}, {80, 110},
                           72, pal::gold, true);
    ui::image(root, side + "-BarBack", anchor, {dir * (x + kText), y - 88}, {barLength, 18},
              nullptr, pal::ink);
    Image& fill = ui::image(root, side + "-TimeFill", anchor, {dir * (x + kText), y - 88},
                            {barLength, 18}, nullptr, left ? pal::sky : pal::red);
    fill.fillMethod = Image::Fill::Horizontal;
    (left ? hud.p1Goals : hud.p2Goals) = &goals;
    (left ? hud.p1Name : hud.p2Name) = &name;
    (left ? hud.p1Team : hud.p2Team) = &team;
    (left ? hud.p1Avatar : hud.p2Avatar) = &avatar;
    (left ? hud.p1Fill : hud.p2Fill) = &fill;
    if (levelBadge) {
        Image& badge = ui::panel(root, "P2-LevelBadge", anchor,
                                 {-(x + kText + kTextWidth - kBadge), y - 78}, {kBadge, 36});
        badge.raycastTarget = false;
        Text& level = ui::text(badge.gameObject(), "P2-Level", nameOf(cpuLevelOfMatch()),
                               ui::Centre, {0, 1}, {kBadge - 6, 34}, 28, pal::gold, true);
        level.smallestFontSize = 22;  // a longer level's name stays whole in the badge
    }
}

// The result panel stands under the top row (Replays and the balance) in the smallest room
// (screen::kRoom): its middle, and its parts' middles, from the screen's.
constexpr float kResultY = -67;

// Both flags and four figures a side, filled when the result panel shows.
void summary(GameObject& result) {
    GameObject& table = ui::element(result, "Summary", ui::Centre, {0, kResultY + 65}, {1040, 210});
    auto& manager = table.addComponent<GameSummaryManager>();
    manager.availableFlags = allFlags();
    manager.uiP1Flag = &ui::image(table, "SummaryP1Flag", ui::Top, {-380, -4}, {96, 96}, nullptr);
    manager.uiP2Flag = &ui::image(table, "SummaryP2Flag", ui::Top, {380, -4}, {96, 96}, nullptr);
    manager.uiP1Flag->round = manager.uiP2Flag->round = true;
    manager.teamNames = allTeamNames();
    for (bool left : {true, false}) {
        Text& name = ui::text(table, left ? "SummaryP1Team" : "SummaryP2Team", "", ui::Top,
                              {left ? -380.0f : 380.0f, -108}, {300, 44}, 32, pal::cream, true);
        name.ellipsis = true;
        (left ? manager.uiP1TeamName : manager.uiP2TeamName) = &name;
    }
    const char* rows[] = {"Goals", "Passes", "Shots", "On goal"};
    Text** left[] = {&manager.uiP1Goals, &manager.uiP1Pass, &manager.uiP1Shoots,
                     &manager.uiP1ShootsToGate};
    Text** right[] = {&manager.uiP2Goals, &manager.uiP2Pass, &manager.uiP2Shoots,
                      &manager.uiP2ShootsToGate};
    for (int r = 0; r < 4; ++r) {
        float y = -10.0f - r * 50;
        ui::text(table, std::string("SummaryRow-") + rows[r], rows[r], ui::Top, {0, y}, {300, 48},
                 34, pal::cream);
        *left[r] = &ui::text(table, std::string("SummaryP1-") + rows[r], "0", ui::Top, {-170, y},
                             {120, 48}, 38, pal::gold, true);
        *right[r] = &ui::text(table, std::string("SummaryP2-") + rows[r], "0", ui::Top, {170, y},
                              {120, 48}, 38, pal::gold, true);
    }
}

// What the match paid, under the summary, and the balance it went to in the top right corner,
// where the coins fly from the line to count up.
void payLine(GameObject& result, Hud& hud) {
    GameObject& line =
        ui::element(result, "matchPayLine", ui::Centre, {0, kResultY - 90}, {600, 64});
    Image& coin = ui::image(line, "matchPayCoin", ui::Centre, {-70, 0}, {60, 60},
                            Art::get().icon(Icon::Coin));
    hud.matchPay =
        &ui::text(line, "matchPay", "", ui::Centre, {120, 0}, {320, 64}, 46, pal::gold, true);
    hud.matchPay->alignment = Text::Align::Left;
    hud.matchPayLine = &line;
    line.setActive(false);
    Text& balance = screen::coinChip(result, "resultCoins");
    game::CoinCounter& counter = screen::counterOf(balance);
    counter.showsSavedCoins = true;
    counter.flyFrom = &coin.gameObject();
}

}  // namespace

void panels(Hud& hud) {
    GameObject& holder = GameObject::create("PauseManager");
    auto& pause = holder.addComponent<PauseManager>();

    GameObject& pausePlane = ui::canvas("PauseCanvas", 6);
    ui::veil(pausePlane, "PauseVeil", 0.6f);
    ui::panel(pausePlane, "PausePanel", ui::Centre, {0, 0}, {700, 560});
    ui::text(pausePlane, "PauseTitle", "Paused", ui::Centre, {0, 180}, {600, 100}, 72, pal::cream,
             true);
    Button& resume = ui::button(pausePlane, "ResumeButton", "Resume", ui::Centre, {0, 50},
                                {420, screen::kTouch}, pal::gold, [&pause] { pause.OnResumeUI(); });
    Button& restart =
        ui::button(pausePlane, "PauseRestartButton", "Restart", ui::Centre, {0, -80},
                   {420, screen::kTouch}, pal::cream, [&pause] { pause.OnRestartUI(); });
    Button& menu = ui::button(pausePlane, "PauseMenuButton", "Menu", ui::Centre, {0, -210},
                              {420, screen::kTouch}, pal::cream, [&pause] { pause.OnMenuUI(); });
    hud.pauseRestart = &restart.gameObject();
    // Online, in Restart's place: the match goes on.
    hud.onlinePauseNote =
        &ui::text(pausePlane, "OnlinePauseNote", "Online, the match goes on while paused",
                  ui::Centre, {0, -80}, {620, screen::kTouch}, 34, pal::gold, true);
    hud.onlinePauseNote->gameObject().setActive(false);
    pause.menuCaption = &ui::caption(menu);
    pause.onlineNote = hud.onlinePauseNote;
    auto& column = GameObject::create("PauseButtonColumn").addComponent<CentredLine>();
    column.members = {&resume.gameObject(), &hud.onlinePauseNote->gameObject(),
                      &restart.gameObject(), &menu.gameObject()};
    column.pitch = screen::kTouch + screen::kGap;
    column.column = true;
    column.centre = -80;
    pause.pausePlane = &pausePlane;
    pausePlane.addComponent<FadeIn>();
    pausePlane.getComponent<Canvas>()->fadeOutSeconds = screen::kPanelFadeOut;

    GameObject& formationPlane = ui::canvas("FormationCanvas", 4);
    // The title with whose choice it is beneath, the cards, and Done clear of them.
    // Under the clock's plates and inside the smallest room (screen::kRoom).
    ui::panel(formationPlane, "FormationPanel", ui::Centre, {0, -80}, {1400, 560});
    ui::text(formationPlane, "FormationTitle", "Choose a formation", ui::Centre, {0, 150},
             {1000, 70}, 50, pal::cream, true);
    auto& formations = formationPlane.addComponent<IngameFormation>();
    formations.use3DButtons = false;
    formations.requestByLabelUI = &ui::text(formationPlane, "FormationSide", "", ui::Centre,
                                            {0, 92}, {600, 44}, 38, pal::gold, true);
    // A button per formation, as many as the table holds, across the panel.
    ui::Row row = ui::row(FormationManager::formations, 1300, 250, 30);
    float side = row.card, scale = side / 250;
    for (int f = 0; f < FormationManager::formations; ++f) {
        Button& b = ui::button(formationPlane, "FormationButton-" + std::to_string(f),
                               FormationManager::getFormationString(f), ui::Centre, {row.x(f), -70},
                               {side, side}, pal::cream,
                               [&formations, f] { formations.OnFormationButton(f); });
        auto* label =
            b.gameObject().transform().child(0)->gameObject().getComponent<RectTransform>();
        label->place({0.5f, 0}, {0, 20 * scale}, {side, 60 * scale});
        label->gameObject().getComponent<Text>()->fontSize = 38 * scale;
        FormationSketch(b.gameObject(), {0, 24 * scale}, {176 * scale, 84 * scale}, 20 * scale,
                        pal::navy)
            .show(f);
        formations.availableFormationButtons.push_back(&b.gameObject());
    }
    // The marker is centred on the chosen card and as large as it; its tick sits on the card's
    // corner, as the menu's ticks do, so the formation's shape stays in sight.
    GameObject& tick =
        ui::element(formationPlane, "FormationTick", ui::Centre, {0, 0}, {side, side});
    ui::image(tick, "FormationTickMark", ui::TopRight, {18, 18}, {72, 72},
              Art::get().icon(Icon::Tick));
    formations.tickGo = &tick;
    ui::button(formationPlane, "FormationDoneButton", "Done", ui::Centre, {530, -270},
               {280, screen::kTouch}, pal::gold, [&pause] { pause.OnCloseFormationUI(); });
    pause.formationPlane = &formationPlane;
    formationPlane.addComponent<FadeIn>();
    formationPlane.getComponent<Canvas>()->fadeOutSeconds = screen::kPanelFadeOut;

    hud.pauseButton->addListener([&pause] { pause.OnPauseToggleUI(); });
    hud.p1Formation->addListener([&pause] { pause.OnOpenFormationUI(1); });
    hud.p2Formation->addListener([&pause] { pause.OnOpenFormationUI(2); });
    hud.restart->addListener([&pause] { pause.OnRestartUI(); });
    hud.menu->addListener([&pause] { pause.OnMenuUI(); });
    hud.continueTournament->addListener([&pause] { pause.OnContinueTournamentUI(); });
}

Hud headsUpDisplay() {
    Hud hud{};
    GameObject& root = ui::canvas("HUD", 1);
    hud.root = &root;
    sideBlock(root, true, hud);
    sideBlock(root, false, hud);
    const float top = -screen::kEdge;
    Image& clockPlate = ui::panel(root, "ClockPlate", ui::Top, {0, top}, {kClockWidth, 110});
    clockPlate.raycastTarget = false;
    hud.clock = &ui::text(root, "TimeText", "03 : 00", ui::Top, {0, top - 6}, {kClockWidth, 96}, 56,
                          pal::cream, true);
    // Whose turn it is, in words and an arrow toward that side's block, under the clock.
    Image& turnPlate = ui::panel(root, "TurnPlate", ui::Top, {0, top - 116}, {kClockWidth, 58});
    turnPlate.raycastTarget = false;
    hud.turn = &ui::text(root, "TurnText", "", ui::Top, {0, top - 118}, {kClockWidth - 10, 54}, 32,
                         pal::cream, true);
    hud.turn->ellipsis = true;

    hud.pauseButton = &ui::button(root, "PauseButton", "II", ui::Top,
                                  {kClockWidth / 2 + screen::kGap + screen::kTouch / 2, top},
                                  {screen::kTouch, screen::kTouch}, pal::cream);
    hud.skipTurn = &ui::button(root, "SkipTurn", "\xE2\x96\xB6\xE2\x96\xB6", ui::Top,
                               {-(kClockWidth / 2 + screen::kGap + screen::kTouch / 2), top},
                               {screen::kTouch, screen::kTouch}, pal::cream);
    hud.skipTurn->gameObject().setActive(false);  // shown while a match is watched again
    // Each side's formation button is a square with a formation's spots on it, in its bottom
    // corner: narrow enough to stand beside the pitch, so that no unit's disc lies under it.
    for (bool left : {true, false}) {
        Button& b = ui::plainButton(root, left ? "P1-newFormationButton" : "P2-newFormationButton",
                                    left ? ui::BottomLeft : ui::BottomRight,
                                    {left ? screen::kEdge : -screen::kEdge, screen::kEdge},
                                    {kCornerButton, kCornerButton}, pal::cream);
        // A little half pitch with the spots on it, read as "formation", not as a die.
        Image& plate = ui::image(b.gameObject(), left ? "P1-FormationPlate" : "P2-FormationPlate",
                                 ui::Centre, {0, 0}, {96, 88}, nullptr, pal::green);
        plate.raycastTarget = false;
        FormationSketch(plate.gameObject(), {0, 0}, {80, 70}, 16, pal::navy).show(0);
        (left ? hud.p1Formation : hud.p2Formation) = &b;
    }
    hud.p2FormationButton = &hud.p2Formation->gameObject();
    for (Component* c :
         std::initializer_list<Component*>{&clockPlate, &turnPlate, hud.pauseButton, hud.skipTurn,
                                           hud.p1Formation, hud.p2Formation})
        hud.alongPitch.push_back(&c->gameObject());

    GameObject& result = ui::canvas("ResultCanvas", 5);
    result.addComponent<FadeIn>();
    result.addComponent<HidesWhileShown>().hidden = {&root};
    hud.resultPanel = &result;
    ui::veil(result, "ResultVeil", 0.55f);
    ui::panel(result, "ResultPanel", ui::Centre, {0, kResultY}, {1100, 680});
    hud.resultPicture =
        &ui::image(result, "ResultPicture", ui::Centre, {0, kResultY + 255}, {600, 150}, nullptr);
    summary(result);
    payLine(result, hud);
    // One row of the ways out: Restart and Menu, or in a tournament Menu and Continue (a
    // league or tournament result is final, so its panel offers no restart and the row
    // closes up).
    hud.restart = &ui::button(result, "RestartButton", "Restart", ui::Centre, {0, kResultY - 230},
                              {320, 116}, pal::gold);
    hud.menu = &ui::button(result, "MenuButton", "Menu", ui::Centre, {0, kResultY - 230},
                           {320, 116}, pal::cream);
    // The tournament's way on is the panel's main action: the largest of the row.
    hud.continueTournament = &ui::button(result, "ContinueTournamentButton", "Continue", ui::Centre,
                                         {0, kResultY - 230}, {400, 130}, pal::gold);
    auto& row = GameObject::create("ResultButtonRow").addComponent<CentredLine>();
    row.members = {&hud.restart->gameObject(), &hud.menu->gameObject(),
                   &hud.continueTournament->gameObject()};
    row.pitch = 400;
    hud.continueButton = &hud.continueTournament->gameObject();
    return hud;
}

}  // namespace content::matchscene
