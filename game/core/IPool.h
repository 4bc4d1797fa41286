#pragma once

namespace mc {

// An item that resets itself before it goes back into its pool.
class IPool {
 public:
  virtual ~IPool() = default;
  virtual void Recycle() = 0;
};

}  // namespace mc
