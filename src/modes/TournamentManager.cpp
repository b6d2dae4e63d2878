/*
 * Shows and advances an eight-team knock-out bracket that lives in Prefs, so it survives scene
 * loads. On awake the saved stage number picks the work: stage 0 draws the teams, stages 1 and 2
 * turn the last match result and random results for the CPU pairs into winners, and stage 3 shows
 * the champion. The start button then leads through processStart to the next match or to the end
 * of the tournament. Writes are gathered in transactions, so a stage's results and winners are
 * saved together. The player's side stays in the first pair throughout.
 */
#include "modes/TournamentManager.h"

#include "ads/AdsManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Renderers.h"
#include "engine/Scenes.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "shell/Coins.h"
#include "shell/CpuLevel.h"
#include "shell/MatchMode.h"
#include "shell/Notice.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {
// A key that was never written reads as 0, which is also a valid team, so callers that must tell
// the two apart ask hasKey.
int saved(const char* prefix, int i) {
    return Prefs::getInt(keys::numbered(prefix, i), 0);
}
// Within a stage's transaction: what it has drawn so far, else what the store holds.
int saved(const Prefs::Transaction& t, const char* prefix, int i) {
    return t.getInt(keys::numbered(prefix, i), 0);
}
void save(Prefs::Transaction& t, const char* prefix, int i, int value) {
    t.setInt(keys::numbered(prefix, i), value);
}
// The match keys a tournament keeps for all its stages, each beside the key it is played as.
struct KeptChoice {
    const char* kept;
    const char* played;
};
constexpr KeptChoice keptChoices[] = {
    {keys::TournamentGameTime, keys::GameTime},
    {keys::TournamentGameField, keys::GameField},
    {keys::TournamentPlayerFormation, keys::PlayerFormation},
    {keys::TournamentOpponentFormation, keys::OpponentFormation},
};

// With the draw: the setup just chosen, and the CPU level as set now.
void keepSetup(Prefs::Transaction& draw) {
    // A setting that was never chosen is not copied; its kept key stays absent, and playKeptSetup
    // then leaves the played key alone.
    for (const KeptChoice& c : keptChoices)
        if (Prefs::hasKey(c.played)) draw.setInt(c.kept, Prefs::getInt(c.played, 0));
    draw.setInt(keys::TournamentCpuLevel, static_cast<int>(savedCpuLevel()));
}

// Every stage plays as the tournament was drawn, whatever another mode's setup wrote since;
// a bracket drawn before its setup was kept plays the keys as they stand.
void playKeptSetup(Prefs::Transaction& match) {
    for (const KeptChoice& c : keptChoices)
        if (Prefs::hasKey(c.kept)) match.setInt(c.played, Prefs::getInt(c.kept, 0));
}

// 1 is a win; any other value, a missing key included, counts as a loss.
int result() {
    return Prefs::getInt(keys::TorunamentMatchResult, 0);
}
}  // namespace

void TournamentManager::awake() {
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0.02f);
    if (AdsManager::Instance) {
        AdsManager::Instance->HideBanner();
        AdsManager::Instance->HideLargeBanner();
    }
    torunamentLevel = Prefs::getInt(keys::TorunamentLevel, 0);
    switch (torunamentLevel) {
        case 0: {
            // The old bracket goes and the new draw comes in one save.
            Prefs::Transaction draw;
            // The reset must come before the draw: both touch the same keys in one transaction,
            // and the other way round it would delete the new teams.
            resetTournamentSettings(draw);
            setLevelASettings(draw);
            saveStage(draw);
            break;
        }
        case 1:
            setLevelBSettings();
            break;
        case 2:
            setLevelCSettings();
            break;
        case 3:
            setLevelDSettings();
            break;
        default:
            // A damaged store or a later version: the bracket is kept, and the player may
            // leave it behind with the start button.
            Debug::logErrorOncePerScene("The saved \"TorunamentLevel\" " +
                                        std::to_string(torunamentLevel) +
                                        " is no stage of a tournament; it can only be left");
            showLevelA();
            caption("Exit");
            break;
    }
}

void TournamentManager::resetTournamentSettings() {
    Prefs::Transaction reset;
    resetTournamentSettings(reset);
    reset.commit();
}

