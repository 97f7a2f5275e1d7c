#pragma once

class TiXmlDocument;

namespace Lumo {

// Parses an XML text, up to its first zero byte, as UTF-8 into the document; true when it
// parsed without an error. A text the parser could not survive never reaches it, and is
// refused with the document left as it was: one nested deeper than any of the game's files
// (the parser descends once per level), or one whose last character is cut short (the parser
// steps over a character by the length its first byte announces, and would read on past the
// terminating zero).
bool ParseXmlText(const char* text, TiXmlDocument& document);

}  // namespace Lumo
