#include "platform/ThreadName.h"

#include <pthread.h>

#include <string>

namespace Platform {

void NameThisThread(const char* name) {
  // The kernel keeps 16 bytes with the terminating zero and refuses a longer name whole.
  constexpr size_t kLongestName = 15;
  ::pthread_setname_np(::pthread_self(), std::string(name).substr(0, kLongestName).c_str());
}

}  // namespace Platform
