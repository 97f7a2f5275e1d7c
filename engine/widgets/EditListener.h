#pragma once

#include <string>

namespace Lumo {

// An edit field's listener: told about Enter, and able to veto keys, characters and texts.
class EditListener {
 public:
  virtual ~EditListener() = default;

  // Enter was pressed.
  virtual void OnEditTextEntered(int /*id*/, const std::wstring& /*text*/) {}
  // False keeps a key press away from the field.
  virtual bool AcceptsEditKey(int /*id*/, int /*keyCode*/) { return true; }
  // False refuses a typed or pasted character.
  virtual bool AcceptsEditChar(int /*id*/, wchar_t /*character*/) { return true; }
  // False undoes the whole edit that led to this text.
  virtual bool AcceptsEditText(int /*id*/, const std::wstring& /*text*/) { return true; }
};

}  // namespace Lumo
