/*
 * Builds a scene of emitters, images and trajectory lines from an ini file and drives it. Loading
 * runs in passes because each needs the one before: images are resolved by name, emitters are made
 * and given their images, then lines are made and joined to emitters by index. Update ages the
 * emitters and decides whether the scene is dead; Advance places travelling emitters and moves
 * particles. Emitters hold raw pointers to the scene's images and lines, which must outlive them.
 */
#include "fx/ParticleSystem.h"

#include "engine/graphics/DDImage.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

constexpr float kUpdateSeconds = 0.01f;

bool IsEmitterSection(const std::string& name) { return name.find("Item") != std::string::npos; }
bool IsLineSection(const std::string& name) { return name.find("Line") != std::string::npos; }

// A missing key gives an empty text, which Resolve skips.
std::string SectionText(const IniSection& section, const char* key) {
  std::string text;
  section.GetString(key, "", text);
  return text;
}

}  // namespace

ParticleSystem::ParticleSystem(const EffectHost& host) : host_(host) {}

ParticleSystem::~ParticleSystem() {
  // The emitters point at the lines and images: they go first.
  emitters.clear();
  lines_.clear();
}

void ParticleSystem::Resolve(ImageMap& map, const std::string& name) const {
  if (name.empty() || map.contains(name)) return;
  // The entry is made before the lookup, so a name whose image turns out null stays in the map and
  // is not tried again.
  NamedImage& entry = map[name];
  const int id = host_.ResourceIdFromName(name);
  if (id != EffectHost::kNotInTable) {
    entry.image = host_.ImageFromId(id);
  } else {
    entry.owned = host_.LoadImageFile(name);
    entry.image = entry.owned.get();
  }
}

std::size_t ParticleSystem::OwnedImageCount() const {
  std::size_t count = 0;
  for (const ImageMap* map : {&images_, &shapes_}) {
    // Table images have no owner here and add nothing. A file named both as image and as shape is
    // held once in each map and counts twice.
    for (const auto& [name, entry] : *map) count += entry.owned ? 1 : 0;
  }
  return count;
}

void ParticleSystem::LoadFromFile(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) return;

  const IniSection& main = file.Section("Main");
  x = main.GetFloat("X", 0.0f);
  y = main.GetFloat("Y", 0.0f);
  time = main.GetFloat("Time", 2.0f);
  // The image maps are not cleared, so a second load reuses the names already resolved.
  emitters.clear();

  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    Resolve(images_, SectionText(section->second, "Image"));
  }
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    Resolve(shapes_, SectionText(section->second, "ShapeName"));
  }

  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    if (!IsEmitterSection(section->first)) continue;
    auto emitter = std::make_unique<ParticleEmitter>(host_);
    emitter->ReadDescription(section->second);
    emitter->life = time;
    emitter->step = kUpdateSeconds;
    emitter->x = x;
    emitter->y = y;
    emitters.push_back(std::move(emitter));
  }

  for (auto& emitter : emitters) {
    EmitterDescription& description = emitter->description;
    const auto image = images_.find(description.imageName);
    description.image = image != images_.end() ? image->second.image : nullptr;
    // A zero width stands for the whole image: a 64 by 32 image gives a part of 64 by 32.
    if (description.textureRect.width == 0 && description.image) {
      description.textureRect.width = description.image->PixelWidth();
      description.textureRect.height = description.image->PixelHeight();
    }
    const auto shape = shapes_.find(description.shapeName);
    if (shape != shapes_.end()) description.shapeImage = shape->second.image;
  }

  // The pointers are cleared before the lines they refer to are destroyed.
  for (auto& emitter : emitters) emitter->line = nullptr;
  lines_.clear();
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    if (!IsLineSection(section->first)) continue;
    std::unique_ptr<EmitterLine> line = MakeEmitterLine(section->second.GetInt("Type", 0));
    if (!line) continue;
    line->ParsePoints(SectionText(section->second, "Points"));
    lines_.push_back(std::move(line));
  }

  std::size_t emitterIndex = 0;
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    if (!IsEmitterSection(section->first)) continue;
    // This pass must use the same filter and order as the one that made the emitters; otherwise
    // the index would pair sections with the wrong emitters.
    ParticleEmitter& emitter = *emitters[emitterIndex++];
    const int lineIndex = section->second.GetInt("LineIndex", -1);
    if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= lines_.size()) continue;
    emitter.moveParticles = section->second.GetInt("TrMoveItems", 0) == 1;
    emitter.line = lines_[lineIndex].get();
  }
}

// An emitter with a line stays here only until the next Advance, which puts it back on its line.
void ParticleSystem::SetPosition(float newX, float newY) {
  for (auto& emitter : emitters) emitter->Reset(newX, newY);
}

// Loading replaces the emitters, and new ones start without a listener, so this must be called
// again after a load.
void ParticleSystem::SetListener(ParticleSystemListener* listener) {
  for (std::size_t i = 0; i < emitters.size(); ++i) {
    emitters[i]->index = static_cast<int>(i);
    emitters[i]->listener = listener;
  }
}

void ParticleSystem::Draw(Graphics& graphics) {
  for (auto& emitter : emitters) emitter->Draw(graphics);
}

void ParticleSystem::Update() {
  // The flag is worked out afresh each time, so a scene whose emitters were reset can come back to
  // life.
  dead = true;
  for (auto& emitter : emitters) {
    emitter->Update();
    if (!emitter->IsFinished()) dead = false;
  }
}

void ParticleSystem::Advance(float fraction) {
  for (auto& emitter : emitters) {
    if (EmitterLine* line = emitter->line) {
      const float progress = emitter->Progress();
      // Progress changes in Update, not here, so the line is evaluated again only when its last
      // progress differs.
      if (progress != line->lastProgress) {
        line->speed = emitter->description.trajectorySpeed.Evaluate(progress);
        line->Evaluate(progress, true);
      }
      // The emitter moves first because its tangential term is measured from its current place.
      emitter->MoveTo(static_cast<float>(line->x), static_cast<float>(line->y), emitter->moveParticles);
    }
    emitter->Advance(fraction);
  }
}

}  // namespace Lumo
