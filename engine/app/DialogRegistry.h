#pragma once

#include <list>
#include <map>
#include <memory>

namespace Lumo {

class Dialog;

// The application's open dialogs by id, owned here, and the order they were attached in.
class DialogRegistry {
 public:
  DialogRegistry();
  ~DialogRegistry();
  DialogRegistry(const DialogRegistry&) = delete;
  DialogRegistry& operator=(const DialogRegistry&) = delete;

  // Null when no dialog has that id.
  Dialog* Find(int id) const;
  // Takes the dialog over under that id; the id must be free.
  void Add(int id, Dialog* dialog);
  // Hands the dialog of that id back to the caller; null when there is none.
  Dialog* Release(int id);
  int Count() const { return static_cast<int>(byId_.size()); }
  const std::list<Dialog*>& InAttachOrder() const { return inAttachOrder_; }
  // Deletes every dialog.
  void Clear();

 private:
  std::map<int, std::unique_ptr<Dialog>> byId_;
  std::list<Dialog*> inAttachOrder_;
};

}  // namespace Lumo
