#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/UiElements.h"

namespace game {

// The free-coin offer on a button: a prize of coins at most once every few hours, counted
// from the moment the offer last became available.
class FreeCoinController : public engine::Component {
  public:
    // Timestamps count whole seconds from 1970-01-01 08:00:00 UTC.
    static constexpr int64_t baseTime = 8 * 3600;
    // A saved time further ahead of the clock than this is a bad reading, not a clock set
    // back: the offer is due.
    static constexpr int64_t kTrustedClockDrift = 24 * 3600;

    int prizeAmount = 10;
    int prizeTimeInterval = 6;  // hours
    engine::Text* buttonLabel = nullptr;
    int timestamp = 0;

    void awake() override;
    void start() override;
    void publishState(engine::PublishedState& state) const override;

    void GetFreeCoins();
    engine::Sequence GetFreeCoinsCo();
    void EnableFreeCoins();

  private:
    engine::Sequence enableAfterASecond();
    engine::Button* button() const;
    bool claimed_ = false;  // one offer pays once
};

}  // namespace game
