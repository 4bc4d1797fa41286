#pragma once
// The enabled components of one kind, in the order they were enabled, for what visits them all
// each frame (the renderer's meshes and lights, particle and line drawing). Room for `Room` is made
// up front, so objects switched on while playing (pooled cargo, an effect) do not allocate.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class T, std::size_t Room = 256>
class EnabledRegistry {
 public:
  static const std::vector<T*>& Items() { return List(); }
  static void Add(T* c) {
    Remove(c);
    List().push_back(c);
  }
  static void Remove(T* c) { std::erase(List(), c); }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list = [] {
      std::vector<T*> v;
      v.reserve(Room);
      return v;
    }();
    return list;
  }
};

}  // namespace eng
