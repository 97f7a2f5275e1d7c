#include "engine/audio/mixer/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/mixer/SoundVoice.h"

namespace Lumo {

namespace {

constexpr uint32_t kMixerMinFrequency = 100;
constexpr uint32_t kMixerMaxFrequency = 200000;
constexpr uint32_t kMaxBufferBytes = 256u << 20;
constexpr float kFractionScale = 1.0f / 4294967296.0f;

float HundredthsDbToGain(int32_t hundredthsDb) {
  return hundredthsDb <= -10000 ? 0.0f : std::pow(10.0f, static_cast<float>(hundredthsDb) / 2000.0f);
}

template <int Bits>
float SampleAt(const uint8_t* frame, int channel) {
  if constexpr (Bits == 8) {
    return (static_cast<int>(frame[channel]) - 128) * (1.0f / 128.0f);
  } else {
    int16_t sample;
    std::memcpy(&sample, frame + 2 * channel, sizeof sample);
    return sample * (1.0f / 32768.0f);
  }
}

struct MixRun {
  const uint8_t* data;
  uint32_t frameCount;
  bool looping;
  uint64_t step;
  float leftGain;
  float rightGain;
};

// Adds `count` output frames of one voice to `out`, starting at `position`, which it
// advances. Every frame read lies below the frame count; whole-frame steps read samples as
// they are, other steps interpolate linearly towards the next frame (the first one again
// when looping, the same one at the end of a single play).
template <int Bits, int Channels>
void MixFrames(const MixRun& run, uint64_t& position, float* out, uint32_t count) {
  constexpr uint32_t kBlock = Channels * Bits / 8;
  uint64_t pos = position;
  if ((run.step & 0xFFFFFFFFu) == 0 && (pos & 0xFFFFFFFFu) == 0) {
    const auto stride = static_cast<uint32_t>(run.step >> 32);
    auto index = static_cast<uint32_t>(pos >> 32);
    for (uint32_t i = 0; i < count; ++i, index += stride) {
      const uint8_t* frame = run.data + size_t{index} * kBlock;
      const float left = SampleAt<Bits>(frame, 0);
      const float right = Channels == 2 ? SampleAt<Bits>(frame, 1) : left;
      out[2 * i] += left * run.leftGain;
      out[2 * i + 1] += right * run.rightGain;
    }
    position = pos + count * run.step;
    return;
  }
  const uint32_t lastNext = run.looping ? 0 : run.frameCount - 1;
  for (uint32_t i = 0; i < count; ++i, pos += run.step) {
    const auto index = static_cast<uint32_t>(pos >> 32);
    const uint32_t next = index + 1 < run.frameCount ? index + 1 : lastNext;
    const float fraction = static_cast<uint32_t>(pos) * kFractionScale;
    const uint8_t* a = run.data + size_t{index} * kBlock;
    const uint8_t* b = run.data + size_t{next} * kBlock;
    const float leftA = SampleAt<Bits>(a, 0);
    const float left = leftA + (SampleAt<Bits>(b, 0) - leftA) * fraction;
    float right = left;
    if constexpr (Channels == 2) {
      const float rightA = SampleAt<Bits>(a, 1);
      right = rightA + (SampleAt<Bits>(b, 1) - rightA) * fraction;
    }
    out[2 * i] += left * run.leftGain;
    out[2 * i + 1] += right * run.rightGain;
  }
  position = pos;
}

void MixFramesOfFormat(const SoundFormat& format, const MixRun& run, uint64_t& position, float* out, uint32_t count) {
  const bool stereo = format.channels == 2;
  if (format.bitsPerSample == 8) {
    stereo ? MixFrames<8, 2>(run, position, out, count) : MixFrames<8, 1>(run, position, out, count);
  } else {
    stereo ? MixFrames<16, 2>(run, position, out, count) : MixFrames<16, 1>(run, position, out, count);
  }
}

// Mixes up to `frames` output frames of a voice from `position`, which it advances: a looping
// voice wraps round at its end, one played once ends there, with `position` at or past its end.
// `passed` (first, last) hears of the frames first .. last - 1 that each stretch went over.
template <typename Passed>
void MixOn(const SoundVoice& voice, uint64_t& position, float* stereo, uint32_t frames, Passed passed) {
  const uint64_t end = uint64_t{voice.frameCount} << 32;
  const MixRun run{
      voice.samples->bytes.data(), voice.frameCount, voice.looping, voice.step, voice.leftGain, voice.rightGain};
  uint32_t done = 0;
  while (done < frames) {
    const uint64_t start = position;
    const uint64_t reachable = (end - start + voice.step - 1) / voice.step;
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(frames - done, reachable));
    MixFramesOfFormat(voice.samples->format, run, position, stereo + 2 * size_t{done}, count);
    done += count;
    passed(start >> 32, std::min(position >> 32, uint64_t{voice.frameCount}));
    if (position < end) continue;
    if (!voice.looping) return;
    position %= end;
    passed(0, position >> 32);
  }
}

// Queues the events of the position notifications on frames first .. last - 1.
void NotifyPassed(const SoundVoice& voice, uint64_t first, uint64_t last,
                  std::vector<std::shared_ptr<SoundEvent>>& signals) {
  for (const auto& notification : voice.positionNotifications) {
    if (notification.frame >= first && notification.frame < last) signals.push_back(notification.event);
  }
}

}  // namespace

