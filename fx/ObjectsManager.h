#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "fx/DrawObject.h"

namespace Lumo {

class Graphics;
class ObjectsManagerListener;

// An effect list: owns its objects, holds each back for a start delay counted in updates,
// updates, advances and draws them in insertion order, and deletes the ones that report
// themselves dead, telling an optional listener.
//
// Re-entrancy: an object's Update, or a listener it reaches, may update, clear or add to the
// same list (a modal dialog runs the frame loop inside a listener; a level start clears the
// lists). An object is never deleted while its own Update runs (a cleared object goes when
// that Update has returned), an object whose Update is running is not updated again by a
// nested pass, and no pass touches an entry another pass has freed.
//
// Main thread only; nothing is locked.
class ObjectsManager {
 public:
  ObjectsManager() = default;
  ~ObjectsManager();
  ObjectsManager(const ObjectsManager&) = delete;
  ObjectsManager& operator=(const ObjectsManager&) = delete;

  // Takes the object over. It is drawn and updated once `delay` updates have passed; a
  // delay below 0 counts as 0.
  void Add(std::unique_ptr<DrawObject> object, int delay = 0);
  // One update pass: objects past their delay get Update, and the dead ones are removed.
  void Update();
  void Advance(float fraction);
  void Draw(Graphics& graphics);
  // Deletes every object, in order, with no report to the listener.
  void Clear();

  // Not owned; null for none.
  void SetListener(ObjectsManagerListener* listener) { listener_ = listener; }
  std::size_t Count() const { return entries_.size(); }
  // The object at that place in insertion order, whether its delay has passed or not; the
  // list keeps it.
  DrawObject* ObjectAt(std::size_t index) const { return entries_[index]->object.get(); }
  bool IsEmpty() const { return entries_.empty(); }

 private:
  struct Entry {
    int counter = 0;  // updates waited so far
    int delay = 0;
    bool active = false;    // drawn and advanced
    bool updating = false;  // its object's Update is running
    std::unique_ptr<DrawObject> object;
  };
  using EntryRef = std::shared_ptr<Entry>;

  // Takes the dead entry at the index out of the list, reports it and deletes its object.
  void RemoveDeadEntry(std::size_t index, EntryRef entry);
  std::size_t PositionOf(const EntryRef& entry, std::size_t guess) const;

  // A pass holds the entry it is working on, so the entry outlives a Clear from inside.
  std::vector<EntryRef> entries_;
  ObjectsManagerListener* listener_ = nullptr;
  // Counts the Clear calls: a pass that sees it change starts over at the first entry.
  unsigned clearCount_ = 0;
};

}  // namespace Lumo
