#include "menus/AchievementToast.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "engine/Input.h"
#include "engine/PublishedState.h"
#include "engine/RectTransform.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "sdk/HouseAds.h"
#include "shell/Match.h"
#include "shell/PlaySettings.h"

namespace game {

using namespace engine;

AchievementToast* AchievementToast::Instance = nullptr;

namespace {
// Canvases at these orders are panels over a screen (formation 4, profile, settings, result
// and lesson 5, pause 6).
constexpr int kFirstPanelOrder = 4, kLastPanelOrder = 7;
}  // namespace

void AchievementToast::awake() {
    GameObject::keepAcrossLoads(gameObject());
    if (Instance && Instance != this) {
        GameObject::destroy(gameObject());
        return;
    }
    Instance = this;
    if (toastPanel) toastPanel->setActive(false);
}

void AchievementToast::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool AchievementToast::calm() {
    if (Input::pointerHeld()) return false;
    if (sdk::HouseAds* house = sdk::HouseAds::Instance)
        if (house->advertShowing() || house->consentFormShowing()) return false;
    if (AdsManager* ads = AdsManager::Instance)
        if (ads->loadingADCanvas && ads->loadingADCanvas->activeInHierarchy()) return false;
    if (const MatchDirector* director = MatchDirector::find();
        director && (director->match.shootHappened || director->match.goalHappened))
        return false;
    for (Canvas* c : GameObject::findObjectsOfType<Canvas>())
        if (c->sortOrder >= kFirstPanelOrder && c->sortOrder <= kLastPanelOrder &&
            c->gameObject().activeInHierarchy())
            return false;
    return true;
}

void AchievementToast::update() {
    double now = Time::realtimeSinceStartup();
    // What the record alone reaches is looked for as each scene begins (a purchase looks for
    // itself).
    if (Scenes::sceneSerial() != checkedScene_) {
        checkedScene_ = Scenes::sceneSerial();
        sceneBeganAt_ = now;
        calmCheckedAt_ = -1;  // a new screen may be calm at once
        for (Achievement a : earnedByRecord()) announce(a);
    }
    if (showing_) {
        if (now - shownAt_ >= standSeconds) {
            showing_.reset();
            if (toastPanel) toastPanel->setActive(false);
        } else {
            place(now);
        }
        return;
    }
    // Looked at only while one waits, and twice a second: finding the panels walks the scene.
    if (!announcementWaiting() || now - calmCheckedAt_ < 0.5) return;
    calmCheckedAt_ = now;
    // A match's kick-off is the player's to watch: its clock and turn stand where a toast would.
    bool kickOff = MatchDirector::find() && now - sceneBeganAt_ < kickOffSeconds;
    if (kickOff || !calm()) return;
    if (auto next = nextAnnouncement()) show(*next);
}

void AchievementToast::show(Achievement a) {
    showing_ = a;
    shownAt_ = Time::realtimeSinceStartup();
    const AchievementInfo& info = infoOf(a);
    if (toastName) toastName->text = std::string("Achievement: ") + info.name;
    if (toastLine) toastLine->text = info.line;
    if (toastIcon && iconFor) toastIcon->sprite = iconFor(static_cast<int>(a));
    if (toastPanel) toastPanel->setActive(true);
    place(shownAt_);
}

void AchievementToast::place(double now) {
    if (!toastPanel) return;
    auto* rect = toastPanel->getComponent<RectTransform>();
    if (!rect) return;
    // In from above and back up at the end; with motion reduced it simply stands.
    double age = now - shownAt_, left = standSeconds - age;
    double out = motionReduced() ? 0 : 1 - std::clamp(std::min(age, left) / slideSeconds, 0.0, 1.0);
    float lift = static_cast<float>(out * out) * 220;
    Vec2 rest = MatchDirector::find() ? restingInMatchAt : restingAt;
    rect->anchoredPosition = {rest.x, rest.y + lift};
}

void AchievementToast::publishState(PublishedState& state) const {
    state.set("achievementToast", showing_ ? std::string(infoOf(*showing_).key) : std::string());
}

}  // namespace game
