/*
 * Paints the game's pictures and hands them out by index. The first call of Art::get() runs the
 * constructor, which paints the whole set, so that call bears the full cost and later ones are
 * lookups. An index outside its list is logged and answered with entry 0, so a bad id shows a
 * wrong picture instead of reading past the list.
 */
#include "content/Art.h"

#include <string>

#include "engine/Log.h"

namespace content {

const Art& Art::get() {
    static const Art art;
    return art;
}

Art::Art() {
    // Each list is filled in index order, because the lookups use an id directly as a position:
    // flag(5) is what makeFlag(5) painted.
    for (int t = 0; t < kTeamCount; ++t) flags_.push_back(makeFlag(t));
    for (int s = 0; s < kPitchStyleCount; ++s) pitches_.push_back(makePitchStyle(s));
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) icons_.push_back(makeIcon(static_cast<Icon>(i)));
    for (int a = 0; a < kAvatarCount; ++a) avatars_.push_back(makeAvatar(a));
    ball = makeBall();
    discRim = makeDiscRim();
    discShadow = makeDiscShadow();
    selectionRing = makeSelectionRing();
    dragArrow = makeDragArrow();
    aimArrow = makeAimArrow();
    powerCircle = makePowerCircle();
    panel = makePanel();
    button = makeButton();
}

engine::TextureRef Art::flag(int team) const {
    if (team < 0 || team >= static_cast<int>(flags_.size())) {
        engine::Debug::logError("There is no flag for team " + std::to_string(team) + "; flag 0 is shown");
        team = 0;
    }
    return flags_[static_cast<size_t>(team)];
}

// The reference stays good for the whole run, as the list is not changed after the constructor.
const PitchStyle& Art::pitch(int style) const {
    if (style < 0 || style >= static_cast<int>(pitches_.size())) {
        engine::Debug::logError("There is no pitch style " + std::to_string(style) + "; style 0 is used");
        style = 0;
    }
    return pitches_[static_cast<size_t>(style)];
}

engine::TextureRef Art::avatar(int index) const {
    if (index < 0 || index >= static_cast<int>(avatars_.size())) {
        engine::Debug::logError("There is no avatar " + std::to_string(index) + "; avatar 0 is shown");
        index = 0;
    }
    return avatars_[static_cast<size_t>(index)];
}

}  // namespace content
