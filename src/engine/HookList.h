#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// The live components that have one per-frame hook, in creation order: by object, then by
// the order the object's components were added. Components may join or leave while the list
// is being run; one that joins behind the component being called is called in the same pass,
// one that joins ahead of it waits for the next, as if every object were visited in turn.
class HookList {
  public:
    void add(Component& component);
    void remove(Component& component);

    template <class Call>
    void run(Call call) {
        running_ = true;
        for (cursor_ = 0; cursor_ < static_cast<std::ptrdiff_t>(items_.size()); ++cursor_)
            call(*items_[static_cast<size_t>(cursor_)]);
        running_ = false;
    }

  private:
    static bool comesBefore(const Component* a, const Component* b);
    size_t positionFor(const Component& component) const;
    std::vector<Component*> items_;
    std::ptrdiff_t cursor_ = 0;  // the component being called, while running
    bool running_ = false;
};

}  // namespace engine
