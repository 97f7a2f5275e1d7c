#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Lumo {

enum class XMLTokenType : std::int32_t {
  None = 0,
  StartTag = 1,
  EndTag = 2,
  Text = 3,
  Instruction = 4,  // <?target text?>
  Comment = 5,      // read and dropped by the parser, never handed out
};

// One piece of an XML document as XMLParser::PullElement hands it out.
struct XMLToken {
  XMLTokenType type = XMLTokenType::None;
  // The path of open elements ("Properties/StringArray") when the token began: for a
  // start tag its parent's path, for an end tag and a text the element's own.
  std::wstring section;
  // The element name of a tag, the text of a text, the target of an instruction.
  std::wstring value;
  // The rest of an instruction after its target, from the white space that ended it.
  std::wstring instruction;
  std::map<std::wstring, std::wstring> attributes;

  // Inserts or replaces; true when the name was new.
  bool AddAttribute(const std::wstring& name, const std::wstring& attributeValue) {
    return attributes.insert_or_assign(name, attributeValue).second;
  }
};

}  // namespace Lumo
