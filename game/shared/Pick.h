#pragma once
#include <cstddef>
#include <vector>

// Uniform random choices from the application's shared random stream.
class Pick {
 public:
  // An index below `count`, or -1 (drawing nothing) when there is nothing to pick.
  static int Index(size_t count);
  // An element, or null when there are none.
  template <class T>
  static const T* From(const std::vector<T>& items) {
    const int i = Index(items.size());
    return i < 0 ? nullptr : &items[static_cast<size_t>(i)];
  }
};
