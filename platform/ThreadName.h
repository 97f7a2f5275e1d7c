#pragma once

namespace Platform {

// Names the calling thread as the system shows it (/proc, a debugger, top): up to 15
// characters, a longer name is cut there. A thread that works on by itself, whatever the rest
// of the program does, is told apart by its name.
void NameThisThread(const char* name);

}  // namespace Platform
