#pragma once
// A free list of plain objects, taken from the front and returned at the back. The pool owns
// every item it ever made.
#include <memory>
#include <vector>

#include "game/core/IPool.h"
#include "game/core/PoolQueue.h"

namespace mc {

template <class T>
class SimplePool {
 public:
  explicit SimplePool(int num = 0) {
    for (int i = 0; i < num; ++i) _pools.push_back(Make());
  }
  T* Get() {
    if (_pools.empty()) return Make();
    T* item = _pools.front();
    _pools.pop_front();
    return item;
  }
  void Put(T* item_) {
    item_->Recycle();
    _pools.push_back(item_);
  }
  std::size_t FreeCount() const { return _pools.size(); }

 private:
  T* Make() {
    owned_.push_back(std::make_unique<T>());
    return owned_.back().get();
  }
  PoolQueue<T*> _pools;
  std::vector<std::unique_ptr<T>> owned_;
};

}  // namespace mc
