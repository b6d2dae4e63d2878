#include "content/art/Art.h"

#include <string>

#include "content/art/MatchArt.h"
#include "engine/Log.h"

namespace content {

namespace {
thread_local bool onTheWorker = false;

// An index inside 0..count-1, or 0 with an error line naming what was asked for.
int checked(int index, int count, const char* what) {
    if (index >= 0 && index < count) return index;
    engine::Debug::logError("There is no " + std::string(what) + " " + std::to_string(index) +
                            "; " + what + " 0 is used");
    return 0;
}
}  // namespace

Art& Art::get() {
    static Art art;
    return art;
}

Art::~Art() {
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
}

void Art::prepareInBackground() {
    if (worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        workerPaints_ = true;
    }
    worker_ = std::thread([this] {
        onTheWorker = true;
        // Between any two pictures of its own list, the worker paints what was asked for.
        auto then = [this](auto paint) {
            paintWanted();
            if (!stopping_) paint();
        };
        // What the loading screen and the menu show comes first, the text pictures last.
        for (Sprite first : {Sprite::MenuBackdrop, Sprite::Ball, Sprite::Button, Sprite::Panel})
            then([&] { sprite(first); });
        for (int t = 0; t < kTeamCount; ++t) then([&] { flag(t); });
        for (int i = 0; i < static_cast<int>(Sprite::Count); ++i)
            if (!hasText(static_cast<Sprite>(i))) then([&] { sprite(static_cast<Sprite>(i)); });
        for (int f = 0; f < kPitchStyleCount; ++f) then([&] { pitch(f); });
        for (int i = 0; i < static_cast<int>(Icon::Count); ++i)
            then([&] { icon(static_cast<Icon>(i)); });
        for (int a = 0; a < kAvatarCount; ++a) then([&] { avatar(a); });
        for (int i = 0; i < static_cast<int>(Sprite::Count); ++i)
            if (hasText(static_cast<Sprite>(i))) then([&] { sprite(static_cast<Sprite>(i)); });
        paintWanted();
        std::lock_guard lock(mutex_);
        workerPaints_ = false;  // from now on an asker paints (after a low-memory drop)
    });
}

bool Art::hasText(Sprite which) {
    switch (which) {
        case Sprite::GoalBanner:
        case Sprite::ResultYouWin:
        case Sprite::ResultCpuWins:
        case Sprite::ResultPlayerOneWins:
        case Sprite::ResultPlayerTwoWins:
        case Sprite::ResultDraw:
            return true;
        default:
            return false;
    }
}

void Art::paintWanted() {
    for (;;) {
        Wanted next;
        {
            std::lock_guard lock(mutex_);
            if (wanted_.empty() || stopping_) return;
            next = std::move(wanted_.front());
            wanted_.pop_front();
        }
        next();
    }
}

// While the worker runs, a picture not painted yet is handed out to be painted by it; the
// worker's own call (on its thread) paints it where it stands.
// Every copy of a slot is taken under the lock: low memory lets pictures go on the main
// thread (dropUnused) while the worker hands them out.
template <class Make>
engine::TextureRef Art::handedOut(engine::TextureRef& slot, Make make) {
    {
        std::lock_guard lock(mutex_);
        if (slot) return slot;
        if (workerPaints_ && !onTheWorker) {
            slot = engine::Texture::toBePainted();
            wanted_.push_back(
                [picture = slot, make] { picture->finishPainting(std::move(*make())); });
            return slot;
        }
    }
    engine::TextureRef made = make();  // outside the lock: a scene never waits for it
    engine::TextureRef handed;
    {
        std::lock_guard lock(mutex_);
        if (!slot) slot = std::move(made);
        handed = slot;
    }
    if (whenStored) whenStored();
    return handed;
}

// Painting happens outside the lock, so that a scene never waits for the worker's next
// picture; if both paint one at once, the first one done is kept. Pitch styles are handed
// out by reference: they are never let go.
template <class Slot, class Make>
const Slot& Art::cached(Slot& slot, Make make) {
    {
        std::lock_guard lock(mutex_);
        if (ready(slot)) return slot;
    }
    Slot made = make();
    std::lock_guard lock(mutex_);
    if (!ready(slot)) slot = std::move(made);
    return slot;
}

bool Art::allPainted() {
    std::lock_guard lock(mutex_);
    return !workerPaints_ && wanted_.empty();
}

int Art::dropUnused() {
    std::lock_guard lock(mutex_);
    int dropped = 0;
    auto drop = [&](auto& slots) {
        for (engine::TextureRef& t : slots)
            if (t && t.use_count() == 1) {
                t.reset();
                ++dropped;
            }
    };
    drop(flags_);
    drop(icons_);
    drop(avatars_);
    drop(sprites_);
    return dropped;  // pitch styles are handed out by reference, so they stay
}

engine::TextureRef Art::flag(int team) {
    int i = checked(team, kTeamCount, "flag for team");
    return handedOut(flags_[static_cast<size_t>(i)], [i] { return makeFlag(i); });
}

const PitchStyle& Art::pitch(int style) {
    int i = checked(style, kPitchStyleCount, "pitch style");
    PitchStyle& slot = pitches_[static_cast<size_t>(i)];
    {
        std::lock_guard lock(mutex_);
        if (ready(slot)) return slot;
        if (workerPaints_ && !onTheWorker) {
            slot = describePitchStyle(i);
            slot.pitch = engine::Texture::toBePainted();
            slot.goalPost = engine::Texture::toBePainted();
            wanted_.push_back([pitch = slot.pitch, post = slot.goalPost, i] {
                PitchStyle painted = makePitchStyle(i);
                pitch->finishPainting(std::move(*painted.pitch));
                post->finishPainting(std::move(*painted.goalPost));
            });
            return slot;
        }
    }
    return cached(slot, [i] { return makePitchStyle(i); });
}

engine::TextureRef Art::icon(Icon which) {
    int i = checked(static_cast<int>(which), static_cast<int>(Icon::Count), "icon");
    return handedOut(icons_[static_cast<size_t>(i)],
                     [i] { return makeIcon(static_cast<Icon>(i)); });
}

engine::TextureRef Art::avatar(int index) {
    int i = checked(index, kAvatarCount, "avatar");
    return handedOut(avatars_[static_cast<size_t>(i)], [i] { return makeAvatar(i); });
}

engine::TextureRef Art::sprite(Sprite which) {
    int i = checked(static_cast<int>(which), static_cast<int>(Sprite::Count), "sprite");
    return handedOut(sprites_[static_cast<size_t>(i)],
                     [i] { return makeSprite(static_cast<Sprite>(i)); });
}

engine::TextureRef Art::makeSprite(Sprite which) {
    engine::TextureRef t;
    switch (which) {
        case Sprite::Ball:
            t = makeBall();
            break;
        case Sprite::DiscRim:
            t = makeDiscRim();
            break;
        case Sprite::DiscShadow:
            t = makeDiscShadow();
            break;
        case Sprite::SelectionRing:
            t = makeSelectionRing();
            break;
        case Sprite::DragArrow:
            t = makeDragArrow();
            break;
        case Sprite::AimArrow:
            t = makeAimArrow();
            break;
        case Sprite::PowerCircle:
            t = makePowerCircle();
            break;
        case Sprite::Panel:
            t = makePanel();
            break;
        case Sprite::MenuBackdrop:
            t = makeMenuBackdrop();
            break;
        case Sprite::GoalBanner:
            t = makeGoalBanner();
            break;
        case Sprite::Net:
            t = makeNet();
            break;
        case Sprite::ResultYouWin:
            t = makeResultPicture(Result::YouWin);
            break;
        case Sprite::ResultCpuWins:
            t = makeResultPicture(Result::CpuWins);
            break;
        case Sprite::ResultPlayerOneWins:
            t = makeResultPicture(Result::PlayerOneWins);
            break;
        case Sprite::ResultPlayerTwoWins:
            t = makeResultPicture(Result::PlayerTwoWins);
            break;
        case Sprite::ResultDraw:
            t = makeResultPicture(Result::Draw);
            break;
        case Sprite::Button:
        case Sprite::Count:
            t = makeButton();
            break;
    }
    return t;
}

}  // namespace content
