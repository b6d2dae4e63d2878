#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace content {

// Puts the shown members of a row (or a column) of interface elements side by side, centred
// on one point a fixed pitch apart: a button that hides itself (an offer not due, a choice
// the match no longer offers) leaves no gap. It lays the line out when it wakes, so a line
// built with a member hidden is placed before anything notes where the members rest, and
// again whenever a member shows or hides.
class CentredLine : public engine::Component {
  public:
    std::vector<engine::GameObject*> members;  // left to right, or top to bottom
    float pitch = 0;      // reference pixels from one member's centre to the next
    float gap = 0;        // or, when set, between one member's edge and the next's
    bool column = false;  // members one above the other
    float centre = 0;     // the line's middle along its direction, in reference pixels

    void awake() override;
    void lateUpdate() override;

  private:
    std::vector<bool> shown_;  // which members were shown at the last lay-out
    std::vector<bool> shownNow() const;
    void layOut();
};

}  // namespace content
