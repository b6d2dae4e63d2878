// Match setup "Config-c#": each side's team (flag, strength bars, lock) and formation (name,
// shape, lock), the duration and the field for two players, start and back.
#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/ShopScenes.h"
#include "content/scenes/TeamNames.h"
#include "content/ui/FormationSketch.h"
#include "content/ui/ScreenFrame.h"
#include "fx/HR_ButtonSlideAnimation.h"
#include "menus/ConfigController.h"
#include "menus/OnlineSetup.h"
#include "shell/CpuLevel.h"
#include "shell/MatchMode.h"
#include "shell/MatchModes.h"
#include "shell/MatchRules.h"
#include "teams/FormationManager.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;
using screen::kEdge;
using screen::kTouch;

namespace {

using Handler = void (ConfigController::*)();

// Makes one arrow button that calls a ConfigController method given as a member pointer. The
// handler is copied into the callback but the controller is held by reference, so the controller
// must live as long as the button can be pressed.
Button& arrow(GameObject& parent, const std::string& name, const char* caption, Vec2 at,
              ConfigController& c, Handler h) {
    return ui::button(parent, name, caption, ui::Centre, at, {kTouch, kTouch}, pal::cream,
                      [&c, h] { (c.*h)(); });
}

// A ribbon under a locked team's flag or formation's plate: the lock, where to get it and its
// price ("Shop · 650", filled by the controller).
GameObject& lock(GameObject& parent, const std::string& name, Vec2 at) {
    Image& ribbon = ui::image(parent, name, ui::Centre, at, {300, 50},
                              Art::get().sprite(Sprite::Button), Color(0.04f, 0.06f, 0.1f, 0.88f));
    ribbon.sliceBorder = kSkinBorder;
    ui::image(ribbon.gameObject(), name + "-Icon", ui::Left, {8, 0}, {40, 40},
              Art::get().icon(Icon::Lock));
    // The note starts empty and sits 24 right of the ribbon's middle to leave room for the lock
    // icon on the left.
    ui::text(ribbon.gameObject(), name + "-Note", "", ui::Centre, {24, 0}, {240, 48}, 30, pal::gold,
             true);
    return ribbon.gameObject();
}

// The screen is laid out for the smallest room (screen::kRoom): a column for
// each side, 440 wide, from under the top row, and the match's settings and Start between.
constexpr float kColumn = 440, kUnderTop = kEdge + kTouch + 24;
// Half the room less half a column puts each side column's outer edge exactly on the edge of the
// usable room.
constexpr float kSideX = screen::kRoomInside / 2 - kColumn / 2;  // a side column's middle
// In the same way, an arrow's outer edge lies flush with its column's edge, whatever kTouch is.
constexpr float kArrowX = kColumn / 2 - kTouch / 2;  // the arrows either side of a picture

// What differs between the two sides, so that one function can build both. The prefix does more
// than name objects: it also decides which of the controller's fields are filled, and anything
// other than "P1" counts as side 2.
struct Side {
    const char* prefix;  // "P1", "P2"
    float x;
    const char* heading;
    Handler teamPrevious, teamNext, formationPrevious, formationNext;
};

// One side's team block with its formation block beneath it, as one movable group.
void side(GameObject& root, ConfigController& c, const Side& s, FormationSketch& sketch) {
    std::string p = s.prefix, lower = p == "P1" ? "p1" : "p2";
    // Children are placed from the block's middle, so its 620 units run from 310 down to -310; the
    // heading, 50 tall round 285, touches the top exactly.
    GameObject& team =
        ui::element(root, lower + "TeamSel", ui::Top, {s.x, -kUnderTop}, {kColumn, 620});
    Text& heading = ui::text(team, lower + "LabelText", s.heading, ui::Centre, {0, 285},
                             {kColumn, 50}, 40, pal::gold, true);
    Image& flag =
        ui::image(team, lower + "Team", ui::Centre, {0, 177}, {150, 150}, Art::get().flag(0));
    flag.round = true;
    arrow(team, "Button" + p + "TeamPrevious", "<", {-kArrowX, 177}, c, s.teamPrevious);
    arrow(team, "Button" + p + "TeamNext", ">", {kArrowX, 177}, c, s.teamNext);
    GameObject& teamLock = lock(team, lower + "TeamLock", {0, 89});
    Text& teamLabel = ui::text(team, lower + "TeamName", std::string(teamName(0)), ui::Centre,
                               {0, 38}, {kColumn, 40}, 34, pal::cream, true);
    teamLabel.ellipsis = true;
    // The order here is tied to the bars' hand-over at the end of this function, where bars[0]
    // becomes the power bar, bars[1] the time bar and bars[2] the aim bar. Reorder the names or
    // colours and the wrong strength shows under a title.
    const char* names[] = {"Power", "Time", "Aim"};
    const Color colors[] = {pal::red, pal::sky, pal::green};
    Image* bars[3];
    for (int i = 0; i < 3; ++i) {
        // The rows fall at -6, -40 and -74.
        float y = -6.0f - i * 34;
        ui::text(team, lower + names[i] + "Title", names[i], ui::Centre, {-165, y}, {110, 34}, 30,
                 pal::cream)
            .alignment = Text::Align::Left;
        ui::image(team, lower + names[i] + "BarBack", ui::Centre, {60, y}, {320, 20}, nullptr,
                  pal::ink);
        // The bar lies exactly over its dark back, so the part left unfilled shows the back
        // through.
        bars[i] = &ui::image(team, lower + names[i] + "Bar", ui::Centre, {60, y}, {320, 20},
                             nullptr, colors[i]);
        bars[i]->fillMethod = Image::Fill::Horizontal;
    }

    // This block belongs to the team block, so moving the team moves both. The fit is tight: the
    // last strength title ends at -74 - 17 = -91 and the formation's name begins at -195 + 81 + 22
    // = -92, so a taller row or label would make them cross.
    GameObject& formation =
        ui::element(team, lower + "FormationSel", ui::Centre, {0, -195}, {kColumn, 240});
    Text& name = ui::text(formation, lower + "FormationLabel", "", ui::Centre, {0, 81},
                          {kColumn - 2 * kTouch, 44}, 40, pal::cream, true);
    // 200 by 113 keeps the pitch's proportions, since 200 / 113 and 33 / 18.6 are both about 1.77.
    // One world unit is thus about 6 units on the plate in both directions, and a sketched
    // formation isn't stretched.
    Image& plate = ui::image(formation, lower + "FormationPlate", ui::Centre, {0, 0}, {200, 113},
                             Art::get().pitch(0).pitch);
    // The plate shows the whole pitch (33 by 18.6 units): side 1's half is its left half.
    sketch = FormationSketch(plate.gameObject(), {-48.5f, 0}, {97.0f, 73.1f}, 15, pal::gold);
    arrow(formation, "Button" + p + "FormationPrevious", "<", {-kArrowX, 0}, c,
          s.formationPrevious);
    arrow(formation, "Button" + p + "FormationNext", ">", {kArrowX, 0}, c, s.formationNext);
    // The ribbon's top, -82 + 25 = -57, comes just below the plate's bottom at -56.5, so it never
    // covers the sketch.
    GameObject& formationLock = lock(formation, lower + "FormationLock", {0, -82});

    // From here each widget goes to the controller's field for its side. A widget added above
    // needs its own line here, for both sides, before the controller can change it.
    bool one = p == "P1";
    (one ? c.p1TeamSel : c.p2TeamSel) = &team;
    (one ? c.p1FormationSel : c.p2FormationSel) = &formation;
    // Only the first side's heading is handed over; the second keeps the text it was built with.
    if (one) c.p1LabelText = &heading;
    (one ? c.p1Team : c.p2Team) = &flag;
    (one ? c.p1TeamName : c.p2TeamName) = &teamLabel;
    (one ? c.p1TeamLock : c.p2TeamLock) = &teamLock;
    (one ? c.p1FormationLock : c.p2FormationLock) = &formationLock;
    (one ? c.p1PowerBar : c.p2PowerBar) = bars[0];
    (one ? c.p1TimeBar : c.p2TimeBar) = bars[1];
    (one ? c.p1AimBar : c.p2AimBar) = bars[2];
    (one ? c.p1FormationLabel : c.p2FormationLabel) = &name;
}

// A title over a picker with its arrows, in the middle column from `top` down.
GameObject& picker(GameObject& root, const std::string& name, const char* title, float top) {
    // The block is 160 tall, so the title, 40 tall round 60, touches its top; callers put their
    // picture or label and its arrows in one row round y = -20.
    GameObject& block = ui::element(root, name, ui::Top, {0, -top}, {kColumn, 160});
    ui::text(block, std::string(title) + "Title", title, ui::Centre, {0, 60}, {kColumn, 40}, 34,
             pal::grey);
    return block;
}

// Builds the two pickers of the middle column. The arrows only call the controller, which gets
// pointers to the label and the field's picture to show the choice.
void durationAndField(GameObject& root, ConfigController& c) {
    GameObject& time = picker(root, "timeSel", "Duration", kUnderTop);
    c.gameTimeLabel =
        &ui::text(time, "gameTimeLabel", "", ui::Centre, {0, -20}, {180, 70}, 46, pal::cream, true);
    arrow(time, "ButtonDurationPrevious", "<", {-kArrowX, -20}, c,
          &ConfigController::ButtonDurationPrevious);
    arrow(time, "ButtonDurationNext", ">", {kArrowX, -20}, c,
          &ConfigController::ButtonDurationNext);

    // 180 is the duration block's 160 and a gap of 20.
    GameObject& field = picker(root, "fieldSel", "Field", kUnderTop + 180);
    c.fieldIcon =
        &ui::image(field, "fieldIcon", ui::Centre, {0, -20}, {200, 114}, Art::get().pitch(0).pitch);
    arrow(field, "ButtonFieldPrevious", "<", {-kArrowX, -20}, c,
          &ConfigController::ButtonFieldPrevious);
    arrow(field, "ButtonFieldNext", ">", {kArrowX, -20}, c, &ConfigController::ButtonFieldNext);
    // The whole blocks are handed over, not just their contents, so that a title and its arrows
    // can be shown or hidden together with the value.
    c.timeSel = &time;
    c.fieldSel = &field;
}

// Where a CPU plays: its level, one of three buttons, the chosen one ticked.
void cpuLevel(GameObject& root, ConfigController& c, float x) {
    GameObject& block = ui::element(root, "cpuLevelSel", ui::Top, {x, -kUnderTop}, {340, 470});
    ui::text(block, "CpuLevelTitle", "CPU", ui::Top, {0, 0}, {320, 56}, 44, pal::gold, true);
    // The loop number is used directly as a CpuLevel, so the enumeration has to run from 0 without
    // gaps. Each callback copies its own level; captured by reference it would refer to a loop
    // variable that is gone by the time of the tap.
    for (int level = 0; level < cpuLevels; ++level) {
        std::string n = std::to_string(level);
        Button& b = ui::button(block, "SetCpuLevel-" + n, nameOf(static_cast<CpuLevel>(level)),
                               ui::Top, {0, -80.0f - level * (kTouch + screen::kGap)},
                               {300, kTouch}, pal::cream, [&c, level] { c.SetCpuLevel(level); });
        Image& tick = ui::image(b.gameObject(), "CpuLevelSelected-" + n, ui::TopRight, {12, 12},
                                {44, 44}, Art::get().icon(Icon::Tick));
        // Ticks are added in level order, so a tick's index is the level it stands for.
        c.cpuLevelTicks.push_back(&tick.gameObject());
    }
    c.cpuLevelSel = &block;
}

// The screen says which mode the player chose.
// "Online with a friend" at the top right of the two players' setup, and its panel: our side
// as the setup shows it goes into a room made on the game server, or joins a friend's.
void onlinePlay(GameObject& root, ConfigController& c) {
    GameObject& holder = GameObject::create("OnlineSetup");
    auto& o = holder.addComponent<OnlineSetup>();
    // The two components point at each other: the online panel reads the setup through one
    // pointer, and the controller reaches the panel through the other.
    o.setup = &c;
    c.online = &o;
    ui::button(root, "OpenOnlinePlay", "Online \xE2\x96\xB8", ui::TopRight, {-kEdge, -kEdge},
               {260, kTouch}, pal::gold, [&o] { o.OpenOnlinePlay(); });

    GameObject& canvas = ui::canvas("OnlineCanvas", 5);
    ui::veil(canvas, "OnlineVeil", 0.7f);
    GameObject& plate =
        ui::panel(canvas, "OnlinePanel", ui::Centre, {0, 0}, {1160, 800}).gameObject();
    ui::text(plate, "OnlineTitle", "Online with a friend", ui::Top, {0, -30}, {1000, 90}, 64,
             pal::cream, true);
    o.choiceLine =
        &ui::text(plate, "OnlineChoice", "", ui::Top, {0, -120}, {1060, 50}, 34, pal::gold, true);
    o.choiceLine->ellipsis = true;

    // Everything that belongs to asking for a room hangs on this one element, and everything about
    // a room already made on the next, so a page changes by switching one object.
    GameObject& ask = ui::element(plate, "OnlineAsk", ui::Centre, {0, 0}, {1160, 800});
    ui::button(ask, "CreateRoom", "Create a room", ui::Centre, {0, 150}, {620, kTouch + 10},
               pal::gold, [&o] { o.CreateRoom(); });
    ui::text(ask, "OnlineOr", "or join your friend's room:", ui::Centre, {0, 50}, {900, 50}, 34,
             pal::cream, false);
    o.codeField = &ui::inputField(ask, "RoomCodeField", "Code", ui::Centre, {-150, -50},
                                  {420, kTouch + 10}, 7);
    ui::button(ask, "JoinRoom", "Join", ui::Centre, {220, -50}, {260, kTouch + 10}, pal::cream,
               [&o] { o.JoinRoom(); });
    o.statusLine =
        &ui::text(ask, "OnlineLine", "", ui::Centre, {0, -140}, {900, 44}, 30, pal::cream, false);
    o.askPage = &ask;

    GameObject& room = ui::element(plate, "OnlineRoom", ui::Centre, {0, 0}, {1160, 800});
    ui::text(room, "RoomCodeTitle", "Your room's code", ui::Centre, {0, 190}, {900, 50}, 36,
             pal::cream, false);
    o.roomCode =
        &ui::text(room, "RoomCode", "", ui::Centre, {0, 85}, {900, 150}, 128, pal::gold, true);
    o.shareButton = &ui::button(room, "ShareRoom", "Share", ui::Centre, {-170, -85},
                                {320, kTouch + 10}, pal::gold, [&o] { o.ShareRoom(); });
    ui::button(room, "CancelRoom", "Cancel", ui::Centre, {170, -85}, {320, kTouch + 10}, pal::cream,
               [&o] { o.CancelRoom(); });
    o.roomStatus =
        &ui::text(room, "RoomStatus", "", ui::Centre, {0, -185}, {900, 44}, 32, pal::cream, false);
    o.roomPage = &room;
    // Both pages fill the same area of the plate, so only one may be active at a time; the panel
    // starts on the page that asks.
    room.setActive(false);

    // This button is a child of the plate rather than of a page, so it stays in place whichever
    // page is showing.
    ui::button(plate, "PlayOnThisDevice", "On this device", ui::Bottom, {0, 40}, {480, kTouch},
               pal::cream, [&o] { o.PlayOnThisDevice(); });
    // The panel is the canvas, not the plate, so the veil comes and goes with it.
    o.panel = &canvas;
}

// A mode without a row in the table gets the general title instead of a null pointer.
const char* setupTitle(const MatchMode& mode) {
    const ModeRow* row = rowOf(mode);
    return row ? row->setupTitle : "Match setup";
}

}  // namespace

