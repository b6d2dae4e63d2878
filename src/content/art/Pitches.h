#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content {

// One look of the pitch: its surface, the goal posts' texture and the colour around it.
struct PitchStyle {
    std::string name;
    engine::TextureRef pitch;
    engine::TextureRef goalPost;
    engine::Color background;
};

// The playing area the pitch picture covers, in world units.
inline constexpr float kPitchLeft = -16.5f, kPitchRight = 16.5f;
inline constexpr float kPitchBottom = -10.3f, kPitchTop = 8.3f;
inline constexpr float kGoalBottom = -4.7f, kGoalTop = 2.7f;

inline constexpr int kPitchStyleCount = 4;
PitchStyle makePitchStyle(int index);
// The style's name and colour, without its pictures: what a scene reads at once.
PitchStyle describePitchStyle(int index);

}  // namespace content
