#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

// The newest entries of a record that would otherwise grow for as long as the game runs (the
// sounds played, the rumbles asked for), numbered from the run's first, so that a reader
// asking for what came since a number gets what is still kept of it.
template <class T, size_t Capacity>
class Recent {
  public:
    static constexpr size_t capacity = Capacity;

    void add(T entry) {
        entries_.push_back(std::move(entry));
        if (entries_.size() > capacity) {
            entries_.pop_front();
            ++dropped_;
        }
    }
    size_t dropped() const { return dropped_; }  // the number of the oldest entry kept
    size_t total() const { return dropped_ + entries_.size(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const T& back() const { return entries_.back(); }
    // The entry numbered `n`, which must be kept: dropped() <= n < total().
    const T& numbered(size_t n) const { return entries_[n - dropped_]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::deque<T> entries_;
    size_t dropped_ = 0;
};

}  // namespace engine
