#pragma once
// Counts C++ heap allocations made while a scope is open (this test program replaces operator
// new), to check that a steady frame allocates nothing.
#include <cstddef>

namespace view_test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
  // False in sanitizer builds, where nothing is counted.
  static bool Available();
};

}  // namespace view_test
