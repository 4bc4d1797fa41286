#pragma once
// Id -> resource map; id 0 is never handed out. Ids are not
// reused, so a stale handle finds nothing instead of another resource.
#include <cstdint>
#include <unordered_map>

namespace eng {

template <class T>
class ResourceTable {
 public:
  std::uint32_t Add(T value) {
    const std::uint32_t id = next_++;
    items_.emplace(id, std::move(value));
    return id;
  }
  T* Find(std::uint32_t id) {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
  }
  const T* Find(std::uint32_t id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool Remove(std::uint32_t id) { return items_.erase(id) > 0; }
  std::size_t Size() const { return items_.size(); }
  template <class F>
  void ForEach(F&& f) {
    for (auto& [id, v] : items_) f(v);
  }

 private:
  std::unordered_map<std::uint32_t, T> items_;
  std::uint32_t next_ = 1;
};

}  // namespace eng
