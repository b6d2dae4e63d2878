/*
 * Runs the online panel on the setup screen, where a player makes a room or joins one by its code.
 * Buttons pass requests to the shared OnlineSession, and update paints the panel from the
 * session's phase, so no button switches pages itself. Team, formation, time and field come from
 * the ConfigController it is linked to.
 */
#include "menus/OnlineSetup.h"

#include "engine/Input.h"
#include "engine/PublishedState.h"
#include "engine/System.h"
#include "menus/ConfigController.h"
#include "online/OnlineSession.h"
#include "shell/MatchRules.h"
#include "shell/Notice.h"
#include "shell/ProMusicmanager.h"
#include "teams/FormationManager.h"

namespace game {

using namespace engine;

// Starts closed, and opens by itself only for an invitation. The caption is sought on the share
// button's first child, so a button without children is left alone.
void OnlineSetup::awake() {
    show(false);
    if (shareButton && shareButton->gameObject().transform().childCount() > 0)
        if (auto* caption =
                shareButton->gameObject().transform().child(0)->gameObject().getComponent<Text>())
            caption->text = Application::sharesWithSheet() ? "Share" : "Copy link";
    // Opened for a friend's room: the panel opens with its code, for our side's choice.
    OnlineSession& session = OnlineSession::get();
    if (!session.invitedRoom().empty()) {
        show(true);
        // The code is copied before the session forgets it. Clearing matters because the main menu
        // goes to this scene whenever an invited room is set.
        if (codeField) codeField->setText(session.invitedRoom());
        session.clearInvitedRoom();
    }
}

void OnlineSetup::buttonSound() {
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
}

void OnlineSetup::show(bool open) {
    open_ = open;
    if (panel) panel->setActive(open);
}

void OnlineSetup::OpenOnlinePlay() {
    buttonSound();
    show(true);
}

// Drops the session as well as closing the panel; Escape takes this path too.
void OnlineSetup::PlayOnThisDevice() {
    buttonSound();
    OnlineSession::get().reset();
    show(false);
}

// The room's maker sends the time and field, as list indexes, along with its own side.
void OnlineSetup::CreateRoom() {
    buttonSound();
    if (!setup) return;
    online::Create c;
    c.time = setup->timeCounter;
    c.field = setup->selectedFieldIndex;
    c.side = {setup->p1TeamCounter, setup->p1FormationCounter};
    OnlineSession::get().create(c);
}

// Sends only the code and this player's side, which is side 1 of the setup here too.
void OnlineSetup::JoinRoom() {
    buttonSound();
    if (!setup || !codeField) return;
    std::string code = online::normalRoomCode(codeField->text);
    if (code.empty()) {
        Notice::say("A room's code is six letters, as your friend's phone shows it");
        return;
    }
    OnlineSession::get().join({code, {setup->p1TeamCounter, setup->p1FormationCounter}});
}

std::string OnlineSetup::link() const {
    return OnlineSession::get().roomLink();
}

// A failed share falls back to telling the code. After a success only the copied link is
// announced, as a share sheet is visible by itself.
void OnlineSetup::ShareRoom() {
    buttonSound();
    const std::string& code = OnlineSession::get().roomCode();
    if (code.empty()) return;
    bool sheet = Application::sharesWithSheet();
    if (!Application::share("Play table football with me: room " + code, link()))
        Notice::say("This device cannot share the link: tell your friend the code " + code);
    else if (!sheet)
        Notice::say("The link is copied: send it to your friend");
}

// Ends the session but leaves the panel open, unlike PlayOnThisDevice.
void OnlineSetup::CancelRoom() {
    buttonSound();
    OnlineSession::get().reset();
}

void OnlineSetup::update() {
    OnlineSession& session = OnlineSession::get();
    if (!open_) return;
    // The error is cleared once told; otherwise the notice would repeat every frame. While the
    // panel is closed, errors wait for it to open.
    if (!session.lastError().empty()) {
        Notice::say(session.lastError());
        session.clearError();
    }
    bool waiting = session.phase() == OnlineSession::Phase::Open;
    if (askPage) askPage->setActive(!waiting);
    if (roomPage) roomPage->setActive(waiting);
    if (roomCode && waiting) roomCode->text = session.roomCode();
    if (roomStatus) roomStatus->text = "Waiting for your friend\xE2\x80\xA6";
    if (statusLine)
        statusLine->text =
            session.phase() == OnlineSession::Phase::Lobby ? session.connectionLine() : "";
    if (choiceLine && setup) {
        const auto& names = setup->availableTeamNames;
        // A negative counter becomes a huge size_t, so the one bounds test below covers both ends
        // and shows "?" instead.
        size_t team = static_cast<size_t>(setup->p1TeamCounter);
        std::string line = "You play " + (team < names.size() ? names[team] : std::string("?")) +
                           ", " + FormationManager::getFormationString(setup->p1FormationCounter);
        size_t length = static_cast<size_t>(setup->timeCounter);
        // Whole minutes, rounded down: 180 gives "3 min", and so does 200. An index past the
        // lengths leaves this part out.
        if (length < rules::matchLengths.size())
            line += " \xC2\xB7 " +
                    std::to_string(static_cast<int>(rules::matchLengths[length]) / 60) + " min";
        if (choiceLine->text != line) choiceLine->text = line;
    }
    if (Input::getKeyDown(Key::Escape)) PlayOnThisDevice();
}

void OnlineSetup::publishState(PublishedState& s) const {
    s.set("onlineOpen", open_);
    s.set("onlineRoom", OnlineSession::get().roomCode());
}

}  // namespace game
