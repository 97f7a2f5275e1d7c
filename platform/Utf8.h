#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The desktop speaks UTF-8. One code point goes out as its bytes; a surrogate or a value
// beyond Unicode goes out as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
// The code point that starts at `position`, which moves past it. A malformed or cut-off
// sequence gives U+FFFD and moves past what it took.
char32_t NextUtf8(std::string_view text, size_t& position);

}  // namespace Platform
