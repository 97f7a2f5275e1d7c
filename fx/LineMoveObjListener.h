#pragma once

namespace Lumo {

class LineMoveObj;

// Told when a LineMoveObj has reached its end point.
class LineMoveObjListener {
 public:
  virtual ~LineMoveObjListener() = default;
  virtual void OnArrived(LineMoveObj& /*object*/) {}
};

}  // namespace Lumo
