// The damage repaint's differential harness for libFuzzer: every input is a few frames painted
// by damage and whole; a pixel that differs stops the run with the case.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "DamageFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto mismatch = Lumo::Testing::PaintDamagedAndWhole(data, size);
  if (!mismatch) return 0;
  std::fprintf(stderr, "frame %d, pixel (%d, %d): %x by damage, %x whole\n%s", mismatch->frame, mismatch->x,
               mismatch->y, static_cast<unsigned>(mismatch->damaged), static_cast<unsigned>(mismatch->whole),
               mismatch->scene.c_str());
  std::abort();
}
