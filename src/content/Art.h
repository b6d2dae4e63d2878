#pragma once

#include <vector>

#include "content/Flags.h"
#include "content/Icons.h"
#include "content/Pitches.h"
#include "content/Sprites.h"
#include "engine/Texture.h"

namespace content {

// Every picture of the game, painted on first use and kept for the whole run.
class Art {
public:
    static const Art& get();

    // A team's flag; an id outside 0..46 gets flag 0 and an error line.
    engine::TextureRef flag(int team) const;
    const std::vector<engine::TextureRef>& flags() const { return flags_; }
    const PitchStyle& pitch(int style) const;
    const std::vector<PitchStyle>& pitches() const { return pitches_; }
    engine::TextureRef icon(Icon icon) const { return icons_[static_cast<size_t>(icon)]; }
    engine::TextureRef avatar(int index) const;
    const std::vector<engine::TextureRef>& avatars() const { return avatars_; }

    engine::TextureRef ball, discRim, discShadow, selectionRing, dragArrow, aimArrow, powerCircle;
    engine::TextureRef panel, button;

private:
    Art();
    std::vector<engine::TextureRef> flags_, icons_, avatars_;
    std::vector<PitchStyle> pitches_;
};

}  // namespace content
