#pragma once

#include <functional>
#include <string>

#include "content/ui/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiElements.h"

namespace game {
class CoinCounter;
}

// The frame every menu screen shares: a camera and backdrop, the title top centre, a back
// button top left and the coin balance in a chip top right, all 48 px inside the edges.
namespace content::screen {

// The smallest room a screen is given (RectTransform::kLeastRoom), and its width inside the
// edges: every screen is laid out to fit it.
inline constexpr engine::Vec2 kRoom = engine::RectTransform::kLeastRoom;
inline constexpr float kEdge = 48;  // reference pixels kept clear at every edge
inline constexpr float kRoomInside = kRoom.x - 2 * kEdge;
inline constexpr float kTouch = 110;           // the smallest touch target
inline constexpr float kGap = 24;              // between touch targets
inline constexpr float kLabelSize = 36;        // text of labels
inline constexpr float kButtonSize = 48;       // text of buttons
inline constexpr int kFlyers = 6;              // icons flying into a chip at a gain
inline constexpr int kFlightOrder = 50;        // their canvas: above the screen's panels
inline constexpr float kPanelFadeOut = 0.15f;  // seconds a closed panel takes to fade away

// The camera, the backdrop and the screen's canvas, which everything else goes on.
engine::GameObject& begin(const std::string& title);
// Named after the handler it calls.
engine::Button& backButton(engine::GameObject& root, const std::string& name,
                           std::function<void()> onClick);
// The coin chip; its number label is named `labelName` (the field that drives it).
engine::Text& coinChip(engine::GameObject& root, const std::string& labelName);
// A chip with an icon and a number at `position` from the top right corner. The number counts
// to each new value, with a "+N" under the chip and icons flying in; chips of one kind
// (`counts`) share what the run last showed.
engine::Text& iconChip(engine::GameObject& root, const std::string& labelName,
                       engine::Vec2 position, engine::TextureRef icon, const std::string& counts);
// The counter of the chip whose number this is.
game::CoinCounter& counterOf(engine::Text& chipNumber);

}  // namespace content::screen
