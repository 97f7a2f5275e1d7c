#pragma once

#include <cstddef>
#include <string>

#include "fx/EffectHost.h"

namespace Lumo::Testing {

// What one particle description did when played.
struct ParticlePlayReport {
  // The most live particles seen at once: in one emitter of the scene, and in the simple
  // system.
  std::size_t mostSceneParticles = 0;
  int mostSimpleParticles = 0;
};

// Plays the bytes as a particle description of each kind, as the game would meet them in a
// file: a scene (300 updates with a fractional tick each) and a simple system (fired, 300
// ticks), both drawn now and then. Reads and writes "particles/fuzz.ini" in the current
// folder, whose "images/" must hold the pictures the descriptions name; the host (over an
// application) loads them.
ParticlePlayReport PlayParticleDescription(const EffectHost& host, const std::string& bytes);

// The pictures the fixture descriptions name, written into "images/" of the current
// folder: "spots.png" (two 16 x 16 cells) and "shape.png" (a 32 x 32 shape, transparent but
// for a ring).
void WriteParticlePictures();

}  // namespace Lumo::Testing
