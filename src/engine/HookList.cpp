/*
 * Keeps component pointers sorted by object id and then by added order, so that adding and
 * removing find their place by binary search, and shifts a running pass's cursor when entries at
 * or before it change.
 */
#include "engine/HookList.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

bool HookList::comesBefore(const Component* a, const Component* b) {
    // Both keys must stay the same while a component is listed, or the search misses it.
    uint64_t objectA = a->gameObject().id(), objectB = b->gameObject().id();
    return objectA != objectB ? objectA < objectB : a->addedOrder_ < b->addedOrder_;
}

size_t HookList::positionFor(const Component& component) const {
    return static_cast<size_t>(
        std::lower_bound(items_.begin(), items_.end(), &component, comesBefore) - items_.begin());
}

void HookList::add(Component& component) {
    size_t at = positionFor(component);
    if (at < items_.size() && items_[at] == &component) return;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), &component);
    // With the cursor at 2, an insertion at 1 moves the current component to 3; without this step
    // it would be called twice.
    if (running_ && static_cast<std::ptrdiff_t>(at) <= cursor_) ++cursor_;
}

void HookList::remove(Component& component) {
    size_t at = positionFor(component);
    if (at >= items_.size() || items_[at] != &component) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    // The one after a removed current component moves into its place: it is next.
    if (running_ && static_cast<std::ptrdiff_t>(at) <= cursor_) --cursor_;
}

}  // namespace engine
