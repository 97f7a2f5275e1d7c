#include <gtest/gtest.h>

#include <cstdlib>

// Every suite runs headless: SDL gets its dummy drivers unless the caller chose others.
int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