bool SoundFormat::IsPlayable() const {
  return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
         samplesPerSecond >= kMixerMinFrequency && samplesPerSecond <= kMixerMaxFrequency;
}

std::shared_ptr<SoundMixer> SoundMixer::Create(uint32_t outputRate) {
  return std::shared_ptr<SoundMixer>(new SoundMixer(outputRate));
}

SoundMixer::SoundMixer(uint32_t outputRate)
    : outputRate_(std::max<uint32_t>(outputRate, 1)),
      releaseFrames_(std::max(static_cast<uint32_t>(uint64_t{outputRate_} * kReleaseMs / 1000), uint32_t{1})),
      release_(2 * size_t{releaseFrames_}, 0.0f) {
  // Enough for every notification of a few dozen streams passing within one render.
  renderSignals_.reserve(256);
}

SoundMixer::~SoundMixer() = default;

std::unique_ptr<SoundBuffer> SoundMixer::CreateBuffer(const SoundBufferDesc& desc) {
  if (!desc.format.IsPlayable() || desc.bytes < desc.format.BlockAlign() || desc.bytes > kMaxBufferBytes) {
    return nullptr;
  }
  auto samples = std::make_shared<SoundSamples>();
  samples->format = desc.format;
  samples->bytes.assign(desc.bytes, desc.format.bitsPerSample == 8 ? 0x80 : 0x00);

  auto voice = std::make_unique<SoundVoice>();
  voice->samples = std::move(samples);
  voice->frameCount = desc.bytes / desc.format.BlockAlign();
  voice->is3D = desc.is3D;
  voice->muteAtMaxDistance = desc.muteAtMaxDistance;

  std::lock_guard guard(mutex_);
  UpdateStep(*voice);
  UpdateGains(*voice);
  voices_.push_back(voice.get());
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(shared_from_this(), std::move(voice)));
}

std::unique_ptr<SoundBuffer> SoundMixer::Duplicate(const SoundBuffer& original) {
  if (original.mixer_.get() != this) return nullptr;
  auto voice = std::make_unique<SoundVoice>();

  std::lock_guard guard(mutex_);
  const SoundVoice& source = *original.voice_;
  voice->samples = source.samples;
  voice->frameCount = source.frameCount;
  voice->is3D = source.is3D;
  voice->muteAtMaxDistance = source.muteAtMaxDistance;
  voice->volume = source.volume;
  voice->pan = source.pan;
  voice->frequency = source.frequency;
  voice->placement = source.placement;
  UpdateStep(*voice);
  UpdateGains(*voice);
  voices_.push_back(voice.get());
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(shared_from_this(), std::move(voice)));
}

void SoundMixer::SetListener(const SoundListener& listener) {
  std::lock_guard guard(mutex_);
  listener_ = listener;
  for (SoundVoice* voice : voices_) {
    if (voice->is3D) UpdateGains(*voice);
  }
}

SoundListener SoundMixer::Listener() const {
  std::lock_guard guard(mutex_);
  return listener_;
}

void SoundMixer::SetMasterGain(float gain) {
  std::lock_guard guard(mutex_);
  masterGain_ = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}

float SoundMixer::MasterGain() const {
  std::lock_guard guard(mutex_);
  return masterGain_;
}

