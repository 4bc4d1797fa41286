#pragma once
// A stable insertion sort without a buffer, for lists sorted every step or every pickup that are
// nearly always in order already (std::stable_sort asks for a buffer on every call).
#include <algorithm>
#include <iterator>

namespace eng {

template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
  for (It it = first; it != last; ++it)
    if (it != first && less(*it, *std::prev(it)))
      std::rotate(std::upper_bound(first, it, *it, less), it, std::next(it));
}

}  // namespace eng
