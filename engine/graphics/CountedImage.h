#pragma once

#include <atomic>

namespace Lumo {

class DDImage;
class ImageRegistry;

// A shared image as the application's shared-image cache keeps it, with the number of
// handles using it. Handles count atomically: images are shared between the loading thread
// and the main thread.
struct CountedImage {
  DDImage* image = nullptr;
  std::atomic<int> useCount{0};
  // Told when the use count reaches 0; null: nobody.
  ImageRegistry* registry = nullptr;
};

}  // namespace Lumo
