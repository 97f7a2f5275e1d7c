/*
 * Loads the effects' animation files through the effects' own readers and gathers a line of text
 * for each broken rule. CheckEffectData sets up the application those readers need, then passes
 * one shared list to the checks for the hint, the XML files and the scrolling layers. A check that
 * returns early ends only its own file's checks, so the others still run. Paths are relative, so
 * the game folder must be the current folder before the call.
 */
#include "EffectDataRules.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>

#include "FxTestApp.h"
#include "engine/app/AppResourceHost.h"
#include "engine/base/NumberText.h"
#include "engine/base/WholeFiles.h"
#include "fx/AnimObject2.h"
#include "fx/ImagesManager.h"
#include "fx/ScrollAnimObject.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"
#include "fx/XmlFrameAnim.h"
#include "fx/XmlText.h"

namespace fs = std::filesystem;

namespace {

const char* const kHint = "data/hint.anim";
const char* const kScrollLayers[] = {"data/clouds1.anim", "data/clouds2.anim", "data/waves.anim", "data/waves2.anim"};

void CheckHint(const Lumo::EffectHost& host, std::vector<std::string>& problems) {
  Lumo::AnimObject2 hint(host);
  if (!hint.LoadFromFile(kHint)) {
    problems.push_back(std::string(kHint) + ": missing");
    return;
  }
  if (!hint.Sprite() || !hint.Sprite()->image) problems.push_back(std::string(kHint) + ": its picture does not decode");
  if (!hint.neverEnding || hint.stayOnLast) problems.push_back(std::string(kHint) + ": does not loop");
  // A single value, or one value repeated, is no motion: "0,0" gives false and "1,1.2,1" gives
  // true. The size test comes first and keeps values[0] off an empty list.
  const auto varies = [](const auto& values) {
    return values.size() > 1 && std::any_of(values.begin(), values.end(), [&](auto v) { return v != values[0]; });
  };
  if (!varies(hint.frames) && !varies(hint.scales) && !varies(hint.angles)) {
    problems.push_back(std::string(kHint) + ": no pictures, scales or angles to play");
  }
  // The marker's picture changes only with its frame, so the frame loop draws it at its frames'
  // pace: turns and sizes are drawn into its pictures, not stepped at every update.
  hint.Reset();
  const int cycle = std::accumulate(hint.delays.begin(), hint.delays.end(), 0);
  for (int update = 0; update < cycle; ++update) {
    const int frame = hint.frame;
    // Asked before Update, because the update moves the state on. Zero announces a change of
    // picture in the coming update; if the frame number then stays the same, a turn or size was
    // stepped inside the frame.
    const bool said = hint.QuietUpdates() == 0;
    hint.Update();
    if (said && hint.frame == frame) {
      problems.push_back(std::string(kHint) + ": its picture moves between frames");
      break;
    }
  }
}

void CheckXmlAnimation(const Lumo::EffectHost& host, const std::string& file, std::vector<std::string>& problems) {
  std::string bytes;
  Lumo::ReadWholeFile(file, bytes);
  TiXmlDocument document;
  // root points into document, so document has to outlive it. Text without a root element is
  // reported as not parsing too.
  const TiXmlElement* root = Lumo::ParseXmlText(bytes.c_str(), document) ? document.RootElement() : nullptr;
  if (!root) {
    problems.push_back(file + ": does not parse");
    return;
  }
  const std::string wanted = fs::path(file).stem().string();
  const TiXmlElement* element = root->FirstChildElement(wanted.c_str());
  if (!element) {
    problems.push_back(file + ": no element \"" + wanted + "\"");
    return;
  }
  double seconds = 0.0;
  // "time" may be left out. When present, "soon" fails to parse, while "0" parses but is refused
  // as not positive.
  if (const char* time = element->Attribute("time"); time && (!Lumo::ParseDouble(time, seconds) || seconds <= 0.0)) {
    problems.push_back(file + ": \"time\" " + time + " is not a positive number");
  }
  int items = 0;
  for (const TiXmlElement* item = element->FirstChildElement("item"); item; item = item->NextSiblingElement("item")) {
    ++items;
    if (!item->Attribute("name")) problems.push_back(file + ": item " + std::to_string(items) + " has no \"name\"");
  }
  if (items == 0) problems.push_back(file + ": no items");
  Lumo::XmlFrameAnim anim(host);
  anim.LoadFromFile(file, wanted, true);
  for (int i = 0; i < anim.FrameCount(); ++i) {
    if (!anim.Item(i).image.Image()) {
      problems.push_back(file + ": picture \"" + anim.Item(i).file + "\" does not decode");
    }
  }
}

void CheckScrollLayer(const Lumo::EffectHost& host, const std::string& file, std::vector<std::string>& problems) {
  Lumo::ScrollAnimObject layer(host);
  if (!layer.LoadFromFile(file)) {
    problems.push_back(file + ": missing");
    return;
  }
  if (layer.tileWidth <= 0 || layer.tileHeight <= 0) problems.push_back(file + ": its first rectangle is empty");
}

}  // namespace

std::vector<std::string> CheckEffectData() {
  std::vector<std::string> problems;
  // The application the readers load pictures through.
  Lumo::Testing::FxTestApp app;
  Lumo::AppResourceHost host(app);
  Lumo::ImagesManager images(&host);
  app.spriteImages = &images;
  CheckHint(app.Effects(), problems);
  // directory_iterator throws on a missing folder, so that case is skipped here.
  if (fs::is_directory("data")) {
    for (const auto& entry : fs::directory_iterator("data")) {
      if (entry.is_regular_file() && entry.path().extension() == ".xml") {
        // The generic form writes "/" on every platform, so problems name files the same way
        // everywhere.
        CheckXmlAnimation(app.Effects(), entry.path().lexically_relative(".").generic_string(), problems);
      }
    }
  }
  for (const char* file : kScrollLayers) CheckScrollLayer(app.Effects(), file, problems);
  // The cached sprites go while the images manager and the application are still alive. The
  // pointer is cleared next, since images is destroyed before app on return.
  Lumo::FreeAllCachedSprites();
  app.spriteImages = nullptr;
  return problems;
}
