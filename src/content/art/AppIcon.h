#pragma once

#include "engine/Texture.h"

namespace content {

// The game's icon on a phone's home screen: two discs and the ball on the centre spot of a
// striped pitch. A `maskable` icon fills its square edge to edge and keeps what matters inside
// the middle 80 % circle, which a launcher may crop it to; the other has rounded corners.
engine::TextureRef makeAppIcon(int size, bool maskable);

}  // namespace content
