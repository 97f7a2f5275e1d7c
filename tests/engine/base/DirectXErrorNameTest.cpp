/*
 * Checks the mapping from DirectX error codes to names with a table that samples the edges of the
 * DirectDraw, Direct3D and DirectSound ranges as well as general codes. A code without a name
 * comes back as lowercase hex with no prefix or padding, so zero gives "0".
 */
#include <gtest/gtest.h>

#include "engine/base/DirectXErrorName.h"

namespace {

using namespace Lumo;

TEST(DirectXErrorNameTest, NamesKnownCodesAndPrintsOthersInHex) {
  struct Case {
    std::uint32_t code;
    const char* name;
  } cases[] = {
      {0x887601C2, "DDERR_SURFACELOST"},
      {0x88780096, "DSERR_BUFFERLOST"},
      {0x80070057, "DDERR_INVALIDPARAMS"},
      {0x80004005, "DSERR_GENERIC"},
      {0x8007000E, "E_OUTOFMEMORY"},
      {0x88760005, "DDERR_ALREADYINITIALIZED"},      // first DirectDraw row
      {0x887602BB, "DDERR_DEVICEDOESNTOWNSURFACE"},  // last DirectDraw row
      {0x887602BC, "D3DERR_BADMAJORVERSION"},        // first Direct3D row
      {0x8876021C, "DDERR_WASSTILLDRAWING"},
      {0x887602D0, "D3DERR_TEXTURE_NO_SUPPORT"},
      {0x88760836, "D3DERR_NOTINBEGINSTATEBLOCK"},  // last Direct3D row
      {0x8878000A, "DSERR_ALLOCATED"},
      {0x887800AA, "DSERR_UNINITIALIZED"},
      {0x88760001, "88760001"},
      {0x887800AB, "887800ab"},
      {0, "0"},
  };
  // The failing code is streamed in hex to match the table's notation.
  for (const auto& c : cases) EXPECT_EQ(DirectXErrorName(c.code), c.name) << std::hex << c.code;
}

}  // namespace
