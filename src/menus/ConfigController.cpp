/*
 * Runs the match setup screen, where integer counters hold the chosen teams, formations, duration
 * and field as indexes into the available lists. On awake the layout is picked for one or two
 * humans and the labels, bars and locks get their first state. From then on a selector button goes
 * through step, which moves one counter, wraps it and repaints what depends on it. The lock checks
 * switch the lock objects, and update reads those objects to allow or bar the start button.
 * Starting saves the counters under the match keys and loads the scene that the current mode calls
 * for.
 */
#include "menus/ConfigController.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "menus/OnlineSetup.h"
#include "shell/CpuLevel.h"
#include "shell/MatchMode.h"
#include "shell/MatchModes.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace game {

using namespace engine;

namespace {
// The wrap rule of every selector: past the last entry comes the first, before the first the
// last. An empty list holds the counter at 0.
void wrap(int& counter, size_t length) {
    // The cast comes before the subtraction, so an empty list gives -1 here; subtracting first
    // would wrap the unsigned length round to a huge value.
    int last = static_cast<int>(length) - 1;
    // This resets rather than taking a remainder: with 8 entries a counter of 8 becomes 0, and so
    // would 12. With no entries last is -1, so even a counter of 0 passes through here and stays
    // 0.
    if (counter > last)
        counter = 0;
    else if (counter < 0)
        counter = last < 0 ? 0 : last;
}

// Bounds-checked lookup for the show methods: an index outside the list gives null, and the caller
// then leaves its label or picture as it was. The pointer aims into the list itself, so it must
// not be kept across a change to that list.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// Sets the scene up in two stages: first the layout and the starting values for the mode, then a
// repaint shared by both layouts. The repaint has to come last, because it reads the counters and
// the CPU level that the branches may have changed.
void ConfigController::awake() {
    selectedFieldIndex = 0;
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->switchTrack(2, 1);
    const MatchMode& mode = MatchMode::current();
    isTournamentMode = mode.tournamentKey();
    if (mode.oneHumanSide()) {
        // A tournament under way is always resumed first.
        if (Prefs::getInt(keys::TorunamentLevel, 0) >= 1) {
            // The test looks at the saved tournament level and not at the chosen mode, so any mode
            // with one human side is sent on from here. The return skips the repaint, as this
            // scene is being left.
            Scenes::load(scenes::Tournament);
            return;
        }
        // With these selectors hidden their counters keep their starting values, and
        // ButtonStartGame still saves them: the field is index 0, set above, and the duration is
        // whatever timeCounter began with.
        for (GameObject* o : {p2TeamSel, p2FormationSel, timeSel, fieldSel})
            if (o) o->setActive(false);
        if (p1TeamSel)
            if (auto* rt = p1TeamSel->getComponent<RectTransform>())
                rt->anchoredPosition = p1AloneAt;
        if (p1LabelText) p1LabelText->text = "Select your team";
        // Only the number is taken here; showCpuLevel at the end of awake turns it into a tick.
        cpuLevel = static_cast<int>(savedCpuLevel());
    } else {
        if (cpuLevelSel) cpuLevelSel->setActive(false);  // no CPU plays
        // Two players start on different teams: the same flag faces itself only by choice.
        if (p2TeamCounter == p1TeamCounter) p2TeamCounter = nextOpenTeam(p1TeamCounter);
    }
    // Side 1 gets its formation, bars and locks but not its flag and name, which showTeam(1)
    // writes once a team button is pressed.
    showFormation(1);
    fillBars(p1TeamCounter, p1PowerBar, p1TimeBar, p1AimBar);
    checkTeamLockState(p1TeamLock, p1TeamCounter);
    checkFormationLockState(p1FormationLock, p1FormationCounter);
    showFormation(2);
    showTeam(2);  // its flag and name too: side 2 may start on a team of its own
    checkFormationLockState(p2FormationLock, p2FormationCounter);
    showTime();
    showCpuLevel();
}

// Takes the index of a tick. The level is saved before the field and the ticks change, so a
// refused level or a failed save leaves the screen showing the level still in force.
void ConfigController::SetCpuLevel(int level) {
    buttonSound();
    if (level < 0 || level >= cpuLevels) return;
    if (!saveCpuLevel(static_cast<CpuLevel>(level))) return;  // the level stays as it was
    cpuLevel = level;
    showCpuLevel();
}

// Visits each tick, so the earlier one goes off as the new one comes on. A level with no matching
// tick leaves them all off.
void ConfigController::showCpuLevel() {
    for (size_t i = 0; i < cpuLevelTicks.size(); ++i)
        if (cpuLevelTicks[i]) cpuLevelTicks[i]->setActive(static_cast<int>(i) == cpuLevel);
}

// Escape leaves for the menu only while the online panel is closed, since an open panel uses the
// same key to close itself.
void ConfigController::update() {
    if (Input::getKeyDown(Key::Escape) && !(online && online->isOpen())) {
        Scenes::load(scenes::Menu);
        return;
    }
    // The lock objects are themselves the record of what is locked, so whatever switches one also
    // decides whether a match can start. A lock that is not set counts as open.
    bool locked = false;
    for (GameObject* lock : {p1TeamLock, p2TeamLock, p1FormationLock, p2FormationLock})
        locked = locked || (lock && lock->activeSelf());
    if (startButton) startButton->interactable = !locked;
}

void ConfigController::buttonSound() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
}

