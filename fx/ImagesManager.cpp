#include "fx/ImagesManager.h"

namespace Lumo {

ImagesManager* gImagesManager = nullptr;

}  // namespace Lumo
