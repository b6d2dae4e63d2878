/*
 * Runs start-up as a chain of sequences: a bar timed at random, a wait for the consent answer,
 * then a request for the app-open advert or, with no ads manager, a short pause and the menu index
 * scene. The bar measures time only; no loading goes on behind it. Once the advert is asked for,
 * this class loads no scene by itself: the next step is up to AdsManager.
 */
#include "menus/Preloader.h"

#include <string>

#include "ads/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

void Preloader::start() {
    StartGameNow();
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->switchTrack(0, 1);
}

void Preloader::StartGameNow() {
    startSequence(Loadad(Random::range(5.0f, 7.0f)));
}

Sequence Preloader::Loadad(float seconds) {
    float animationTime = 0;
    while (animationTime < seconds) {
        animationTime += Time::deltaTime();
        // The last frame can pass the end, so the clamp stops the bar at exactly 1: 6.02 s of a 6
        // s fill still reads 100%.
        lerpAmount = Mathf::clamp01(animationTime / seconds);
        if (foreground) foreground->fillAmount = lerpAmount;
        if (percentageText)
            percentageText->text =
                "LOADING - " + std::to_string(static_cast<int>(lerpAmount * 100)) + "%";
        co_await Wait::frame();
    }
    co_await Wait::seconds(0.1f);
    // No advert before the consent answer: the bar stands full until it comes.
    while (AdsManager::Instance && AdsManager::Instance->startUpWaits()) co_await Wait::frame();
    if (AdsManager::Instance) {
        // The coordinator goes on with start-up once the advert (or its fallback) is over.
        AdsManager::Instance->preloadad = true;
        AdsManager::Instance->ShowAppOpenAd();
    } else {
        StartCalledafterad();
    }
}

void Preloader::StartCalledafterad() {
    startSequence(LoadScenenow());
}

Sequence Preloader::LoadScenenow() {
    co_await Wait::seconds(0.1f);
    Scenes::load(scenes::MenuIndex);
}

void Preloader::publishState(PublishedState& s) const {
    s.set("lerpAmount", lerpAmount);
}

}  // namespace game
