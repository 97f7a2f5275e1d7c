#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/mixer/SoundMixer.h"

// A buffer of the mixer holding exactly these bytes.
inline std::unique_ptr<Lumo::SoundBuffer> BufferWith(Lumo::SoundMixer& mixer,
                                                         const Lumo::SoundFormat& format, const void* bytes,
                                                         uint32_t size, bool is3D = false) {
  auto buffer = mixer.CreateBuffer({format, size, is3D, false});
  if (!buffer) return nullptr;
  Lumo::SoundBufferLock lock = buffer->Lock(0, size);
  std::memcpy(lock.Part1(), bytes, size);
  buffer->Unlock(lock);
  return buffer;
}

inline std::unique_ptr<Lumo::SoundBuffer> BufferWith(Lumo::SoundMixer& mixer,
                                                         const Lumo::SoundFormat& format,
                                                         const std::vector<int16_t>& samples, bool is3D = false) {
  return BufferWith(mixer, format, samples.data(), static_cast<uint32_t>(samples.size() * sizeof(int16_t)), is3D);
}

// The next frames of the mix, interleaved left and right.
inline std::vector<float> Render(Lumo::SoundMixer& mixer, uint32_t frames) {
  std::vector<float> stereo(2 * size_t{frames});
  mixer.Render(stereo.data(), frames);
  return stereo;
}

// The next frame of the mix heard once every change before it has reached the mix (a gain
// glides to its new level, a stopped buffer fades out): left and right.
inline std::array<float, 2> SettledFrame(Lumo::SoundMixer& mixer) {
  const uint32_t settle = mixer.ReleaseFrames();
  const std::vector<float> stereo = Render(mixer, settle + 1);
  return {stereo[2 * size_t{settle}], stereo[2 * size_t{settle} + 1]};
}

// The root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double Rms(const std::vector<float>& stereo, int channel) {
  double sum = 0;
  for (size_t i = channel; i < stereo.size(); i += 2) sum += double{stereo[i]} * stereo[i];
  return std::sqrt(sum / (stereo.size() / 2));
}
