#pragma once
// Places rectangles on a square page in rows ("shelves") of similar height, a pixel apart, for
// the text atlas. Space is not given back one rectangle at a time: the page is cleared as a whole
// once nothing on it is used.
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

class ShelfPacker {
 public:
  explicit ShelfPacker(int size) : size_(size) { shelves_.reserve(32); }

  // The top-left corner for a w x h rectangle; false when the page has no room for it.
  bool Place(int w, int h, glm::ivec2& at);
  void Clear() { shelves_.clear(); }
  int Size() const { return size_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int size_;
  std::vector<Shelf> shelves_;
};

}  // namespace eng
