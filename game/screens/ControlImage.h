#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Image.h"

namespace Lumo {

struct ScreenServices;

// One picture a control or a UI file shows, chosen by name: either a picture file decoded
// for it, which the slot owns and frees when it is loaded again, cleared or destroyed, or a
// shared resource image, which stays the resource manager's.
class ControlImage {
 public:
  Image* Get() const { return image_; }
  // True when the picture was decoded from a file for this slot.
  bool OwnsImage() const { return owned_ != nullptr; }
  void Clear();

 private:
  friend bool LoadControlImage(ControlImage& slot, const std::string& name, const std::string& fallback,
                               const ScreenServices& services);

  Image* image_ = nullptr;
  std::unique_ptr<Image> owned_;
};

// Fills the slot from the name, or from the fallback when the name is empty: an existing
// picture file (the name only, never the fallback) is decoded into the slot and the answer
// is true; otherwise a resource name of an image puts that shared image into the slot and
// the answer is false. Whatever the slot held before is let go first; a name that is
// neither leaves it empty, and so does a resource of another kind than an image. The
// services find and decode the file.
bool LoadControlImage(ControlImage& slot, const std::string& name, const std::string& fallback,
                      const ScreenServices& services);

}  // namespace Lumo
