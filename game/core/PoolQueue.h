#pragma once
// The free list of a pool: items taken from the front, returned at the back. It keeps its room
// as a ring, so taking and returning cost no allocation once it has held the most items it will
// hold (a double-ended queue frees and makes a block every few dozen turns instead).
#include <algorithm>
#include <cstddef>
#include <vector>

namespace mc {

template <class T>
class PoolQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  T front() const { return items_[head_]; }
  void pop_front() {
    head_ = (head_ + 1) % items_.size();
    --count_;
  }
  void push_back(T item) {
    if (count_ == items_.size()) Grow();
    items_[(head_ + count_) % items_.size()] = item;
    ++count_;
  }

 private:
  void Grow() {
    std::vector<T> bigger(std::max<std::size_t>(8, items_.size() * 2));
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = items_[(head_ + i) % items_.size()];
    items_.swap(bigger);
    head_ = 0;
  }

  std::vector<T> items_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace mc
