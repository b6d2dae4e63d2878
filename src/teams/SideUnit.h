#pragma once

namespace game {

// What a disc's control (a human side's flick control or the CPU's unit) holds of its place in
// its side: its number, 1 to 5, which the side's placement gives as it names the units.
class SideUnit {
  public:
    virtual ~SideUnit() = default;
    int unitIndex = 0;
};

}  // namespace game
