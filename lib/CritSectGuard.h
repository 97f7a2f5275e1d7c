#pragma once

#include <mutex>

// Holds a critical section for a scope, also when an exception leaves it. Critical
// sections are recursive (the holding thread may enter again) and belong to their owners
// (display, fonts, application), which decide what they guard.
using CritSectGuard = std::lock_guard<std::recursive_mutex>;
