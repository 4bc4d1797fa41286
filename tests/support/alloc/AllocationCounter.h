#pragma once
// Counts C++ heap allocations made while a scope is open, to check that a steady frame allocates
// nothing. Linking the test_alloc_counter library replaces operator new for the whole program.
#include <cstddef>

namespace testing_support {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
  // False in sanitizer builds, where the count stays 0.
  static bool Available();
};

}  // namespace testing_support