// Holds each counter within its own list. It covers them all, so step need not know which list
// belongs to the counter it was given.
void ConfigController::fixCounterLengths() {
    wrap(p1TeamCounter, availableTeams.size());
    wrap(p2TeamCounter, availableTeams.size());
    wrap(p1FormationCounter, availableFormations.size());
    wrap(p2FormationCounter, availableFormations.size());
    wrap(timeCounter, availableTimes.size());
    wrap(selectedFieldIndex, availableFields.size());
}

// Reads a team's power, time and aim from x, y and z of its settings and scales them to a fill:
// with the divider at 10, a power of 7 fills 0.7 of the bar.
void ConfigController::fillBars(int team, Image* power, Image* time, Image* aim) {
    Vec4 t = TeamsManager::getTeamSettings(team);
    auto divider = static_cast<float>(barScaleDivider);
    if (power) power->fillAmount = t.x / divider;
    if (time) time->fillAmount = t.y / divider;
    if (aim) aim->fillAmount = t.z / divider;
}

// The w of the settings is 1 for a team open from the start; otherwise the shop's key for that
// team must hold 1. checkTeamLockState applies the same rule, so a change to one belongs in the
// other.
bool ConfigController::teamOpen(int team) const {
    return TeamsManager::getTeamSettings(team).w == 1 ||
           Prefs::getInt(keys::shopTeam(team), 0) == 1;
}

// With 5 teams and team 3 the order tried is 4, 0, 1, 2. The loop stops short of a full circle, so
// the starting team is not tested, and with an empty list it never runs, which keeps the remainder
// from dividing by zero.
int ConfigController::nextOpenTeam(int team) const {
    int count = static_cast<int>(availableTeams.size());
    for (int step = 1; step < count; ++step)
        if (int next = (team + step) % count; teamOpen(next)) return next;
    return team;
}

// Logs the state, switches the lock and, for a team still locked, writes its price on the ribbon.
// A team with no entry in the price list keeps the ribbon's present text.
void ConfigController::checkTeamLockState(GameObject* teamLock, int id) {
    float unlocked = TeamsManager::getTeamSettings(id).w;
    Debug::log((teamLock ? teamLock->name : std::string("teamLock")) + " (" + std::to_string(id) +
               ") state is: " + formatNumber(unlocked));
    bool open = unlocked == 1;
    if (!open && Prefs::getInt(keys::shopTeam(id), 0) == 1) {
        Debug::log("Player has already purchased this team!");
        open = true;
    }
    if (teamLock) teamLock->setActive(!open);
    if (const int* price = entry(availableTeamPrices, id); price && !open)
        showWhereToGet(teamLock, *price);
}

