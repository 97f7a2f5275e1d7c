#pragma once

namespace Platform {

// Hands the pages of memory the program freed back to the system. The allocator keeps freed
// blocks in the middle of its heap for reuse, so a program that let go of large pictures would
// otherwise go on holding their pages.
void ReturnFreedMemory();

}  // namespace Platform
