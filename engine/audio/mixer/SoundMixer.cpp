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
};

// Adds `count` output frames of one voice to `out`, starting at `position`, which it
// advances. Every frame read lies below the frame count; whole-frame steps read samples as
// they are, other steps interpolate linearly towards the next frame (the first one again
// when looping, the same one at the end of a single play).
template <int Bits, int Channels, typename Gain>
void MixFrames(const MixRun& run, Gain gain, uint64_t& position, float* out, uint32_t count) {
  constexpr uint32_t kBlock = Channels * Bits / 8;
  uint64_t pos = position;
  if ((run.step & 0xFFFFFFFFu) == 0 && (pos & 0xFFFFFFFFu) == 0) {
    const auto stride = static_cast<uint32_t>(run.step >> 32);
    auto index = static_cast<uint32_t>(pos >> 32);
    for (uint32_t i = 0; i < count; ++i, index += stride) {
      const uint8_t* frame = run.data + size_t{index} * kBlock;
      const float left = SampleAt<Bits>(frame, 0);
      const float right = Channels == 2 ? SampleAt<Bits>(frame, 1) : left;
      const StereoGain g = gain.At(i);
      out[2 * i] += left * g.left;
      out[2 * i + 1] += right * g.right;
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
    const StereoGain g = gain.At(i);
    out[2 * i] += left * g.left;
    out[2 * i + 1] += right * g.right;
  }
  position = pos;
}

template <typename Gain>
void MixFramesOfFormat(const SoundFormat& format, const MixRun& run, Gain gain, uint64_t& position, float* out,
                       uint32_t count) {
  const bool stereo = format.channels == 2;
  if (format.bitsPerSample == 8) {
    stereo ? MixFrames<8, 2>(run, gain, position, out, count) : MixFrames<8, 1>(run, gain, position, out, count);
  } else {
    stereo ? MixFrames<16, 2>(run, gain, position, out, count) : MixFrames<16, 1>(run, gain, position, out, count);
  }
}

// Mixes up to `frames` output frames of a voice from `position`, which it advances, at `gain`: a
// looping voice wraps round at its end, one played once ends there, with `position` at or past
// its end. `passed` (first, last) hears of the frames first .. last - 1 that each stretch went
// over.
template <typename Gain, typename Passed>
void MixOn(const SoundVoice& voice, Gain gain, uint64_t& position, float* stereo, uint32_t frames, Passed passed) {
  const uint64_t end = uint64_t{voice.frameCount} << 32;
  const MixRun run{voice.samples->bytes.data(), voice.frameCount, voice.looping, voice.step};
  uint32_t done = 0;
  while (done < frames) {
    const uint64_t start = position;
    const uint64_t reachable = (end - start + voice.step - 1) / voice.step;
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(frames - done, reachable));
    MixFramesOfFormat(voice.samples->format, run, gain, position, stereo + 2 * size_t{done}, count);
    gain.Skip(count);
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
      fade_(releaseFrames_),
      release_(2 * size_t{releaseFrames_}, 0.0f),
      releaseScratch_(2 * size_t{releaseFrames_}, 0.0f) {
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
  const float limited = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
  masterGain_.MoveTo({limited, limited}, fade_);
}

float SoundMixer::MasterGain() const {
  std::lock_guard guard(mutex_);
  return masterGain_.to.left;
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
    for (SoundVoice* voice : voices_) {
      if (voice->playing) MixVoice(*voice, stereo, frames, renderSignals_);
    }
    framesMixed_ += frames;
    ApplyMasterGain(stereo, frames);
  }
  // Waiting threads wake only after the lock is free for what they will do next.
  for (const auto& event : renderSignals_) event->Set();
}

void SoundMixer::ApplyMasterGain(float* stereo, uint32_t frames) {
  const uint32_t glided = masterGain_.FramesGliding(fade_, frames);
  const GlidingGain gliding = masterGain_.Gliding(fade_);
  for (uint32_t i = 0; i < glided; ++i) {
    const StereoGain gain = gliding.At(i);
    stereo[2 * i] = std::clamp(stereo[2 * i] * gain.left, -1.0f, 1.0f);
    stereo[2 * i + 1] = std::clamp(stereo[2 * i + 1] * gain.right, -1.0f, 1.0f);
  }
  masterGain_.Pass(glided);
  const float steady = masterGain_.to.left;
  for (size_t i = 2 * size_t{glided}; i < 2 * size_t{frames}; ++i) {
    stereo[i] = std::clamp(stereo[i] * steady, -1.0f, 1.0f);
  }
}

void SoundMixer::MixVoice(SoundVoice& voice, float* stereo, uint32_t frames,
                          std::vector<std::shared_ptr<SoundEvent>>& signals) {
  const auto passed = [&](uint64_t first, uint64_t last) { NotifyPassed(voice, first, last, signals); };
  const uint64_t end = uint64_t{voice.frameCount} << 32;
  const uint32_t glided = voice.gain.FramesGliding(fade_, frames);
  if (glided > 0) {
    MixOn(voice, voice.gain.Gliding(fade_), voice.position, stereo, glided, passed);
    voice.gain.Pass(glided);
  }
  if (glided < frames && voice.position < end) {
    MixOn(voice, voice.gain.Steady(), voice.position, stereo + 2 * size_t{glided}, frames - glided, passed);
  }
  if (voice.position < end) return;
  voice.playing = false;
  voice.position = 0;
  signals.insert(signals.end(), voice.stopNotifications.begin(), voice.stopNotifications.end());
}

void SoundMixer::Release(SoundVoice& voice) {
  voice.released = true;
  voice.releaseFrame = framesMixed_;
  voice.releasePosition = voice.position;
  const StereoGain heard = voice.gain.Heard(fade_);
  if (heard.IsSilent()) return;
  std::fill(releaseScratch_.begin(), releaseScratch_.end(), 0.0f);
  uint64_t position = voice.position;
  MixOn(voice, SteadyGain{heard}, position, releaseScratch_.data(), releaseFrames_, [](uint64_t, uint64_t) {});
  // Down along the fade curve from the level it was heard at.
  for (uint32_t i = 0; i < releaseFrames_; ++i) {
    const float fade = 1.0f - fade_.Rise(i);
    float* to = release_.data() + 2 * size_t{(releaseHead_ + i) % releaseFrames_};
    to[0] += releaseScratch_[2 * i] * fade;
    to[1] += releaseScratch_[2 * i + 1] * fade;
  }
}

void SoundMixer::BeginPlay(SoundVoice& voice) {
  // Played on from where it stopped while that stop's fade-out still sounds, it rises along the
  // same curve as the fade-out falls: the two together never weigh more than the wave, and
  // right after the stop they add up to the wave as if it had never stopped. Played from
  // anywhere else, or later, it starts at its gain.
  const bool fadeSounds = voice.released && framesMixed_ - voice.releaseFrame < releaseFrames_;
  if (fadeSounds && voice.position == voice.releasePosition) {
    voice.gain.RiseFromSilence();
  } else {
    voice.gain.Arrive();
  }
  voice.released = false;
}

void SoundMixer::UpdateGains(SoundVoice& voice) const {
  const float gain = HundredthsDbToGain(voice.volume);
  StereoGain target;
  if (voice.is3D) {
    const SoundPlacement placement = PlaceSound3D(voice.placement, listener_, voice.muteAtMaxDistance);
    target = {gain * placement.left, gain * placement.right};
  } else {
    // A pan takes its hundredths of a decibel off the other side; the near side stays full.
    target = {voice.pan > 0 ? gain * HundredthsDbToGain(-voice.pan) : gain,
              voice.pan < 0 ? gain * HundredthsDbToGain(voice.pan) : gain};
  }
  voice.gain.MoveTo(target, fade_);
}

void SoundMixer::UpdateStep(SoundVoice& voice) const {
  const uint32_t frequency = voice.frequency != 0 ? voice.frequency : voice.samples->format.samplesPerSecond;
  voice.step = std::max<uint64_t>((uint64_t{frequency} << 32) / outputRate_, 1);
}

}  // namespace Lumo
