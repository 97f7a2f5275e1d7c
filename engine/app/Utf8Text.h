#pragma once

#include <string>
#include <string_view>

namespace Lumo {

// The application's wide text as UTF-8, for the desktop's services (message boxes).
// Surrogates and values beyond Unicode become U+FFFD.
std::string EncodeUtf8(std::wstring_view text);

}  // namespace Lumo
