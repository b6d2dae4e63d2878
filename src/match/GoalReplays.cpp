/*
 * Each late update samples the poses of the ball and units into a ring, the first frame of a goal
 * copies that ring into a clip, and playback later writes a clip's poses back onto the same
 * objects. The ring is flat, so slot s begins at pose s * tracked.size(), and tracked must keep
 * its size and order after start(). Playback advances on unscaled time, because ShowReplays() sets
 * the time scale to 0. While playing_ is set nothing is recorded, and finish() puts back the poses
 * and time scale saved when the replays opened.
 */
#include "match/GoalReplays.h"

#include <algorithm>
#include <string>

#include "engine/PublishedState.h"
#include "engine/Renderers.h"
#include "engine/Time.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

namespace {
// Under its parent, as the object holds it: read and written without working anything out.
GoalReplays::Pose poseOf(const GameObject& o) {
    Vec3 p = o.transform().localPosition();
    return {p.x, p.y, o.transform().localRotation()};
}

// A pose has no z, so the object's present depth is read back and kept.
void putAt(GameObject& o, const GoalReplays::Pose& pose) {
    Transform& t = o.transform();
    t.setLocalPosition({pose.x, pose.y, t.localPosition().z});
    t.setLocalRotation(pose.rotation);
}

// The trail is cleared on both switches, so points gathered before the ball is moved do not carry
// over to its new place.
void setTrail(GameObject* ball, bool on) {
    if (auto* trail = componentOf<TrailRenderer>(ball)) {
        trail->clear();
        trail->setEnabled(on);
    }
}
}  // namespace

void GoalReplays::start() {
    // The ball goes in first because begin() and finish() switch the trail of tracked.front().
    if (GameObject* ball = GameObject::findWithTag(tags::ball)) tracked.push_back(ball);
    for (const char* tag : {tags::Player, tags::Player_2, tags::Opponent})
        for (GameObject* unit : GameObject::findGameObjectsWithTag(tag))
            if (unit->activeInHierarchy()) tracked.push_back(unit);
    // Sized once for the whole match: with 7 tracked objects the pose ring holds 240 * 7 = 1680
    // entries, and slot 2 starts at entry 14.
    ringDt_.assign(ringFrames, 0);
    ringPoses_.assign(ringFrames * tracked.size(), Pose{});
    if (replayCanvas) replayCanvas->setActive(false);
    if (replaysButton) replaysButton->setActive(false);
}

GoalReplays::Pose GoalReplays::Clip::pose(size_t frame, size_t object) const {
    const Track& t = tracks[object];
    Vec2 at = t.at[frame];
    // A single stored rotation serves each frame; otherwise there is one per frame, as in `at`.
    return {at.x, at.y, t.turned.size() == 1 ? t.turned.front() : t.turned[frame]};
}

size_t GoalReplays::Clip::bytes() const {
    size_t bytes = dt.size() * sizeof(float);
    for (const Track& t : tracks)
        bytes += t.at.size() * sizeof(Vec2) + t.turned.size() * sizeof(Quat);
    return bytes;
}

// keepGoal() drops clips from the front until this sum fits the budget, but leaves the newest one
// even if it alone is larger.
size_t GoalReplays::bytesKept() const {
    size_t bytes = 0;
    for (const Clip& c : clips_) bytes += c.bytes();
    return bytes;
}

void GoalReplays::lateUpdate() {
    if (playing_ || tracked.empty()) return;
    // In the shoot-out a kick's recording begins with its flick.
    if (match().isPenaltyKick) {
        bool shot = match().shootHappened;
        // The frame on which the shot flag rises empties the ring, so nothing from before the
        // flick enters the clip.
        if (shot && !shotSeen_) ringCount_ = 0;
        shotSeen_ = shot;
        if (!shot && !match().goalHappened) return;
    }
    bool goal = match().goalHappened;
    // The first frame with a goal is still recorded, then kept as the clip's last one. Later
    // frames with the flag still up are skipped, so one goal gives one clip.
    if (!goalSeen_ || !goal) {
        if (!match().gameIsFinished || goal) record();
        if (goal && !goalSeen_) keepGoal();
    }
    goalSeen_ = goal;
}

void GoalReplays::record() {
    // In a full ring this is the oldest slot: with ringStart_ 5 and ringCount_ 240, 245 % 240 = 5
    // is overwritten and the start then moves to 6.
    size_t slot = (ringStart_ + ringCount_) % ringFrames, n = tracked.size();
    ringDt_[slot] = Time::deltaTime();
    Pose* poses = ringPoses_.data() + slot * n;
    for (size_t i = 0; i < n; ++i) poses[i] = poseOf(*tracked[i]);
    if (ringCount_ < ringFrames)
        ++ringCount_;
    else
        ringStart_ = (ringStart_ + 1) % ringFrames;
}

