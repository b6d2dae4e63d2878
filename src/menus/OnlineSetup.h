#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"

namespace game {

class ConfigController;

// The two-player setup's "Online with a friend": side 1's choice on the setup (team,
// formation, length, field) goes into a room made on the game server, whose code the player
// shares; or a friend's code joins theirs. The match begins on both phones when both are in.
class OnlineSetup : public engine::Component {
  public:
    ConfigController* setup = nullptr;
    engine::GameObject* panel = nullptr;      // the online panel, over the setup
    engine::GameObject* askPage = nullptr;    // create, or join by code
    engine::GameObject* roomPage = nullptr;   // our room's code, shared, waiting
    engine::Text* choiceLine = nullptr;       // what our side plays
    engine::Text* statusLine = nullptr;       // connecting, an error
    engine::Text* roomCode = nullptr;         // the code, large
    engine::Text* roomStatus = nullptr;       // waiting for the friend
    engine::InputField* codeField = nullptr;  // a friend's code
    engine::Button* shareButton = nullptr;    // "Share" where the platform shares, else "Copy link"

    bool isOpen() const { return open_; }

    void awake() override;
    void update() override;
    void publishState(engine::PublishedState& state) const override;

    void OpenOnlinePlay();
    void PlayOnThisDevice();
    void CreateRoom();
    void JoinRoom();
    void ShareRoom();
    void CancelRoom();

  private:
    void show(bool open);
    void buttonSound();
    std::string link() const;
    bool open_ = false;
};

}  // namespace game