// The escaped bytes are a middle dot in UTF-8, so a price of 300 reads "Shop · 300". A missing
// lock, or one without a text below it, is passed over.
void ConfigController::showWhereToGet(GameObject* lock, int price) {
    // The lock's ribbon says where the item is sold and for how much.
    if (Text* note = lock ? lock->getComponentInChildren<Text>(true) : nullptr)
        note->text = "Shop \xC2\xB7 " + std::to_string(price);
}

// Works as checkTeamLockState does, but both values come from the formation's info: y is 1 when it
// is open from the start, and x is the price, cut to a whole number for the ribbon.
void ConfigController::checkFormationLockState(GameObject* formationLock, int id) {
    float unlocked = FormationManager::getFormationInfo(id).y;
    Debug::log((formationLock ? formationLock->name : std::string("formationLock")) + " (" +
               std::to_string(id) + ") state is: " + formatNumber(unlocked));
    bool open = unlocked == 1;
    if (!open && Prefs::getInt(keys::shopFormation(id), 0) == 1) {
        Debug::log("Player has already purchased this formation!");
        open = true;
    }
    if (formationLock) formationLock->setActive(!open);
    if (!open)
        showWhereToGet(formationLock, static_cast<int>(FormationManager::getFormationInfo(id).x));
}

void ConfigController::showField() {
    if (const TextureRef* f = entry(availableFields, selectedFieldIndex); f && fieldIcon)
        fieldIcon->sprite = *f;
}

void ConfigController::showTime() {
    if (const std::string* t = entry(availableTimes, timeCounter); t && gameTimeLabel)
        gameTimeLabel->text = *t;
}

// Repaints all that depends on one side's team; any side other than 1 is treated as side 2. A
// missing flag or name skips just that part, while the bars and the lock are refreshed in every
// case.
void ConfigController::showTeam(int side) {
    bool one = side == 1;
    int team = one ? p1TeamCounter : p2TeamCounter;
    if (const TextureRef* flag = entry(availableTeams, team))
        if (Image* shown = one ? p1Team : p2Team) shown->sprite = *flag;
    if (const std::string* name = entry(availableTeamNames, team))
        if (Text* label = one ? p1TeamName : p2TeamName) label->text = *name;
    if (one) {
        fillBars(team, p1PowerBar, p1TimeBar, p1AimBar);
        checkTeamLockState(p1TeamLock, team);
    } else {
        fillBars(team, p2PowerBar, p2TimeBar, p2AimBar);
        checkTeamLockState(p2TeamLock, team);
    }
}

void ConfigController::showFormation(int side) {
    bool one = side == 1;
    int formation = one ? p1FormationCounter : p2FormationCounter;
    if (const std::string* name = entry(availableFormations, formation))
        if (Text* label = one ? p1FormationLabel : p2FormationLabel) label->text = *name;
    // The callback gets the index even when the formation has no name in the list. The test is
    // needed because calling an empty std::function throws.
    if (onFormationShown) onFormationShown(side, formation);
}

void ConfigController::ButtonBack() {
    buttonSound();
    Scenes::load(scenes::Menu);
}

// Fixes the choices, saves them, then loads the next scene; the saving comes first so that the
// keys are in place when that scene reads them.
void ConfigController::ButtonStartGame() {
    buttonSound();
    const MatchMode& mode = MatchMode::current();
    const ModeRow* row = rowOf(mode);
    // The line is null without a mode row, against a human, or when the row has no line of its
    // own. Only a line that is set leads to a random opponent, whose number replaces p2TeamCounter
    // before it is saved below.
    if (const char* line = row && mode.againstCpu() ? row->cpuDrawLine : nullptr) {
        Debug::log(line);
        p2TeamCounter = Random::range(0, static_cast<int>(availableTeams.size()));
        Debug::log("Opponent team set to " + std::to_string(p2TeamCounter));
    }
    Prefs::setInt(keys::PlayerFormation, p1FormationCounter);
    Prefs::setInt(keys::PlayerFlag, p1TeamCounter);
    // Side 2 is saved under both the Player2 and the Opponent keys, because readers pick by mode:
    // the match summary takes OpponentFlag in a tournament and Player2Flag otherwise.
    Prefs::setInt(keys::Player2Formation, p2FormationCounter);
    Prefs::setInt(keys::Player2Flag, p2TeamCounter);
    Prefs::setInt(keys::OpponentFormation, p2FormationCounter);
    Prefs::setInt(keys::OpponentFlag, p2TeamCounter);
    // Duration and field are saved as list indexes, not as minutes or names, so reordering those
    // lists changes what a saved number means.
    Prefs::setInt(keys::GameTime, timeCounter);
    Prefs::setInt(keys::GameField, selectedFieldIndex);
    // Keys of no mode: against the CPU the shuffle comes first; any other goes to the match.
    SetupRoute route = row                 ? row->route
                       : mode.againstCpu() ? SetupRoute::Shuffle
                                           : SetupRoute::Match;
    Scenes::load(route == SetupRoute::Tournament ? scenes::Tournament
                 : route == SetupRoute::Match    ? scenes::Game
                 : route == SetupRoute::ShootOut ? scenes::Penalty
                                                 : scenes::PlayerShuffle);
}