// Builds the screen for every mode in one pass: the controller first, since the buttons refer to
// it, then its lists of choices, then the widgets it changes. Both sides, the pickers and the CPU
// block are made whatever the mode, so the controller's pointers to them are set in each.
void buildConfigScene() {
    GameObject& root = screen::begin(setupTitle(MatchMode::current()));
    GameObject& holder = GameObject::create("ConfigController");
    auto& c = holder.addComponent<ConfigController>();
    screen::backButton(root, "ButtonBack", [&c] { c.ButtonBack(); });

    // The three lists are filled together so that one index means the same team in all of them; an
    // entry added to just one would shift names or prices against flags.
    for (int t = 0; t < Art::get().flagCount(); ++t) {
        c.availableTeams.push_back(Art::get().flag(t));
        c.availableTeamNames.emplace_back(teamName(t));
        c.availableTeamPrices.push_back(teamPrice(t));
    }
    for (int f = 0; f < FormationManager::formations; ++f)
        c.availableFormations.push_back(FormationManager::getFormationString(f));
    // The division is in whole numbers: 180 seconds read "3 min", but 90 would read "1 min", so
    // match lengths should be whole minutes.
    for (float seconds : rules::matchLengths)
        c.availableTimes.push_back(std::to_string(static_cast<int>(seconds) / 60) + " min");
    for (int f = 0; f < Art::get().pitchCount(); ++f)
        c.availableFields.push_back(Art::get().pitch(f).pitch);

    // The sketches live as long as the scene: the controller redraws them on every change.
    auto sketches = std::make_shared<std::array<FormationSketch, 2>>();
    // Against the CPU, side 1 and the CPU's level stand either side of the middle, Start under
    // the level; between two players, the sides stand at the edges, Start under the settings.
    bool alone = MatchMode::current().oneHumanSide();
    // Half a column and 16 more leaves side 1's inner edge 16 units from the middle of the screen,
    // and the Start button's edge the same on the other side.
    constexpr float kAloneX = kColumn / 2 + 16;
    // Side 1 is always built at its two-player place at the edge; this is its other place, left
    // with the controller for play against the CPU.
    c.p1AloneAt = {-kAloneX, -kUnderTop};
    side(root, c,
         {"P1", -kSideX, "Player 1", &ConfigController::ButtonP1TeamPrevious,
          &ConfigController::ButtonP1TeamNext, &ConfigController::ButtonP1FormationPrevious,
          &ConfigController::ButtonP1FormationNext},
         (*sketches)[0]);
    side(root, c,
         {"P2", kSideX, "Player 2", &ConfigController::ButtonP2TeamPrevious,
          &ConfigController::ButtonP2TeamNext, &ConfigController::ButtonP2FormationPrevious,
          &ConfigController::ButtonP2FormationNext},
         (*sketches)[1]);
    // The callback holds its own copy of the shared pointer, which keeps both sketches alive after
    // this function returns. Side 1 draws on the first; any other number draws on the second.
    c.onFormationShown = [sketches](int side, int formation) {
        (*sketches)[side == 1 ? 0 : 1].show(formation);
    };
    durationAndField(root, c);
    cpuLevel(root, c, kAloneX);

    // The button is as wide as a column, so at kAloneX it lines up with the CPU's half of the
    // screen, and at 0 with the settings in the middle.
    Button& start =
        ui::button(root, "ButtonStartGame", "Start", ui::Bottom, {alone ? kAloneX : 0, kEdge},
                   {kColumn, 120}, pal::gold, [&c] { c.ButtonStartGame(); });
    start.gameObject().addComponent<HR_ButtonSlideAnimation>().slideFrom =
        HR_ButtonSlideAnimation::SlideFrom::Bottom;
    start.gameObject().getComponent<HR_ButtonSlideAnimation>()->actWhenEnabled = true;
    c.startButton = &start;
    // In the other modes no OnlineSetup is created and c.online keeps its default, so code that
    // uses it has to allow for that.
    if (MatchMode::current().twoPlayers() && !MatchMode::current().crazy()) onlinePlay(root, c);
}

}  // namespace content
