#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// A count the player sees change: when the chip's number changes, a copy of it counts from
// the old value to the new, a "+N" or "−N" shows under the chip and, for a gain, icons fly
// into the chip's own icon, which jumps as each lands. The number label stays the screen's
// field and always holds the settled value; it is hidden only while the copy counts.
//
// The run remembers the last value each kind of chip showed (`memory`), so that a balance
// changed away from every chip (a match's pay, a tournament's prize) counts up on the next
// screen's chip as the player arrives. Real time: a paused match's result counts too.
class CoinCounter : public engine::Component {
  public:
    static constexpr double countSeconds = 0.9;
    static constexpr double changeSeconds = 1.6;   // the "+N" stays this long
    static constexpr double flightSeconds = 0.55;  // one icon's flight
    static constexpr double flightStagger = 0.07;  // between icons setting off
    static constexpr double writerSteps = 0.25;    // changes closer than this: a screen's count

    engine::Text* number = nullptr;  // the screen's field: the settled value
    engine::Text* count = nullptr;   // drawn in its place while counting
    engine::Text* change = nullptr;  // "+N" / "−N"
    engine::Image* icon = nullptr;   // where the flying icons land
    std::vector<engine::Image*> flyers;
    engine::GameObject* flyFrom = nullptr;  // where they set off; the screen's middle if none
    engine::Color gainColour{1, 1, 1, 1}, spendColour{1, 1, 1, 1};  // of the "+N" and the "−N"
    std::string memory;            // the kind of count: chips of one kind share what was last shown
    bool showsSavedCoins = false;  // fills `number` with the saved balance itself

    void lateUpdate() override;
    void publishState(engine::PublishedState& state) const override;

  private:
    void begin(int64_t value, double now);
    void changed(int64_t value, double now);
    void announce(int64_t delta, double now);
    void drawCount(double now);
    void drawChange(double now);
    void drawFlight(double now);
    engine::Vec2 canvasPoint(const engine::GameObject& element) const;

    bool begun_ = false;
    int64_t target_ = 0, from_ = 0, shown_ = 0, changeTotal_ = 0;
    double countStart_ = -1, changeStart_ = -1e9, flightStart_ = -1e9, landed_ = -1e9;
    double lastChange_ = -1e9;
    bool counting_ = false;
    int flownIn_ = 0;
};

}  // namespace game