void GoalReplays::keepGoal() {
    Clip clip;
    clip.playerGoals = match().playerGoals;
    clip.opponentGoals = match().opponentGoals;
    size_t n = tracked.size();
    clip.tracks.resize(n);
    // Walks from the oldest frame to the newest, so the clip is in time order wherever the ring
    // started.
    for (size_t k = 0; k < ringCount_; ++k) {
        size_t slot = (ringStart_ + k) % ringFrames;
        clip.dt.push_back(ringDt_[slot]);
        const Pose* poses = ringPoses_.data() + slot * n;
        for (size_t i = 0; i < n; ++i) {
            clip.tracks[i].at.push_back({poses[i].x, poses[i].y});
            clip.tracks[i].turned.push_back(poses[i].rotation);
        }
    }
    // A rotation that never changed is kept once.
    for (Track& t : clip.tracks) {
        if (t.turned.empty()) continue;
        const Quat first = t.turned.front();
        bool still = std::all_of(t.turned.begin(), t.turned.end(), [&](const Quat& q) {
            return q.x == first.x && q.y == first.y && q.z == first.z && q.w == first.w;
        });
        if (still) t.turned.resize(1);
    }
    clips_.push_back(std::move(clip));
    // The next clip starts after this goal. ringStart_ can stay where it is, since slots are
    // counted from it.
    ringCount_ = 0;
    // However long the match, its replays stay within the budget: the oldest goes first.
    while (clips_.size() > 1 && bytesKept() > byteBudget) clips_.pop_front();
}

void GoalReplays::update() {
    if (replaysButton && !playing_ && match().gameIsFinished)
        replaysButton->setActive(!clips_.empty());
    if (!playing_ || held_) return;
    const Clip& c = clips_[clip_];
    // The last frame stays up for holdAfter real seconds, then playback moves on by the same path
    // as a manual skip.
    if (frame_ + 1 >= c.frameCount()) {
        heldFor_ += Time::unscaledDeltaTime();
        if (heldFor_ >= holdAfter) SkipReplay();
        return;
    }
    // Real speed, but the last second slowed.
    double total = 0;
    for (float dt : c.dt) total += dt;
    // A 4 second clip slows from 3.0, so its last second takes about 1 / 0.35 = 2.9 real seconds.
    // A clip shorter than slowLast is slow throughout.
    double slowFrom = std::max(0.0, total - slowLast);
    clipTime_ += Time::unscaledDeltaTime() * (clipTime_ >= slowFrom ? slowSpeed : 1.0);
    double reached = 0;
    size_t next = frame_;
    // dt[0] led into the first frame, so the sum starts at dt[1]. With steps of 0.02 and clipTime_
    // 0.05, frame 2 (0.04) is shown and frame 3 (0.06) waits. The small margin absorbs rounding in
    // the sum.
    for (size_t k = 1; k < c.frameCount(); ++k) {
        reached += c.dt[k];
        if (reached > clipTime_ + 1e-6) break;
        next = k;
    }
    if (next != frame_) show(clip_, next);
}

void GoalReplays::show(size_t clip, size_t frame) {
    clip_ = clip;
    frame_ = frame;
    const Clip& c = clips_[clip];
    for (size_t i = 0; i < tracked.size() && i < c.tracks.size(); ++i)
        putAt(*tracked[i], c.pose(frame, i));
}

void GoalReplays::begin(size_t clip) {
    clipTime_ = heldFor_ = 0;
    const Clip& c = clips_[clip];
    if (ReplayTitle)
        ReplayTitle->text = "Replay \xC2\xB7 goal " + std::to_string(clip + 1) + " of " +
                            std::to_string(clips_.size());
    if (ReplayScore)
        ReplayScore->text = std::to_string(c.playerGoals) + " - " + std::to_string(c.opponentGoals);
    setTrail(tracked.front(), false);
    show(clip, 0);
}

void GoalReplays::ShowReplays() {
    if (playing_ || clips_.empty()) return;
    if (ProMusicmanager::Instance) ProMusicmanager::Instance->playButtonSound();
    playing_ = true;
    // The match stands still behind the replays and is put back as it was after them.
    before_.clear();
    // Must come before begin(), which already moves the objects to the first clip's first frame.
    for (GameObject* o : tracked) before_.push_back(poseOf(*o));
    timeScaleBefore_ = Time::timeScale();
    Time::setTimeScale(0);
    if (resultPanel) resultPanel->setActive(false);
    if (replayCanvas) replayCanvas->setActive(true);
    begin(0);
}

void GoalReplays::SkipReplay() {
    if (!playing_ || held_) return;
    if (clip_ + 1 < clips_.size())
        begin(clip_ + 1);
    else
        finish();
}

void GoalReplays::finish() {
    playing_ = false;
    for (size_t i = 0; i < tracked.size() && i < before_.size(); ++i)
        putAt(*tracked[i], before_[i]);
    // Switched on only after the ball is back in its place, so the jump from the replay leaves no
    // streak.
    setTrail(tracked.front(), true);
    Time::setTimeScale(timeScaleBefore_);
    if (replayCanvas) replayCanvas->setActive(false);
    if (resultPanel) resultPanel->setActive(true);
}

void GoalReplays::publishState(PublishedState& state) const {
    state.set("replaysKept", static_cast<int>(clips_.size()));
    state.set("replayPlaying", playing_);
    // clip_ and frame_ keep their last values after playback, so 0 is published instead when
    // nothing plays.
    state.set("replayGoal", static_cast<int>(playing_ ? clip_ : 0));
    state.set("replayFrame", static_cast<int>(playing_ ? frame_ : 0));
    state.set("replayFrames", static_cast<int>(playing_ ? clips_[clip_].frameCount() : 0));
}

}  // namespace game
