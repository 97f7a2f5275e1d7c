#pragma once

#include <memory>
#include <string>

namespace Lumo {

class FontHost;
class Image;

// What the screens ask of the application object. Without an application (a tool without a
// window, a test of the logic alone) no file exists, nothing decodes, updates are whole and
// the developer keys are off.

// The file exists, through the archive and the demo like every other look-up of the game.
bool GameFileExists(const std::string& path);
// A new display image decoded from the file (alpha rescanned), owned by the caller; null
// when the file cannot be decoded.
std::unique_ptr<Image> LoadGameImageFile(const std::string& path);
// The application hands the widget tree fractions of an update itself.
bool FractionalUpdatesOn();
// Ctrl+Alt+D has switched the developer keys on.
bool DeveloperKeysOn();
// Loads the layer pictures of image fonts and shows their errors; null without one.
FontHost* ApplicationFontHost();

}  // namespace Lumo