// Only queues the deletions; the caller commits them, along with a prize or a new draw. A key
// added to the bracket must be deleted here too: a leftover first winner, for example, would make
// setLevelBSettings skip drawing and reuse the previous tournament's results.
void TournamentManager::resetTournamentSettings(Prefs::Transaction& t) {
    t.deleteKey(keys::TorunamentLevel);
    t.deleteKey(keys::TorunamentMatchResult);
    for (int k = 0; k < 8; ++k) t.deleteKey(keys::numbered(keys::TournamentTeams, k));
    for (int i = 0; i < 4; ++i) t.deleteKey(keys::numbered(keys::MatchResultsLevelA, i));
    for (int i = 0; i < 4; ++i) t.deleteKey(keys::numbered(keys::WinnersLevelA, i));
    for (int i = 0; i < 2; ++i) t.deleteKey(keys::numbered(keys::MatchResultsLevelB, i));
    for (int i = 0; i < 2; ++i) t.deleteKey(keys::numbered(keys::WinnersLevelB, i));
    for (const KeptChoice& c : keptChoices) t.deleteKey(c.kept);
    t.deleteKey(keys::TournamentCpuLevel);
}

// Call it after caption or afterMatchButtons: caption makes the start button pressable again and
// would undo the lock set here on a refused save.
bool TournamentManager::saveStage(Prefs::Transaction& t) {
    if (t.commit() != SaveResult::Refused) return true;
    // Nothing of the stage was saved: a match started from it would meet a bracket that is
    // not there.
    if (btnStart) btnStart->interactable = false;
    Notice::say("The tournament could not be saved: come back to it later");
    return false;
}

// A slot outside the list or without an object is ignored. The flag goes to whichever of Image and
// Renderer the object has.
void TournamentManager::show(const std::vector<GameObject*>& level, int slot, int team) {
    if (slot < 0 || slot >= static_cast<int>(level.size()) || !level[static_cast<size_t>(slot)])
        return;
    GameObject& picture = *level[static_cast<size_t>(slot)];
    TextureRef flag;
    if (!availableFlags.empty()) {
        if (team < 0 || team >= static_cast<int>(availableFlags.size())) {
            Debug::logErrorOncePerScene("Team " + std::to_string(team) +
                                        " has no flag; flag 0 is shown");
            team = 0;
        }
        flag = availableFlags[static_cast<size_t>(team)];
    }
    if (auto* image = picture.getComponent<Image>()) {
        image->sprite = flag;
        image->setEnabled(true);
    }
    if (auto* renderer = picture.getComponent<Renderer>()) {
        if (renderer->material) renderer->material->mainTexture = flag;
        renderer->setEnabled(true);
    }
    // Compares addresses, not contents: names belong to the first column only, so a copy of
    // LevelATeams passed in would show flags without names.
    if (&level == &LevelATeams && slot < static_cast<int>(LevelATeamNames.size()))
        if (Text* name = LevelATeamNames[static_cast<size_t>(slot)])
            name->text = team >= 0 && team < static_cast<int>(teamNames.size())
                             ? teamNames[static_cast<size_t>(team)]
                             : "";
}

