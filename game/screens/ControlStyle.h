#pragma once

#include <string>

#include "engine/graphics/IntRect.h"
#include "game/app/ResourceIds.h"

namespace Lumo {

// Which reader filled a style record, so that a control only takes a record of its own
// kind: a button style never reaches a slider, and no application reads fields the record
// lacks.
enum class StyleKind {
  kButton,       // "Button" and "DialogButton"
  kRadioButton,  // "RadioButton"
  kCheckBox,     // "CheckBox"
  kSlider,       // "Slider"
  kLabel,        // "Link" and "NumberLabel"
  kList,         // "ListBox"
  kEdit,         // "Edit"
};

// How one kind of control looks: the common part of every style record, used alone by the
// buttons and radio buttons. Colours are packed 0xAARRGGBB (a top byte of 0 is opaque).
struct ControlStyle_t {
  explicit ControlStyle_t(StyleKind styleKind) : kind(styleKind) {}
  virtual ~ControlStyle_t() = default;

  StyleKind kind;
  std::string name;
  IntRect normalRect;
  IntRect overRect;
  IntRect downRect;
  IntRect disabledRect;
  IntRect uncheckedRect;
  IntRect checkedRect;
  std::string image;
  std::string normalImage;
  std::string overImage;
  std::string downImage;
  std::string disabledImage;
  int labelColour = 0;
  int labelHiliteColour = 0;
  // A font resource id; ResourceId::kCount when the style names none.
  int font = ResourceId::kCount;
  // The hand cursor shows over the control.
  bool finger = false;
};

// Checkboxes (both names a copy of "Image") and sliders (track and thumb).
struct ImagePairStyle_t : ControlStyle_t {
  explicit ImagePairStyle_t(StyleKind styleKind) : ControlStyle_t(styleKind) {}

  std::string firstImage;
  std::string secondImage;
};

// Links and number labels.
struct LabelStyle_t : ControlStyle_t {
  LabelStyle_t() : ControlStyle_t(StyleKind::kLabel) {}

  int colour = 0;
  int overColour = 0;
  int underline = 0;
  int underlineOffset = 0;
  int shadowX = 0;
  int shadowY = 0;
  int shadowColour = 0;
  // 0 left, 1 centred, 2 right.
  int align = 1;
  bool wrapped = false;
};

// List boxes; kept, though list boxes take their look from their own section.
struct ListStyle_t : ControlStyle_t {
  ListStyle_t() : ControlStyle_t(StyleKind::kList) {}

  int textColour = 0;
  int hiliteColour = 0;
  int backgroundColour = 0;
};

// Edit fields.
struct EditStyle_t : ControlStyle_t {
  EditStyle_t() : ControlStyle_t(StyleKind::kEdit) {}

  int textColour = 0;
  int hiliteColour = 0;
  int backgroundColour = 0;
  int outlineColour = 0;
};

}  // namespace Lumo
