/*
 * Picks the CPU opponent's name and avatar with a timed shuffle. On start a seven-second run
 * begins and the player's own name and avatar are filled in from the saved profile. The run
 * redraws at a changing pace, holds the last draw for a second and saves it; saving is also what
 * starts the sequence that leads to the league screen. The last transient name and index carry the
 * result from the spinning to the saving.
 */
#include "menus/AIName.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

void AIName::start() {
    StartShuffle(false, 7, 0.5f);
    Player();
}

void AIName::Player() {
    if (playerAvatar && !aiAvatars.empty()) {
        int index = Prefs::getInt(keys::ProfileAvatarIndex, 0);
        // A saved index can outlive the avatar list it was chosen from, so it is checked before it
        // is used.
        if (index < 0 || index >= static_cast<int>(aiAvatars.size())) {
            Debug::logErrorOncePerScene("The saved \"ProfileAvatarIndex\" " +
                                        std::to_string(index) +
                                        " names no avatar; avatar 0 is shown");
            index = 0;
        }
        playerAvatar->sprite = aiAvatars[static_cast<size_t>(index)];
    }
    if (playerName) playerName->text = Prefs::getString(keys::ProfileName, "Player");
}

void AIName::StartShuffle(bool instant, float duration, float startInterval) {
    if (instant) {
        RandomizeName();
        return;
    }
    if (shuffleAudio) {
        if (shuffleClip && shuffleAudio->clip != shuffleClip) shuffleAudio->clip = shuffleClip;
        shuffleAudio->loop = loopDuringShuffle;
        if (!shuffleAudio->isPlaying()) shuffleAudio->play();
    }
    // Two runs at once would both write the label and both save, so the earlier one ends first.
    if (shuffle_.valid()) stopSequence(shuffle_);
    shuffle_ = startSequence(
        ShuffleAndPick(std::max(duration, 0.05f), Mathf::clamp(startInterval, 0.01f, 1)));
}

// Cuts a run off before it saves, so it leads to no scene change; the label keeps the last name
// drawn.
void AIName::StopShuffle() {
    if (shuffle_.valid()) stopSequence(shuffle_);
    shuffle_ = {};
    stopAudio();
}

void AIName::stopAudio() {
    if (shuffleAudio && shuffleAudio->isPlaying()) shuffleAudio->stop();
}

void AIName::onDestroy() {
    stopAudio();
}

std::string AIName::drawName() const {
    const char* first =
        firstNames[static_cast<size_t>(Random::range(0, static_cast<int>(firstNames.size())))];
    const char* last =
        lastNames[static_cast<size_t>(Random::range(0, static_cast<int>(lastNames.size())))];
    return std::string(first) + " " + last;
}

int AIName::drawAvatar() {
    if (aiAvatars.empty() || !aiAvatar) return -1;
    int index = Random::range(0, static_cast<int>(aiAvatars.size()));
    aiAvatar->sprite = aiAvatars[static_cast<size_t>(index)];
    return index;
}

Sequence AIName::ShuffleAndPick(float duration, float startInterval) {
    // Without a label nothing is drawn or saved, and so no scene load follows.
    if (!aiName) co_return;
    const float slowestInterval = std::max(startInterval, 0.01f);
    // A startInterval of 0.5 gives 0.5 seconds at the slowest and 0.06 at the fastest.
    const float fastestInterval = std::max(startInterval * 0.12f, 0.01f);
    float elapsed = 0, timeSinceLastUpdate = 0;
    lastTransientName.clear();
    lastTransientAvatarIndex = -1;
    while (elapsed < duration) {
        float dt = Time::deltaTime();
        elapsed += dt;
        timeSinceLastUpdate += dt;
        float p = Mathf::clamp01(elapsed / duration);
        // The cosine makes w 1 at both ends and 0 halfway. With intervals of 0.5 and 0.06, a
        // quarter of the way in w is 0.5 and the interval 0.28 seconds.
        float w = Mathf::clamp01(std::cos(2 * Mathf::PI * p) * 0.5f + 0.5f);
        float interval = fastestInterval + (slowestInterval - fastestInterval) * w;
        if (timeSinceLastUpdate >= interval) {
            lastTransientName = drawName();
            aiName->text = lastTransientName;
            // A failed draw returns -1 and must not wipe out the last avatar really shown.
            if (int a = drawAvatar(); a >= 0) lastTransientAvatarIndex = a;
            timeSinceLastUpdate = 0;
        }
        co_await Wait::frame();
    }
    stopAudio();
    for (float pause = 1; pause > 0;) {
        pause -= Time::deltaTime();
        co_await Wait::frame();
    }
    // A run shorter than its interval draws nothing: 0.05 seconds at a startInterval of 0.5 ends
    // before the first change, so a name is drawn now.
    if (lastTransientName.empty()) {
        RandomizeName();
    } else {
        aiName->text = lastTransientName;
        bool validAvatar = lastTransientAvatarIndex >= 0 &&
                           lastTransientAvatarIndex < static_cast<int>(aiAvatars.size());
        if (validAvatar && aiAvatar)
            aiAvatar->sprite = aiAvatars[static_cast<size_t>(lastTransientAvatarIndex)];
        SaveSelectionToPrefs(lastTransientName, lastTransientAvatarIndex);
    }
    // Makes shuffling() false; the scene load runs as its own sequence and isn't held by this
    // handle.
    shuffle_ = {};
}

void AIName::RandomizeName() {
    if (!aiName) return;
    std::string name = drawName();
    aiName->text = name;
    int index = drawAvatar();
    lastTransientName = name;
    lastTransientAvatarIndex = index;
    SaveSelectionToPrefs(name, index);
}

// Each call also starts the scene change, so it belongs at the end of a choice. avatarIndex may be
// -1 when no avatar could be shown.
void AIName::SaveSelectionToPrefs(const std::string& name, int avatarIndex) {
    Prefs::setString(keys::aiName, name);
    Prefs::setInt(keys::aiAvatarIndex, avatarIndex);
    Prefs::save();
    startSequence(WaitAndLoadScene());
}

Sequence AIName::WaitAndLoadScene() {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
    // Counted from the advert request, not from the advert's end.
    co_await Wait::seconds(3);
    Scenes::load(scenes::Leagues);
}

void AIName::publishState(PublishedState& s) const {
    s.set("lastTransientName", lastTransientName);
    s.set("lastTransientAvatarIndex", lastTransientAvatarIndex);
    s.set("shuffling", shuffling());
}

}  // namespace game
