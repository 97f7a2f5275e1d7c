#pragma once

#include <cstdint>
#include <string>

namespace Lumo {

// The symbolic name of a DirectDraw, Direct3D 7 or DirectSound result code, for error
// texts ("DDERR_SURFACELOST"); any other code as lower-case hexadecimal ("88760001").
std::string DirectXErrorName(std::uint32_t code);

}  // namespace Lumo
