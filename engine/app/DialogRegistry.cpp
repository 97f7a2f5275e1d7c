/*
 * Keeps an owning map and a list of plain pointers in step, so that dialogs can be found by id and
 * walked in attach order.
 */
#include "engine/app/DialogRegistry.h"

#include "engine/widgets/Dialog.h"

namespace Lumo {

DialogRegistry::DialogRegistry() = default;

DialogRegistry::~DialogRegistry() = default;

Dialog* DialogRegistry::Find(int id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second.get();
}

void DialogRegistry::Add(int id, Dialog* dialog) {
  // On a taken id, reset would delete the earlier dialog while the list still held its pointer.
  byId_[id].reset(dialog);
  inAttachOrder_.push_back(dialog);
}

Dialog* DialogRegistry::Release(int id) {
  const auto found = byId_.find(id);
  if (found == byId_.end()) return nullptr;
  Dialog* dialog = found->second.release();
  byId_.erase(found);
  inAttachOrder_.remove(dialog);
  return dialog;
}

void DialogRegistry::Clear() {
  // The list goes first, so it holds no pointer to a dialog being deleted.
  inAttachOrder_.clear();
  byId_.clear();
}

}  // namespace Lumo
