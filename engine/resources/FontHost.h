#pragma once

#include <memory>
#include <string>

namespace Lumo {

class MemoryImage;

// What image fonts need of the application that loads them: the layer images of a font
// description, and someone to tell about errors in it. The application implements it;
// tests install a fake.
class FontHost {
 public:
  virtual ~FontHost() = default;

  // The image file at the path with its alpha companion, or null when it cannot be read.
  virtual std::unique_ptr<MemoryImage> LoadFontImage(const std::string& path) = 0;
  // An error in a font description, as the user is to see it. Fonts are loaded on the main
  // thread and on the loading thread: the host shows the message on the main thread, so
  // a call from any other thread only hands the message over.
  virtual void ReportFontError(const std::wstring& message) = 0;
};

}  // namespace Lumo