// Shuffles in place from the end down; a list of one or none is left as it is.
void TournamentManager::shuffleList(std::vector<int>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
        int j = Random::range(0, i);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

void TournamentManager::setLevelASettings() {
    Prefs::Transaction draw;
    setLevelASettings(draw);
    saveStage(draw);
}

// Slot 0 is the player's and slot 1 the first opponent's; neighbours form the pairs. With player
// flag 3 the CPU teams are 0, 1, 2, 4, 5, 6 and 7. A flag outside 0 to 7 removes none of the
// eight, so the last is dropped to leave the seven that slots 1 to 7 need.
void TournamentManager::setLevelASettings(Prefs::Transaction& draw) {
    int player = Prefs::getInt(keys::PlayerFlag, 0);
    std::vector<int> cpu;
    for (int team = 0; team < 8; ++team)
        if (team != player) cpu.push_back(team);
    if (cpu.size() == 8) cpu.pop_back();
    shuffleList(cpu);
    for (int k = 0; k < 8; ++k) {
        int team = k == 0 ? player : cpu[static_cast<size_t>(k - 1)];
        show(LevelATeams, k, team);
        save(draw, keys::TournamentTeams, k, team);
    }
    keepSetup(draw);
    caption("Start");
}

void TournamentManager::showLevelA() {
    for (int k = 0; k < 8; ++k) show(LevelATeams, k, saved(keys::TournamentTeams, k));
}

void TournamentManager::showLevelB() {
    for (int i = 0; i < 4; ++i) show(LevelBTeams, i, saved(keys::WinnersLevelA, i));
}

void TournamentManager::showLevelC() {
    for (int i = 0; i < 2; ++i) show(LevelCTeams, i, saved(keys::WinnersLevelB, i));
}

void TournamentManager::setLevelBSettings() {
    showLevelA();
    // The CPU pairings are drawn once, when the stage is first shown, and saved with their
    // winners in one go.
    Prefs::Transaction stage;
    // The first winner's key marks the stage as drawn, so showing it again keeps the same results.
    // Pair 0 is the player's and takes the real result; the other three are drawn by chance.
    if (!Prefs::hasKey(keys::numbered(keys::WinnersLevelA, 0))) {
        save(stage, keys::MatchResultsLevelA, 0, result());
        for (int i = 1; i < 4; ++i)
            save(stage, keys::MatchResultsLevelA, i, Random::value() >= 0.5f ? 1 : 0);
    }
    for (int i = 0; i < 4; ++i) {
        // Pair i sits in slots 2i and 2i + 1, and a result of 1 means the first of them won: for
        // pair 2, 1 picks slot 4 and 0 picks slot 5. On a later visit this gives the same winners
        // from the stored results.
        int slot = saved(stage, keys::MatchResultsLevelA, i) == 1 ? 2 * i : 2 * i + 1;
        save(stage, keys::WinnersLevelA, i, saved(keys::TournamentTeams, slot));
    }
    afterMatchButtons();
    saveStage(stage);
    // Reads the store, not the transaction, so it has to follow the commit.
    showLevelB();
}

// The same scheme as the stage before, with two pairs made from the four winners: pair 1 is
// winners 2 and 3, so a result of 0 there sends winner 3 on.
void TournamentManager::setLevelCSettings() {
    showLevelA();
    showLevelB();
    Prefs::Transaction stage;
    if (!Prefs::hasKey(keys::numbered(keys::WinnersLevelB, 0))) {
        save(stage, keys::MatchResultsLevelB, 0, result());
        save(stage, keys::MatchResultsLevelB, 1, Random::value() >= 0.5f ? 1 : 0);
    }
    for (int i = 0; i < 2; ++i) {
        int winner = saved(stage, keys::MatchResultsLevelB, i) == 1 ? 2 * i : 2 * i + 1;
        save(stage, keys::WinnersLevelB, i, saved(keys::WinnersLevelA, winner));
    }
    afterMatchButtons();
    saveStage(stage);
    showLevelC();
}

// Saves nothing: the final has one pair, so its result picks the champion directly, entry 0 for
// the player or 1 for the opponent. The prize waits until the start button is pressed.
void TournamentManager::setLevelDSettings() {
    showLevelA();
    showLevelB();
    showLevelC();
    bool won = result() == 1;
    show(LevelDTeams, 0, saved(keys::WinnersLevelB, won ? 0 : 1));
    caption(won ? "Finish" : "Oh No!!");
    if (btnExit) btnExit->setActive(false);
}

void TournamentManager::caption(const char* text) {
    if (btnStartText) btnStartText->text = text;
    if (btnStart) btnStart->interactable = true;
}

// After a loss the start button itself becomes the exit, since processStart then ends the
// tournament, so the separate exit button is hidden.
void TournamentManager::afterMatchButtons() {
    if (result() == 1) {
        caption("Continue");
    } else {
        caption("Exit");
        if (btnExit) btnExit->setActive(false);
    }
}

void TournamentManager::buttonSound() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
}

void TournamentManager::ClickStart() {
    buttonSound();
    processStart();
}

void TournamentManager::ClickExit() {
    buttonSound();
    endTournament(0);
}

// Unlike ClickExit, this keeps the bracket, so the tournament can be resumed at the same stage.
void TournamentManager::GoBack() {
    buttonSound();
    Scenes::load(scenes::Menu);
}

