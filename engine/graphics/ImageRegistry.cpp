#include "engine/graphics/ImageRegistry.h"

#include <atomic>

namespace Lumo {

namespace {

// Images are made on the loading thread as well as the main thread.
std::atomic<ImageRegistry*> gInstalledRegistry{nullptr};

}  // namespace

ImageRegistry* InstalledImageRegistry() { return gInstalledRegistry.load(); }

ImageRegistry* InstallImageRegistry(ImageRegistry* registry) { return gInstalledRegistry.exchange(registry); }

}  // namespace Lumo
