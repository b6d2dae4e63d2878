#include "shell/Notice.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

namespace game {

using namespace engine;

Notice* Notice::Instance = nullptr;

void Notice::awake() {
    GameObject::keepAcrossLoads(gameObject());
    if (Instance && Instance != this) {
        GameObject::destroy(gameObject());
        return;
    }
    Instance = this;
    if (noticePanel) noticePanel->setActive(false);
}

void Notice::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Notice::say(const std::string& text) {
    Debug::log("Notice: " + text);
    if (Instance) Instance->show(text);
}

void Notice::show(const std::string& text) {
    if (noticeText) noticeText->text = text;
    if (noticePanel) noticePanel->setActive(true);
    hideAt_ = Time::realtimeSinceStartup() + showSeconds;
}

void Notice::update() {
    double now = Time::realtimeSinceStartup();
    // Said once a run: the store works again by itself, and says nothing more then.
    if (!storeWarned_) {
        if (Prefs::keepsProgress()) {
            storeTroubleSince_ = -1;
        } else if (storeTroubleSince_ < 0) {
            storeTroubleSince_ = now;
        } else if (now - storeTroubleSince_ >= storeGrace) {
            storeWarned_ = true;
            say(storeWarning);
        }
    }
    if (noticePanel && noticePanel->activeSelf() && now >= hideAt_) noticePanel->setActive(false);
}

}  // namespace game