void SoundMixer::Render(float* stereo, uint32_t frames) {
  std::lock_guard renderGuard(renderMutex_);
  renderSignals_.clear();
  {
    std::lock_guard guard(mutex_);
    std::fill(stereo, stereo + 2 * size_t{frames}, 0.0f);
    const uint32_t released = std::min(frames, releaseFrames_);
    for (uint32_t i = 0; i < released; ++i) {
      float* from = release_.data() + 2 * size_t{(releaseHead_ + i) % releaseFrames_};
      stereo[2 * i] = from[0];
      stereo[2 * i + 1] = from[1];
      from[0] = from[1] = 0.0f;
    }
    releaseHead_ = (releaseHead_ + released) % releaseFrames_;
    if (frames > 0) ++renders_;
    for (SoundVoice* voice : voices_) {
      if (voice->playing) MixVoice(*voice, stereo, frames, renderSignals_);
    }
    for (size_t i = 0; i < 2 * size_t{frames}; ++i) stereo[i] = std::clamp(stereo[i] * masterGain_, -1.0f, 1.0f);
  }
  // Waiting threads wake only after the lock is free for what they will do next.
  for (const auto& event : renderSignals_) event->Set();
}

void SoundMixer::MixVoice(SoundVoice& voice, float* stereo, uint32_t frames,
                          std::vector<std::shared_ptr<SoundEvent>>& signals) {
  MixOn(voice, voice.position, stereo, frames,
        [&](uint64_t first, uint64_t last) { NotifyPassed(voice, first, last, signals); });
  if (voice.position < uint64_t{voice.frameCount} << 32) return;
  voice.playing = false;
  voice.position = 0;
  signals.insert(signals.end(), voice.stopNotifications.begin(), voice.stopNotifications.end());
}

void SoundMixer::Release(SoundVoice& voice) {
  voice.releaseUnheard = false;
  if (voice.leftGain == 0.0f && voice.rightGain == 0.0f) return;
  voice.release.assign(2 * size_t{releaseFrames_}, 0.0f);
  uint64_t position = voice.position;
  MixOn(voice, position, voice.release.data(), releaseFrames_, [](uint64_t, uint64_t) {});
  // Down in a straight line from the level it stopped at: the steps it adds to the wave's own
  // are a fraction of the level as small as the fade is long.
  for (uint32_t i = 0; i < releaseFrames_; ++i) {
    const float fade = static_cast<float>(releaseFrames_ - i) / static_cast<float>(releaseFrames_);
    voice.release[2 * i] *= fade;
    voice.release[2 * i + 1] *= fade;
  }
  AddToRelease(voice.release, 1.0f);
  voice.releaseUnheard = true;
  voice.releaseRender = renders_;
  voice.releasePosition = voice.position;
}

void SoundMixer::TakeBackRelease(SoundVoice& voice) {
  if (voice.releaseUnheard && voice.releaseRender == renders_ && voice.releasePosition == voice.position) {
    AddToRelease(voice.release, -1.0f);
  }
  voice.releaseUnheard = false;
}

void SoundMixer::AddToRelease(const std::vector<float>& release, float sign) {
  for (uint32_t i = 0; i < releaseFrames_; ++i) {
    float* to = release_.data() + 2 * size_t{(releaseHead_ + i) % releaseFrames_};
    to[0] += sign * release[2 * i];
    to[1] += sign * release[2 * i + 1];
  }
}

void SoundMixer::UpdateGains(SoundVoice& voice) const {
  const float gain = HundredthsDbToGain(voice.volume);
  if (voice.is3D) {
    const SoundPlacement placement = PlaceSound3D(voice.placement, listener_, voice.muteAtMaxDistance);
    voice.leftGain = gain * placement.left;
    voice.rightGain = gain * placement.right;
    return;
  }
  // A pan takes its hundredths of a decibel off the other side; the near side stays full.
  voice.leftGain = voice.pan > 0 ? gain * HundredthsDbToGain(-voice.pan) : gain;
  voice.rightGain = voice.pan < 0 ? gain * HundredthsDbToGain(voice.pan) : gain;
}

void SoundMixer::UpdateStep(SoundVoice& voice) const {
  const uint32_t frequency = voice.frequency != 0 ? voice.frequency : voice.samples->format.samplesPerSecond;
  voice.step = std::max<uint64_t>((uint64_t{frequency} << 32) / outputRate_, 1);
}

}  // namespace Lumo
