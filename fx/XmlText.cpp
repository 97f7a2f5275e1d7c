#include "fx/XmlText.h"

#include <tinyxml.h>

#include <algorithm>
#include <string_view>

namespace Lumo {
namespace {

// Deeper than any animation needs, and shallow enough for the parser's stack.
constexpr int kMaxNesting = 256;
// The most bytes the parser steps over at once: a character of four.
constexpr std::size_t kLongestCharacter = 4;

// The deepest element nesting of the text, counted by a scan of its tags that skips
// comments, declarations, character data and quoted attribute values; reading stops once
// the limit is passed.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  std::size_t at = 0;
  const auto skipPast = [&text, &at](std::string_view end) {
    const std::size_t found = text.find(end, at);
    at = found == std::string_view::npos ? text.size() : found + end.size();
  };
  while ((at = text.find('<', at)) != std::string_view::npos && deepest <= limit) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<!--")) {
      skipPast("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skipPast("]]>");
    } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
      skipPast(">");
    } else if (rest.starts_with("</")) {
      --depth;
      skipPast(">");
    } else {
      // An opening tag: to its end, past quoted values; "/>" closes it at once.
      char quote = 0;
      std::size_t end = at + 1;
      for (; end < text.size(); ++end) {
        const char c = text[end];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      const bool selfClosing = end < text.size() && text[end - 1] == '/';
      if (!selfClosing) deepest = std::max(deepest, ++depth);
      at = end;
    }
  }
  return deepest;
}

// True when no character the parser may step over from one of the last bytes, by the
// parser's own table of lengths, reaches beyond the terminating zero: a step that lands on
// the zero ends the parse.
bool LastCharacterWhole(std::string_view text) {
  const std::size_t from = text.size() - std::min(text.size(), kLongestCharacter - 1);
  for (std::size_t at = from; at < text.size(); ++at) {
    const auto length = TiXmlBase::utf8ByteTable[static_cast<unsigned char>(text[at])];
    if (at + static_cast<std::size_t>(length) > text.size()) return false;
  }
  return true;
}

}  // namespace

bool ParseXmlText(const char* text, TiXmlDocument& document) {
  const std::string_view whole(text);
  if (NestingDepth(whole, kMaxNesting) > kMaxNesting || !LastCharacterWhole(whole)) return false;
  document.Parse(text, nullptr, TIXML_ENCODING_UTF8);
  return !document.Error();
}

}  // namespace Lumo