// The path shared by the selector buttons. The counter comes in by reference and may be out of
// range for a moment: with 8 teams, next from 7 gives 8 and then 0, and previous from 0 gives -1
// and then 7. The refresh must follow the wrap, as it reads the counter as an index.
template <class Refresh>
void ConfigController::step(int& counter, int delta, Refresh refresh) {
    buttonSound();
    counter += delta;
    fixCounterLengths();
    refresh();
}

void ConfigController::ButtonFieldNext() {
    step(selectedFieldIndex, 1, [this] { showField(); });
}
void ConfigController::ButtonFieldPrevious() {
    step(selectedFieldIndex, -1, [this] { showField(); });
}
void ConfigController::ButtonDurationNext() {
    step(timeCounter, 1, [this] { showTime(); });
}
void ConfigController::ButtonDurationPrevious() {
    step(timeCounter, -1, [this] { showTime(); });
}
void ConfigController::ButtonP1TeamNext() {
    step(p1TeamCounter, 1, [this] { showTeam(1); });
}
void ConfigController::ButtonP1TeamPrevious() {
    step(p1TeamCounter, -1, [this] { showTeam(1); });
}
void ConfigController::ButtonP2TeamNext() {
    step(p2TeamCounter, 1, [this] { showTeam(2); });
}
void ConfigController::ButtonP2TeamPrevious() {
    step(p2TeamCounter, -1, [this] { showTeam(2); });
}
void ConfigController::ButtonP1FormationNext() {
    step(p1FormationCounter, 1, [this] { showFormationAndLock(1); });
}
void ConfigController::ButtonP1FormationPrevious() {
    step(p1FormationCounter, -1, [this] { showFormationAndLock(1); });
}
void ConfigController::ButtonP2FormationNext() {
    step(p2FormationCounter, 1, [this] { showFormationAndLock(2); });
}
void ConfigController::ButtonP2FormationPrevious() {
    step(p2FormationCounter, -1, [this] { showFormationAndLock(2); });
}

// A change of formation can change its lock, which showFormation alone does not touch; showTeam,
// by contrast, handles the team's lock itself.
void ConfigController::showFormationAndLock(int side) {
    showFormation(side);
    if (side == 1)
        checkFormationLockState(p1FormationLock, p1FormationCounter);
    else
        checkFormationLockState(p2FormationLock, p2FormationCounter);
}

void ConfigController::publishState(PublishedState& s) const {
    s.set("isTournamentMode", isTournamentMode);
    s.set("p1TeamCounter", p1TeamCounter);
    s.set("p2TeamCounter", p2TeamCounter);
    s.set("p1FormationCounter", p1FormationCounter);
    s.set("p2FormationCounter", p2FormationCounter);
    s.set("timeCounter", timeCounter);
    s.set("selectedFieldIndex", selectedFieldIndex);
    // This is the button as update last left it, and false when there is no button.
    s.set("startInteractable", startButton && startButton->interactable);
    // The level is published only while its block is really on screen, so it is absent when two
    // humans play.
    if (cpuLevelSel && cpuLevelSel->activeInHierarchy())
        s.set("cpuLevel", nameOf(static_cast<CpuLevel>(cpuLevel)));
}

}  // namespace game
