/*
 * Walks an SVG document and lists the reasons why its text might not be drawn in the font it
 * names. CheckFonts starts FontChecker::Walk at the root; each element hands its family and weight
 * down to its children, and text is tried character by character against the installed face.
 * Problems gather in one list without repeats, in the order they are met, and an empty list means
 * none were found.
 */
#include "tools/svgprep/SvgFonts.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "platform/SystemFont.h"
#include "platform/Utf8.h"

namespace Svgprep {

namespace {

// Only the presence of a glyph is read from a face opened at this size, not its picture.
constexpr int kProbePixelSize = 32;

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A property from the element's presentation attribute or from its style attribute, which
// wins; empty when neither gives it.
std::string Property(const TiXmlElement& element, const std::string& name) {
  std::string value;
  if (const char* attribute = element.Attribute(name.c_str())) value = attribute;
  if (const char* style = element.Attribute("style")) {
    const std::string_view declarations = style;
    // A later declaration replaces an earlier one: "font-weight: 400; font-weight: 700" gives 700.
    // The empty piece after a closing semicolon has no colon and is passed over.
    for (std::size_t start = 0; start <= declarations.size();) {
      std::size_t end = declarations.find(';', start);
      if (end == std::string_view::npos) end = declarations.size();
      const std::string_view declaration = declarations.substr(start, end - start);
      const std::size_t colon = declaration.find(':');
      if (colon != std::string_view::npos && Trimmed(declaration.substr(0, colon)) == name) {
        value = Trimmed(declaration.substr(colon + 1));
      }
      start = end + 1;
    }
  }
  return value;
}

std::vector<std::string> Families(const std::string& list) {
  std::vector<std::string> families;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string family = Trimmed(std::string_view(list).substr(start, end - start));
    // Quotes come off only as a matching pair: 'DejaVu Sans', serif gives DejaVu Sans and serif.
    // The size test keeps a lone quote from counting as both ends.
    if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"') && family.back() == family.front()) {
      family = family.substr(1, family.size() - 2);
    }
    if (!family.empty()) families.push_back(family);
    start = end + 1;
  }
  return families;
}

bool IsBold(const std::string& weight) {
  // The digit test has to come before std::stoi, which throws on a word such as normal. 600 counts
  // as bold; 500, normal and lighter do not.
  return weight == "bold" || weight == "bolder" ||
         (!weight.empty() && std::isdigit(static_cast<unsigned char>(weight[0])) && std::stoi(weight) >= 600);
}

bool IsTextElement(const std::string& name) { return name == "text" || name == "tspan" || name == "textPath"; }

class FontChecker {
 public:
  std::vector<std::string> problems;

  // The family and weight are copies, so what an element sets reaches its descendants but not its
  // siblings. An element that sets neither passes on what it was given.
  void Walk(const TiXmlElement& element, std::string family, std::string weight) {
    const std::string name = element.ValueStr();
    if (name == "style" && element.GetText() &&
        std::string_view(element.GetText()).find("font") != std::string_view::npos) {
      Add("a style sheet names fonts: name the family on the elements");
    }
    if (const std::string list = Property(element, "font-family"); !list.empty()) {
      const std::vector<std::string> families = Families(list);
      // Each family in the list has to be installed, but glyphs are checked against the first one
      // only.
      for (const std::string& named : families) CheckInstalled(named);
      if (!families.empty()) family = families.front();
    }
    if (const std::string own = Property(element, "font-weight"); !own.empty()) weight = own;
    if (IsTextElement(name)) {
      if (family.empty()) Add("a <" + name + "> names no font family");
      // Takes only the text directly inside this element. A nested tspan is reached by the
      // recursion below, with its own family and weight.
      for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* text = child->ToText(); text && !family.empty()) {
          CheckGlyphs(family, IsBold(weight), text->ValueStr());
        }
      }
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
      Walk(*child, family, weight);
    }
  }

 private:
  void Add(const std::string& problem) {
    for (const std::string& known : problems) {
      if (known == problem) return;
    }
    problems.push_back(problem);
  }

  void CheckInstalled(const std::string& family) {
    if (!Platform::FamilyIsInstalled(family)) {
      Add("font family \"" + family + "\" is not installed; fontconfig would draw another face in its place");
    }
  }

  void CheckGlyphs(const std::string& family, bool bold, const std::string& text) {
    // Walk has already reported a missing family through CheckInstalled, so there is nothing to
    // add here.
    if (!Platform::FamilyIsInstalled(family)) return;
    // A face is opened once for each family and boldness and kept for later texts. A failed open
    // leaves a null entry, so the next text tries again, and Add drops the repeated message.
    std::unique_ptr<Platform::SystemFontFace>& face = faces_[{family, bold}];
    if (!face) face = Platform::SystemFontFace::Open(family, kProbePixelSize, bold, false);
    if (!face) {
      Add("font family \"" + family + "\" cannot be opened");
      return;
    }
    // The loop has no step of its own and relies on NextUtf8 to move the position past the
    // character it read.
    for (std::size_t at = 0; at < text.size();) {
      const char32_t character = Platform::NextUtf8(text, at);
      // Spaces, tabs and line breaks, such as the indentation of the markup, are not reported as
      // missing glyphs.
      if (character == U' ' || character == U'\t' || character == U'\n' || character == U'\r') continue;
      if (!face->RenderGlyph(character).present) {
        std::string spelled;
        Platform::AppendUtf8(spelled, character);
        Add("font family \"" + family + "\" has no glyph for \"" + spelled + "\"; another face would draw it");
      }
    }
  }

  std::map<std::pair<std::string, bool>, std::unique_ptr<Platform::SystemFontFace>> faces_;
};

}  // namespace

std::vector<std::string> CheckFonts(const TiXmlDocument& document) {
  FontChecker checker;
  if (const TiXmlElement* root = document.RootElement()) checker.Walk(*root, {}, {});
  return checker.problems;
}

}  // namespace Svgprep
