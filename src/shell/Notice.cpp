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

void Notice::say(const std::string& text, float seconds) {
    Debug::log("Notice: " + text);
    if (Instance) Instance->show(text, seconds);
}

void Notice::show(const std::string& text, float seconds) {
    if (noticeText) noticeText->text = text;
    if (noticePanel) noticePanel->setActive(true);
    hideAt_ = Time::realtimeSinceStartup() + seconds;
}

void Notice::update() {
    double now = Time::realtimeSinceStartup();
    watchStore(now);
    if (noticePanel && noticePanel->activeSelf() && now >= hideAt_) noticePanel->setActive(false);
}

void Notice::watchStore(double now) {
    // What became of the saved game at start, on the first screen: it says all there is to say
    // of the store's trouble then.
    if (!startSaid_) {
        startSaid_ = true;
        if (const std::string& start = Prefs::startNotice(); !start.empty()) {
            say(start, startSeconds);
            storeWarned_ = true;
        }
    }
    // Each time another game takes the saves, and each time this one takes them back.
    if (bool elsewhere = Prefs::openElsewhere(); elsewhere != wasElsewhere_) {
        wasElsewhere_ = elsewhere;
        say(elsewhere ? elsewhereWarning : backWarning);
        storeTroubleSince_ = -1;
    }
    if (wasElsewhere_) return;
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
}

}  // namespace game
