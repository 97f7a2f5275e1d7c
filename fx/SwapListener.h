#pragma once

namespace Lumo {

// What a swap arc tells its owner.
class SwapListener {
 public:
  virtual ~SwapListener() = default;
  // The carrier has reached the second point.
  virtual void OnSwapDone() {}
};

}  // namespace Lumo
