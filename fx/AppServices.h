#pragma once

#include <memory>
#include <string>

namespace Lumo {

class MemoryImage;

// What the effects ask of the application object; with no application (a tool without a
// window, a test) the answers are "software drawing" and "no image".

// Whether the display renders through the 3-D path: draws then take the sub-pixel forms.
bool HardwareRenderingActive();

// The application's frame size (the game's 1024 x 768 without an application).
int AppWidth();
int AppHeight();

// A new display image with the file's pixels (alpha rescanned), owned by the caller; null
// when the file cannot be decoded.
std::unique_ptr<MemoryImage> LoadAppImageFile(const std::string& path);

}  // namespace Lumo
