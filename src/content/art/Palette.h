#pragma once

#include "engine/Math.h"

// The game's colours: a deep navy interface, a warm gold accent, fresh pitch greens.
namespace content::palette {

using engine::Color;

inline constexpr Color navy = Color::rgb8(16, 28, 54);
inline constexpr Color navyLight = Color::rgb8(34, 54, 96);
inline constexpr Color ink = Color::rgb8(10, 14, 24);
inline constexpr Color gold = Color::rgb8(255, 196, 41);
inline constexpr Color goldDark = Color::rgb8(214, 142, 18);
inline constexpr Color amber = Color::rgb8(115, 60, 0);  // gold that reads on cream
inline constexpr Color cream = Color::rgb8(250, 246, 234);
inline constexpr Color white = Color::rgb8(255, 255, 255);
inline constexpr Color red = Color::rgb8(232, 65, 66);
inline constexpr Color redDeep = Color::rgb8(176, 32, 40);  // under cream text
inline constexpr Color coral = Color::rgb8(255, 128, 112);  // red that reads on navy
inline constexpr Color green = Color::rgb8(46, 204, 113);
inline constexpr Color sky = Color::rgb8(72, 170, 255);
inline constexpr Color grey = Color::rgb8(160, 170, 188);  // reads on navy and its light
inline constexpr Color shadow = Color(0, 0, 0, 0.35f);

}  // namespace content::palette