// Puts what the match needs into one transaction and commits it before the Game scene loads.
void TournamentManager::playMatch(int player, int opponent) {
    Prefs::Transaction match;
    match.setInt(keys::PlayerFlag, player).setInt(keys::OpponentFlag, opponent);
    // The CPU plays with the drawn team's time and power, not with the last setup's.
    match.setInt(keys::Player2Flag, opponent);
    // A tournament resumed from another mode's button plays as a tournament match: the mode
    // keys that button wrote must not carry over.
    MatchMode::tournamentMatch().write(match);
    playKeptSetup(match);
    match.commit();
    Scenes::load(scenes::Game);
}

void TournamentManager::endTournament(int prize) {
    // The prize and the end of the bracket are saved together: a prize paid for a bracket
    // that stays could be paid again.
    Prefs::Transaction end;
    if (prize > 0) addCoins(end, prize);
    resetTournamentSettings(end);
    if (end.commit() == SaveResult::Refused) {
        Notice::say(prize > 0 ? "The prize could not be saved: try again"
                              : "The tournament could not be ended: try again");
        // Stays on this screen with the bracket unchanged, so the same button can try again.
        return;
    }
    Scenes::load(scenes::Menu);
}

// The result is looked at only from stage 1 on, as the draw has deleted any older one. A win means
// the player's team is winner 0 of its stage, so entries 0 and 1 are the next match. The default
// case is the finished final, where a win pays finalPrize.
void TournamentManager::processStart() {
    if (!stageKnown()) return endTournament(0);
    bool won = result() == 1;
    switch (torunamentLevel) {
        case 0:
            return playMatch(saved(keys::TournamentTeams, 0), saved(keys::TournamentTeams, 1));
        case 1:
            if (won) return playMatch(saved(keys::WinnersLevelA, 0), saved(keys::WinnersLevelA, 1));
            return endTournament(0);
        case 2:
            if (won) return playMatch(saved(keys::WinnersLevelB, 0), saved(keys::WinnersLevelB, 1));
            return endTournament(0);
        default:
            return endTournament(won ? finalPrize : 0);
    }
}

void TournamentManager::update() {
    // The testing shortcuts record results without a match: for developers only.
    if (Application::developerMode()) AdvanceInTournament();
    // At stage 0 a reload makes a new draw; at stages 1 and 2 the saved results are shown again.
    if (Input::getKeyDown(Key::R)) Scenes::load(Scenes::activeName());
    if (Input::getKeyDown(Key::Escape)) Scenes::load(scenes::Menu);
    if (Application::developerMode() && Input::getKeyDown(Key::P)) printTeams();
}

// W records a win and L a loss, W taking precedence; -1 means neither key. Result and stage number
// go up in one commit, so the reloaded scene never meets a new stage with the old result. Past
// stage 2 no match is left to record.
void TournamentManager::AdvanceInTournament() {
    if (torunamentLevel > 2) return;
    int outcome = Input::getKeyDown(Key::W) ? 1 : Input::getKeyDown(Key::L) ? 0 : -1;
    if (outcome < 0) return;
    Prefs::Transaction played;
    played.setInt(keys::TorunamentMatchResult, outcome);
    addToSavedCount(played, keys::TorunamentLevel, 1);
    if (played.commit() != SaveResult::Refused) Scenes::load(Scenes::activeName());
}

// Winners not decided yet print as 0, the same as team 0.
void TournamentManager::printTeams() {
    for (int i = 0; i < 8; ++i)
        Debug::log("Team " + std::to_string(i) +
                   " Flag Index = " + std::to_string(saved(keys::TournamentTeams, i)));
    for (int i = 0; i < 4; ++i)
        Debug::log("Winners A " + std::to_string(i) +
                   " Flag Index = " + std::to_string(saved(keys::WinnersLevelA, i)));
    for (int i = 0; i < 2; ++i)
        Debug::log("Winners B " + std::to_string(i) +
                   " Flag Index = " + std::to_string(saved(keys::WinnersLevelB, i)));
}

void TournamentManager::publishState(PublishedState& s) const {
    s.set("torunamentLevel", torunamentLevel);
    s.set("btnStartText", btnStartText ? btnStartText->text : std::string());
}

}  // namespace game
