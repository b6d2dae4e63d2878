#pragma once

#include <string_view>

#include "engine/Texture.h"

namespace content {

enum class Icon {
    Coin,
    Lock,
    Tick,
    Trophy,
    Star,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Gear,
    Hand,
    Close,  // the close button's cross
    Count
};

std::string_view iconName(Icon icon);
engine::TextureRef makeIcon(Icon icon, int size = 128);

// An achievement's medal (index 0..11, as game::Achievement counts them): a ribbon, a rim and
// a face of its own colour with its own sign; greyed until earned.
engine::TextureRef makeAchievementIcon(int index, bool earned, int size = 128);

// A face in a round frame; eight or more distinct ones.
inline constexpr int kAvatarCount = 8;
engine::TextureRef makeAvatar(int index, int size = 128);

}  // namespace content
