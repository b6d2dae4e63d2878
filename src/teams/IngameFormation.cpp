/*
 * Lets a side choose its formation during a match and saves the choice at once. Opening the panel
 * enables the unlocked buttons, reads both sides' saved formations and ticks the one of the
 * requesting side. A choice comes either from a UI button or from a ray cast at a 3D button, and
 * both paths move the tick and then save. The static formationChangeRequestID decides whose
 * setting is shown and written, so it has to be set before the panel is enabled.
 */
#include "teams/IngameFormation.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Renderers.h"
#include "shell/MatchJournal.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "teams/FormationManager.h"

namespace game {

using namespace engine;

void IngameFormation::onEnable() {
    FetchFormations();
}

// The loop stops at the shorter of the table and the button list, so a panel with fewer buttons
// still works. A formation counts as unlocked if either of its two saved keys says so.
void IngameFormation::FetchFormations() {
    for (int i = 0;
         i < FormationManager::formations && i < static_cast<int>(availableFormationButtons.size());
         ++i) {
        bool unlocked = FormationManager::getFormationInfo(i).y == 1 ||
                        Prefs::getInt(keys::shopFormation(i), 0) == 1;
        if (auto* button = componentOf<Button>(availableFormationButtons[static_cast<size_t>(i)]))
            button->interactable = unlocked;
    }
    player1Formation = Prefs::getInt(keys::PlayerFormation, 0);
    player2Formation = Prefs::getInt(keys::Player2Formation, 0);
    Debug::log("formationChangeRequestID: " + std::to_string(formationChangeRequestID));
    Debug::log("player1FormationID: " + std::to_string(player1Formation) +
               " | player2FormationID: " + std::to_string(player2Formation));
    // A request id other than 1 or 2 leaves the tick where it is.
    if (formationChangeRequestID == 1)
        putTickOn(player1Formation);
    else if (formationChangeRequestID == 2)
        putTickOn(player2Formation);
}

void IngameFormation::putTickOn(int button) {
    if (!tickGo) return;
    if (button < 0 || button >= static_cast<int>(availableFormationButtons.size()) ||
        !availableFormationButtons[static_cast<size_t>(button)]) {
        Debug::logError("There is no formation button " + std::to_string(button) +
                        "; the tick stays");
        return;
    }
    GameObject& target = *availableFormationButtons[static_cast<size_t>(button)];
    // The tick is centred by its anchors only when both it and the button are laid out as UI;
    // otherwise it is placed in world space.
    if (target.getComponent<RectTransform>() && tickGo->getComponent<RectTransform>())
        MoveTickToUI(target);
    else
        moveTickToPosition(target.transform().position());
}

void IngameFormation::MoveTickToUI(GameObject& target) {
    tickGo->setActive(true);
    // The new parent is set before the anchors, because anchors and position are relative to the
    // parent. The scale is then reset to 1, so the tick keeps no size from an earlier place.
    tickGo->transform().setParent(&target.transform(), false);
    auto* rt = tickGo->getComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    tickGo->transform().setLocalScale({1, 1, 1});
}

void IngameFormation::moveTickToPosition(Vec3 newPos) {
    if (!tickGo) return;
    for (auto* r : tickGo->getComponents<Renderer>()) r->setEnabled(true);
    // One unit off the button in z, so that the two do not lie in the same plane.
    tickGo->transform().setPosition({newPos.x, newPos.y, newPos.z - 1});
}

void IngameFormation::OnFormationButton(int id) {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    putTickOn(id);
    saveNewFormationSetting(id);
}

// The early return comes before both the journal and the store, so a replayed or online match
// changes neither, although the caller has already moved the tick.
void IngameFormation::saveNewFormationSetting(int newFormationID) {
    MatchJournal* journal = MatchJournal::running();
    // A match played again changes as logged; one online keeps the formations it began with.
    if (journal && (journal->replaying() || journal->online())) return;
    // Only sides 1 and 2 are logged, the same ids that are stored below, so the log and the saved
    // settings agree. The event's disc field carries the formation id here.
    if (journal && (formationChangeRequestID == 1 || formationChangeRequestID == 2)) {
        MatchLog::Event e;
        e.kind = MatchLog::Kind::Formation;
        e.side = static_cast<uint8_t>(formationChangeRequestID);
        e.disc = static_cast<uint8_t>(newFormationID);
        journal->record(e);
    }
    if (formationChangeRequestID == 1)
        Prefs::setInt(keys::PlayerFormation, newFormationID);
    else if (formationChangeRequestID == 2)
        Prefs::setInt(keys::Player2Formation, newFormationID);
    Debug::log("New formation setting has been saved for Player " +
               std::to_string(formationChangeRequestID) +
               " | Formation ID: " + std::to_string(newFormationID));
}

void IngameFormation::update() {
    if (use3DButtons) step3DButtons();
    if (requestByLabelUI)
        requestByLabelUI->text = "(Player " + std::to_string(formationChangeRequestID) + ")";
}

void IngameFormation::step3DButtons() {
    Vec2 at;
    const auto& touches = Input::touches();
    // A finished touch is preferred over the pointer, and a frame with neither ends here, so one
    // release makes one choice.
    if (!touches.empty() && touches[0].phase == Touch::Phase::Ended)
        at = touches[0].position;
    else if (Input::pointerUp())
        at = Input::pointerPosition();
    else
        return;
    auto hit = raycastAtScreenPoint(at);
    if (!hit) return;
    const std::string& name = hit->gameObject->name;
    for (int i = 0; i < FormationManager::formations; ++i)
        if (name == "BtnFormation-0" + std::to_string(i + 1)) {
            moveTickToPosition(hit->gameObject->transform().position());
            saveNewFormationSetting(i);
        }
}

}  // namespace game
