#pragma once
// Counts C++ heap allocations made while a scope is open (this test program replaces operator
// new), to check that a steady frame allocates nothing.
#include <cstddef>

namespace render_test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
  // False in sanitizer builds, where the count stays 0.
  static bool Available();
};

}  // namespace render_test
