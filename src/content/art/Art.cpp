#include "content/art/Art.h"

#include <optional>
#include <string>

#include "content/art/MatchArt.h"
#include "engine/DiskCache.h"
#include "engine/Log.h"

namespace content {

namespace {

using engine::BackgroundMaker;

// An index inside 0..count-1, or 0 with an error line naming what was asked for.
int checked(int index, int count, const char* what) {
    if (index >= 0 && index < count) return index;
    engine::Debug::logError("There is no " + std::string(what) + " " + std::to_string(index) +
                            "; " + what + " 0 is used");
    return 0;
}

constexpr int kSpriteCount = static_cast<int>(Sprite::Count);
constexpr int kIconCount = static_cast<int>(Icon::Count);
}  // namespace

// Every picture has an item number for the maker: flags, sprites, pitch styles, icons and
// avatars, one after the other.
size_t Art::item(Kind kind, int i) {
    int first = 0;
    switch (kind) {
        case Kind::Avatar:
            first += kIconCount;
            [[fallthrough]];
        case Kind::Icon:
            first += kPitchStyleCount;
            [[fallthrough]];
        case Kind::Pitch:
            first += kSpriteCount;
            [[fallthrough]];
        case Kind::Sprite:
            first += kTeamCount;
            [[fallthrough]];
        case Kind::Flag:
            break;
    }
    return static_cast<size_t>(first + i);
}

Art& Art::get() {
    static Art art;
    return art;
}

void Art::prepareInBackground() {
    // What the loading screen and the menu show comes first, the text pictures last.
    std::vector<size_t> plan;
    for (Sprite first : {Sprite::MenuBackdrop, Sprite::Ball, Sprite::Button, Sprite::Panel})
        plan.push_back(item(Kind::Sprite, static_cast<int>(first)));
    for (int t = 0; t < kTeamCount; ++t) plan.push_back(item(Kind::Flag, t));
    for (int i = 0; i < kSpriteCount; ++i)
        if (!hasText(static_cast<Sprite>(i))) plan.push_back(item(Kind::Sprite, i));
    for (int f = 0; f < kPitchStyleCount; ++f) plan.push_back(item(Kind::Pitch, f));
    for (int i = 0; i < kIconCount; ++i) plan.push_back(item(Kind::Icon, i));
    for (int a = 0; a < kAvatarCount; ++a) plan.push_back(item(Kind::Avatar, a));
    for (int i = 0; i < kSpriteCount; ++i)
        if (hasText(static_cast<Sprite>(i))) plan.push_back(item(Kind::Sprite, i));
    maker_.start(std::move(plan), [this](size_t n) { paintOnWorker(n); });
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

// The worker paints an item its plan names, or one handed out to be painted; one already
// painted (by an asker, or by the worker before) is skipped.
void Art::paintOnWorker(size_t n) {
    int i = static_cast<int>(n);
    if (i < kTeamCount)
        return paintSlot(flags_[static_cast<size_t>(i)], [i] { return paint(Kind::Flag, i); });
    i -= kTeamCount;
    if (i < kSpriteCount)
        return paintSlot(sprites_[static_cast<size_t>(i)], [i] { return paint(Kind::Sprite, i); });
    i -= kSpriteCount;
    if (i < kPitchStyleCount) return paintPitchStyle(i);
    i -= kPitchStyleCount;
    if (i < kIconCount)
        return paintSlot(icons_[static_cast<size_t>(i)], [i] { return paint(Kind::Icon, i); });
    i -= kIconCount;
    if (i < kAvatarCount)
        paintSlot(avatars_[static_cast<size_t>(i)], [i] { return paint(Kind::Avatar, i); });
}

template <class Make>
void Art::paintSlot(engine::TextureRef& slot, Make make) {
    {
        std::lock_guard lock(mutex_);
        if (slot && slot->painted()) return;
    }
    engine::TextureRef made = make();
    engine::TextureRef handed;
    {
        std::lock_guard lock(mutex_);
        if (!slot) {
            slot = std::move(made);
            return;
        }
        handed = slot;  // handed out meanwhile, or before: painted where it stands
    }
    if (!handed->painted()) handed->finishPainting(std::move(*made));
}

void Art::paintPitchStyle(int i) {
    PitchStyle& slot = pitches_[static_cast<size_t>(i)];
    {
        std::lock_guard lock(mutex_);
        if (slot.pitch && slot.pitch->painted()) return;
    }
    PitchStyle painted = paintPitchStyleOnce(i);
    engine::TextureRef pitch, post;
    {
        std::lock_guard lock(mutex_);
        if (!slot.pitch) {
            slot = std::move(painted);
            return;
        }
        pitch = slot.pitch;
        post = slot.goalPost;
    }
    if (!pitch->painted()) pitch->finishPainting(std::move(*painted.pitch));
    if (post && !post->painted()) post->finishPainting(std::move(*painted.goalPost));
}

// While the worker runs, a picture not painted yet is handed out to be painted by it.
// Every copy of a slot is taken under the lock: low memory lets pictures go on the main
// thread (dropUnused) while others are handed out.
template <class Make>
engine::TextureRef Art::handedOut(size_t n, engine::TextureRef& slot, Make make) {
    {
        std::lock_guard lock(mutex_);
        if (slot) return slot;
        if (!BackgroundMaker::onWorker() && maker_.want(n)) {
            slot = engine::Texture::toBePainted();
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
    return !maker_.working();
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
    return handedOut(item(Kind::Flag, i), flags_[static_cast<size_t>(i)],
                     [i] { return paint(Kind::Flag, i); });
}

const PitchStyle& Art::pitch(int style) {
    int i = checked(style, kPitchStyleCount, "pitch style");
    PitchStyle& slot = pitches_[static_cast<size_t>(i)];
    {
        std::lock_guard lock(mutex_);
        if (ready(slot)) return slot;
        if (!BackgroundMaker::onWorker() && maker_.want(item(Kind::Pitch, i))) {
            slot = describePitchStyle(i);
            slot.pitch = engine::Texture::toBePainted();
            slot.goalPost = engine::Texture::toBePainted();
            return slot;
        }
    }
    return cached(slot, [i] { return paintPitchStyleOnce(i); });
}

engine::TextureRef Art::icon(Icon which) {
    int i = checked(static_cast<int>(which), static_cast<int>(Icon::Count), "icon");
    return handedOut(item(Kind::Icon, i), icons_[static_cast<size_t>(i)],
                     [i] { return paint(Kind::Icon, i); });
}

engine::TextureRef Art::avatar(int index) {
    int i = checked(index, kAvatarCount, "avatar");
    return handedOut(item(Kind::Avatar, i), avatars_[static_cast<size_t>(i)],
                     [i] { return paint(Kind::Avatar, i); });
}

engine::TextureRef Art::sprite(Sprite which) {
    int i = checked(static_cast<int>(which), static_cast<int>(Sprite::Count), "sprite");
    return handedOut(item(Kind::Sprite, i), sprites_[static_cast<size_t>(i)],
                     [i] { return paint(Kind::Sprite, i); });
}

// Painted once on a device: later runs read the picture back from the data folder.
engine::TextureRef Art::paint(Kind kind, int i) {
    using engine::DiskCache::picture;
    switch (kind) {
        case Kind::Flag:
            return picture("flag-" + std::to_string(i), [i] { return makeFlag(i); });
        case Kind::Sprite:
            return picture("sprite-" + std::to_string(i),
                           [i] { return makeSprite(static_cast<Sprite>(i)); });
        case Kind::Icon:
            return picture("icon-" + std::to_string(i),
                           [i] { return makeIcon(static_cast<Icon>(i)); });
        case Kind::Avatar:
            return picture("avatar-" + std::to_string(i), [i] { return makeAvatar(i); });
        case Kind::Pitch:
            break;
    }
    return nullptr;
}

PitchStyle Art::paintPitchStyleOnce(int i) {
    using engine::DiskCache::picture;
    PitchStyle style = describePitchStyle(i);
    std::optional<PitchStyle> painted;  // both pictures at once, should either be missing
    auto paintBoth = [&] {
        if (!painted) painted = makePitchStyle(i);
        return *painted;
    };
    style.pitch = picture("pitch-" + std::to_string(i), [&] { return paintBoth().pitch; });
    style.goalPost = picture("post-" + std::to_string(i), [&] { return paintBoth().goalPost; });
    return style;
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
        case Sprite::DiscRimNotched:
            t = makeDiscRim(128, true);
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
