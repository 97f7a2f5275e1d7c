#include "fx/XmlFrameAnim.h"

#include <tinyxml.h>

#include <algorithm>
#include <string_view>

#include "engine/base/NumberText.h"
#include "engine/base/WholeFiles.h"
#include "fx/Truncate.h"

namespace Lumo {
namespace {

constexpr float kDefaultFrameTime = 0.2f;
// The parser descends once per nesting level; a document nested deeper than any animation
// needs is refused before it can exhaust the stack.
constexpr int kMaxNesting = 256;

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

// Positions and offsets lie within this many pixels of the origin: far off any screen, and
// a position plus an offset still fits an int.
constexpr int kLargestCoordinate = 1000000;

int IntAttribute(const TiXmlElement& element, const char* name) {
  const char* text = element.Attribute(name);
  return text ? LeadingInteger(text) : 0;
}

int CoordinateAttribute(const TiXmlElement& element, const char* name) {
  return std::clamp(IntAttribute(element, name), -kLargestCoordinate, kLargestCoordinate);
}

}  // namespace

bool XmlFrameAnim::LoadFromFile(const std::string& path, const std::string& elementName, bool loadImages) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || NestingDepth(bytes, kMaxNesting) > kMaxNesting) return false;
  TiXmlDocument document;
  document.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (document.Error()) return false;
  const TiXmlElement* root = document.RootElement();
  const TiXmlElement* element = root ? root->FirstChildElement(elementName.c_str()) : nullptr;
  if (!element) return false;
  ReadElement(*element, loadImages);
  return true;
}

void XmlFrameAnim::ReadElement(const TiXmlElement& element, bool loadImages) {
  if (const char* time = element.Attribute("time")) {
    double seconds = 0.0;
    frameTime = ParseDouble(time, seconds) ? static_cast<float>(seconds) : 0.0f;
  } else {
    frameTime = kDefaultFrameTime;
  }
  const float newX = static_cast<float>(CoordinateAttribute(element, "x"));
  const float newY = static_cast<float>(CoordinateAttribute(element, "y"));
  const bool additive = IntAttribute(element, "additive") == 1;

  for (const TiXmlElement* child = element.FirstChildElement("item"); child;
       child = child->NextSiblingElement("item")) {
    const char* name = child->Attribute("name");
    if (!name || !*name) continue;
    auto item = std::make_unique<XmlFrameAnimItem>();
    item->file = name;
    item->image.additive = additive;
    item->offsetX = CoordinateAttribute(*child, "x");
    item->offsetY = CoordinateAttribute(*child, "y");
    frames_.push_back(std::move(item));
  }
  frameCount = static_cast<int>(frames_.size());
  if (loadImages) ReloadImages();
  SetPosition(newX, newY);
}

void XmlFrameAnim::ReloadImages() {
  for (auto& item : frames_) item->image.LoadImage(item->file);
}

void XmlFrameAnim::SetPosition(float newX, float newY) {
  x = newX;
  y = newY;
  for (auto& item : frames_) {
    item->baseX = TruncateToInt(x);
    item->baseY = TruncateToInt(y);
  }
}

void XmlFrameAnim::Start() {
  currentFrame = 0;
  elapsed = 0.0f;
  playing = true;
}

void XmlFrameAnim::Advance(float seconds) {
  if (!playing || frames_.empty()) return;
  elapsed += seconds;
  if (elapsed >= frameTime) {
    elapsed = 0.0f;
    currentFrame = currentFrame + 1 >= frameCount ? 0 : currentFrame + 1;
  }
}

void XmlFrameAnim::Draw(Graphics& graphics) {
  if (!playing || frames_.empty()) return;
  XmlFrameAnimItem& item = *frames_[static_cast<std::size_t>(currentFrame)];
  item.image.x = static_cast<float>(item.baseX + item.offsetX);
  item.image.y = static_cast<float>(item.baseY + item.offsetY);
  item.image.centred = false;
  item.image.Draw(graphics, alphaFactor);
}

void XmlFrameAnim::Clear() {
  frames_.clear();
  frameCount = 0;
  currentFrame = 0;
}

}  // namespace Lumo
