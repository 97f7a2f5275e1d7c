/*
 * Converts wide text one character at a time, so the halves of surrogate pairs never combine.
 */
#include "engine/app/Utf8Text.h"

#include "platform/Utf8.h"

namespace Lumo {

std::string EncodeUtf8(std::wstring_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const wchar_t character : text) Platform::AppendUtf8(utf8, static_cast<char32_t>(character));
  return utf8;
}

}  // namespace Lumo
