#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiElements.h"

namespace game {

// A short message over every screen, for what the player must know and no screen shows: a
// purchase or a result the game could not save, progress that cannot be saved right now.
// One instance lives for the whole run.
class Notice : public engine::Component {
  public:
    static Notice* Instance;
    static constexpr float showSeconds = 4;  // real seconds a message stands
    // How long writes may wait for the disk before the player is told, in real seconds: a
    // lock that passes at once is not worth a word.
    static constexpr float storeGrace = 2;
    static constexpr const char* storeWarning =
        "Progress cannot be saved right now: it is kept while the game runs";
    // Another game took the saves (a second window or tab), and this one got them back.
    static constexpr const char* elsewhereWarning =
        "The game is open elsewhere: this one saves again when you return";
    static constexpr const char* backWarning = "Back in this game: your saves are read again";
    static constexpr float startSeconds = 8;  // what the start says of the saves stands longer

    engine::GameObject* noticePanel = nullptr;  // shown while a message stands
    engine::Text* noticeText = nullptr;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Shows `text` (and logs it), or only logs it when there is no notice in this run.
    static void say(const std::string& text, float seconds = showSeconds);
    void show(const std::string& text, float seconds = showSeconds);

  private:
    void watchStore(double now);

    double hideAt_ = 0;
    double storeTroubleSince_ = -1;
    bool storeWarned_ = false;
    bool startSaid_ = false;
    bool wasElsewhere_ = false;
};

}  // namespace game
