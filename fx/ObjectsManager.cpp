#include "fx/ObjectsManager.h"

#include <algorithm>

#include "fx/ObjectsManagerListener.h"

namespace Lumo {

ObjectsManager::~ObjectsManager() { Clear(); }

void ObjectsManager::Add(std::unique_ptr<DrawObject> object, int delay) {
  if (!object) return;
  auto entry = std::make_shared<Entry>();
  entry->delay = std::max(delay, 0);
  entry->active = entry->delay == 0;
  entry->object = std::move(object);
  DrawObject& added = *entry->object;
  entries_.push_back(std::move(entry));
  if (listener_) listener_->OnObjectAdded(added);
}

void ObjectsManager::Update() {
  // The bound is read afresh before every step: entries added during the pass are visited
  // in it.
  std::size_t next = 0;
  while (next < entries_.size()) {
    const std::size_t index = next++;
    EntryRef entry = entries_[index];
    if (entry->updating) continue;
    if (entry->counter < entry->delay) {
      if (++entry->counter == entry->delay) entry->active = true;
      continue;
    }

    const unsigned clearsBefore = clearCount_;
    entry->updating = true;
    entry->object->Update();
    entry->updating = false;
    if (clearCount_ != clearsBefore) {
      // Cleared meanwhile: the object goes with this pass's hold on it, and whatever was
      // added since is visited from the start.
      next = 0;
      continue;
    }
    if (!entry->object->IsDead()) continue;

    // Nested passes may have removed entries in front of it, never the entry itself.
    const std::size_t position = PositionOf(entry, index);
    RemoveDeadEntry(position, std::move(entry));
    next = clearCount_ != clearsBefore ? 0 : position;
  }
}

std::size_t ObjectsManager::PositionOf(const EntryRef& entry, std::size_t guess) const {
  if (guess < entries_.size() && entries_[guess] == entry) return guess;
  return static_cast<std::size_t>(std::find(entries_.begin(), entries_.end(), entry) - entries_.begin());
}

void ObjectsManager::RemoveDeadEntry(std::size_t index, EntryRef entry) {
  // Out of the list before the report, so a listener that runs a pass does not meet it.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  if (listener_) listener_->OnObjectRemoved(*entry->object);
  entry.reset();
  if (entries_.empty() && listener_) listener_->OnListEmptied();
}

void ObjectsManager::Advance(float fraction) {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const EntryRef entry = entries_[index];
    if (entry->active) entry->object->Advance(fraction);
  }
}

void ObjectsManager::Draw(Graphics& graphics) {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const EntryRef entry = entries_[index];
    if (!entry->active) continue;
    if (entry->object->drawMode == DrawObject::kDrawPlain) {
      entry->object->Draw(graphics);
    } else if (entry->object->drawMode == DrawObject::kDrawTransformed) {
      entry->object->DrawTransformed(graphics);
    }
  }
}

void ObjectsManager::Clear() {
  ++clearCount_;
  std::vector<EntryRef> cleared;
  cleared.swap(entries_);
  // In order; an object whose Update is running goes when that Update has returned.
  for (EntryRef& entry : cleared) entry.reset();
}

}  // namespace Lumo
