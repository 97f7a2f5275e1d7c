/*
 * Has glibc return free heap pages, with no padding kept at the top.
 */
#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace Platform {

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace Platform
