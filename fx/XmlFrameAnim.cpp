/*
 * Builds a looping picture animation from an XML element and plays it. The loaders narrow a file
 * or text down to the named element, and ReadElement turns its items into frames. Playback needs
 * Start first: Advance then picks the current frame by elapsed time, and Draw combines that
 * frame's base position with its own offset.
 */
#include "fx/XmlFrameAnim.h"

#include <tinyxml.h>

#include "engine/base/DataCoordinate.h"
#include "engine/base/NumberText.h"
#include "engine/base/WholeFiles.h"
#include "fx/Truncate.h"
#include "fx/XmlText.h"

namespace Lumo {
namespace {

constexpr float kDefaultFrameTime = 0.2f;

int IntAttribute(const TiXmlElement& element, const char* name) {
  const char* text = element.Attribute(name);
  return text ? LeadingInteger(text) : 0;
}

int CoordinateAttribute(const TiXmlElement& element, const char* name) {
  return DataCoordinate(IntAttribute(element, name));
}

}  // namespace

bool XmlFrameAnim::LoadFromFile(const std::string& path, const std::string& elementName, bool loadImages) {
  std::string bytes;
  return ReadWholeFile(path, bytes) && LoadFromText(bytes.c_str(), elementName, loadImages);
}

bool XmlFrameAnim::LoadFromText(const char* text, const std::string& elementName, bool loadImages) {
  TiXmlDocument document;
  if (!ParseXmlText(text, document)) return false;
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

  // Frames are appended to those already held, so reading a second element without Clear lengthens
  // the loop.
  for (const TiXmlElement* child = element.FirstChildElement("item"); child;
       child = child->NextSiblingElement("item")) {
    const char* name = child->Attribute("name");
    if (!name || !*name) continue;
    auto item = std::make_unique<XmlFrameAnimItem>(host_);
    item->file = name;
    item->image.additive = additive;
    item->offsetX = CoordinateAttribute(*child, "x");
    item->offsetY = CoordinateAttribute(*child, "y");
    frames_.push_back(std::move(item));
  }
  frameCount = static_cast<int>(frames_.size());
  if (loadImages) ReloadImages();
  // Comes after the loop because SetPosition writes the base position into the frames that exist
  // at that moment; frames added later would keep a base of 0.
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
    // Time beyond the frame's end is dropped and one call moves at most one frame: with a frame
    // time of 0.1, an advance of 0.25 still shows just the next picture.
    elapsed = 0.0f;
    currentFrame = currentFrame + 1 >= frameCount ? 0 : currentFrame + 1;
  }
}

void XmlFrameAnim::Draw(Graphics& graphics) {
  if (!playing || frames_.empty()) return;
  // The index stays in range because Advance wraps it at frameCount and Clear sets it back to 0
  // along with the list.
  XmlFrameAnimItem& item = *frames_[static_cast<std::size_t>(currentFrame)];
  item.image.x = static_cast<float>(item.baseX + item.offsetX);
  item.image.y = static_cast<float>(item.baseY + item.offsetY);
  item.image.centred = false;
  item.image.Draw(graphics, alphaFactor);
}

void XmlFrameAnim::Clear() {
  frames_.clear();
  frameCount = 0;
  // Without this, a shorter list read afterwards could be indexed past its end while still
  // playing.
  currentFrame = 0;
}

}  // namespace Lumo
