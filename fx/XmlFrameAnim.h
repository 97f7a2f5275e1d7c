#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fx/ImageObject.h"

class TiXmlElement;

namespace Lumo {

class Graphics;

// One frame of an XmlFrameAnim: its picture, owned, and where it is drawn.
struct XmlFrameAnimItem {
  explicit XmlFrameAnimItem(const EffectHost& host) : image(host) {}

  std::string file;   // the picture's path
  ImageObject image;  // owns the picture once loaded
  int offsetX = 0;
  int offsetY = 0;
  int baseX = 0;  // the animation's position, truncated
  int baseY = 0;
};

// A flip-book of whole pictures, one file per frame, looping at a fixed frame time: the
// main screen's torch fire. An element of an XML file describes it:
//
//   <fire time="0.1" x="40" y="300" additive="1">
//     <item name="images/fire/1.png" x="0" y="-2"/> ...
//   </fire>
//
// "time" is seconds per frame (0.2 when missing, 0 when it does not parse, and then the
// frame changes at every advance); "x" and "y" place the animation, an item's "x" and "y"
// offset its frame; "additive" 1 draws every frame additively.
//
// A document that does not parse, or lacks the root or the named element, leaves the
// animation as it was; an item without "name" is skipped; an animation without frames
// neither advances nor draws. The host loads the pictures and tells how the display draws.
class XmlFrameAnim {
 public:
  explicit XmlFrameAnim(const EffectHost& host) : host_(host) {}
  XmlFrameAnim(const XmlFrameAnim&) = delete;
  XmlFrameAnim& operator=(const XmlFrameAnim&) = delete;

  // The file is read through the archive layer, so it may lie in an archive. False when it
  // cannot be read or does not hold the element.
  bool LoadFromFile(const std::string& path, const std::string& elementName, bool loadImages);
  // The same from a file's text, up to its first zero byte.
  bool LoadFromText(const char* text, const std::string& elementName, bool loadImages);
  void ReadElement(const TiXmlElement& element, bool loadImages);
  void ReloadImages();
  void SetPosition(float newX, float newY);
  void Start();
  void Advance(float seconds);
  void Draw(Graphics& graphics);
  // Deletes every frame and its picture.
  void Clear();

  int FrameCount() const { return frameCount; }
  const XmlFrameAnimItem& Item(int index) const { return *frames_[static_cast<std::size_t>(index)]; }

  float alphaFactor = 1.0f;  // ImageObject::Draw's factor
  bool playing = false;
  float frameTime = 0.0f;  // seconds
  float elapsed = 0.0f;
  int currentFrame = 0;
  int frameCount = 0;
  float x = 0.0f;
  float y = 0.0f;

 private:
  const EffectHost& host_;
  std::vector<std::unique_ptr<XmlFrameAnimItem>> frames_;
};

}  // namespace Lumo
