#pragma once

namespace Lumo {

class DrawObject;

// What an effect list tells its owner. Every operation is optional.
class ObjectsManagerListener {
 public:
  virtual ~ObjectsManagerListener() = default;

  // After every addition.
  virtual void OnObjectAdded(DrawObject& /*object*/) {}
  // A dead object is about to be deleted; the owner must not use it afterwards.
  virtual void OnObjectRemoved(DrawObject& /*object*/) {}
  // A removal during an update pass has left the list empty.
  virtual void OnListEmptied() {}
};

}  // namespace Lumo
