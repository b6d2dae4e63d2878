#pragma once

#include "engine/Texture.h"

namespace content {

// Pictures of the pitch's moving parts and of the interface's panels and buttons.
engine::TextureRef makeBall(int size = 128);
// A bevelled rim laid over a flag disc; notched, cut by eight dark notches (side 2's mark).
engine::TextureRef makeDiscRim(int size = 128, bool notched = false);
engine::TextureRef makeDiscShadow(int size = 128);  // soft round shadow
engine::TextureRef makeSelectionRing(int size = 128);
engine::TextureRef makeDragArrow(int width = 256, int height = 64);
engine::TextureRef makeAimArrow(int width = 256, int height = 64);
engine::TextureRef makePowerCircle(int size = 256);
engine::TextureRef makePanel(int size = 96);   // slice border 32
engine::TextureRef makeButton(int size = 96);  // slice border 32, white to take a tint
// The menus' backdrop: deep navy with a faint pitch drawn on it, darker towards the edges.
engine::TextureRef makeMenuBackdrop(int width = 320, int height = 180);
inline constexpr int kSkinBorder = 32;

}  // namespace content
