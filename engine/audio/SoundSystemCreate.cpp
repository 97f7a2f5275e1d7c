// The sound system's making of sounds and its 3-D parameter hand-over.
#include "engine/audio/SoundDescr.h"
#include "engine/audio/SoundErrors.h"
#include "engine/audio/SoundSystem.h"
#include "engine/audio/StreamingSound.h"
#include "engine/audio/WaveOggFile.h"
#include "engine/audio/WaveWavFile.h"
#include "lib/Errors.h"

namespace Sound {

namespace {

// Closes a storage file that nothing has taken over yet.
struct FileCloser {
  // unique_ptr runs this also while an exception is unwinding, and an err_e that left a noexcept
  // function would end the program, so it is swallowed here.
  void operator()(FileDescr_t* file) const noexcept {
    try {
      file->Close();
    } catch (const err_e&) {
      // A file that was only read loses nothing when its close fails.
    }
  }
};
using OwnedFile = std::unique_ptr<FileDescr_t, FileCloser>;

// The byte count comes from the caller, since a static sound wants room for its whole wave and a
// stream only for its ring. kFlagMuteAfterMaxDistance counts only together with kFlagIs3D; without
// that flag it is dropped.
Lumo::SoundBufferDesc BufferDescFor(const WaveFile_t& wave, uint32_t bytes, uint32_t flags) {
  const WaveFormat& format = wave.Format();
  Lumo::SoundBufferDesc desc;
  desc.format = {format.channels, format.samplesPerSecond, format.bitsPerSample};
  desc.bytes = bytes;
  desc.is3D = (flags & kFlagIs3D) != 0;
  desc.muteAtMaxDistance = desc.is3D && (flags & kFlagMuteAfterMaxDistance) != 0;
  return desc;
}

// The mixer plays integer PCM only; anything else is a buffer it cannot make.
std::unique_ptr<Lumo::SoundBuffer> CreateBufferFor(Lumo::SoundMixer& mixer, const WaveFile_t& wave,
                                                       uint32_t bytes, uint32_t flags) {
  std::unique_ptr<Lumo::SoundBuffer> buffer;
  // A format other than PCM leaves the buffer null, so it ends in the same error as a buffer the
  // mixer refused.
  if (wave.Format().formatTag == kWaveFormatPcm) buffer = mixer.CreateBuffer(BufferDescFor(wave, bytes, flags));
  if (!buffer) throw errSnd_e(kSndErrCreatingBuffer);
  return buffer;
}

void SetNotifications(Lumo::SoundBuffer& buffer, std::vector<Lumo::SoundNotification> notifications) {
  if (!buffer.SetNotifications(std::move(notifications))) throw errSnd_e(kSndErrUnknown);
}

}  // namespace

// Without a device the callback is simply dropped. The sound is fully set up before Append lists
// it, so an error on the way destroys it and leaves the list as it was.
Sound_t* SoundSystem::CreateStaticSound(SoundDescr_t& description, EndCallback endCallback) {
  if (!mixer_) return nullptr;
  std::unique_ptr<Sound_t> sound = CreateStaticBuffer(description);
  sound->SetEndCallback(std::move(endCallback));
  sound->SetVolume(description.volume, false);
  sound->SetGroupAttenuation(description.groupAttenuation, true);
  return Append(std::move(sound));
}

std::unique_ptr<Sound_t> SoundSystem::CreateStaticBuffer(const SoundDescr_t& description) {
  Sound_t::Parts parts;
  // OpenMemory reads this block in place, so the block must outlive the wave; both go into the
  // sound together in Parts.
  parts.data = description.LoadedData();
  if (!parts.data || parts.data->empty()) throw errSnd_e(kSndErrBadParams);
  const auto size = static_cast<uint32_t>(parts.data->size());

  // A decoded description goes to the WAV reader whatever its waveKind: its data is PCM behind a
  // header, which InitFromHeader takes, while a WAV not decoded yet is opened as a whole file.
  // What remains is read as Ogg.
  if (description.waveKind == kWaveWav || description.IsDecoded()) {
    auto wav = std::make_unique<WaveWavFile_t>();
    if (description.IsDecoded()) {
      wav->InitFromHeader(parts.data->data(), size);
    } else {
      wav->OpenMemory(parts.data->data(), size);
    }
    parts.wave = std::move(wav);
  } else {
    parts.wave = std::make_unique<WaveOggFile_t>();
    parts.wave->OpenMemory(parts.data->data(), size);
  }
  // One buffer holds the entire wave, so the wave's length is the buffer's size. A wave that opens
  // but has no data is refused before the mixer is asked for a buffer.
  const uint32_t dataSize = parts.wave->DataSize();
  if (dataSize == 0) throw errSnd_e(kSndErrBadFileData);

  parts.buffer = CreateBufferFor(*mixer_, *parts.wave, dataSize, description.flags);
  parts.group = description.group;
  parts.loop = (description.flags & kFlagIsLoop) != 0;
  parts.deleteWhenStopped = (description.flags & kFlagDelAfterPlay) != 0;
  // A looping sound never ends by itself, so only the others say when they stop.
  if (!parts.loop) {
    // The buffer's notification and the sound share this event. For a looping sound parts.event
    // stays empty.
    parts.event = std::make_shared<Lumo::SoundEvent>();
    SetNotifications(*parts.buffer, {{Lumo::SoundNotification::kNotifyAtStop, parts.event}});
  }
  return std::make_unique<Sound_t>(*this, std::move(parts));
}

Sound_t* SoundSystem::CreateStreamedSound(SoundDescr_t& description, FileDescr_t* file) {
  // The file has an owner at each step: this guard, then the one in CreateStreamBuffer, then the
  // wave. An early return or an error on the way therefore still closes it.
  OwnedFile owned(file);
  if (!file || !mixer_) return nullptr;
  std::unique_ptr<Sound_t> sound = CreateStreamBuffer(description, owned.release());
  // The sound is not listed yet, so FindSound could not reach it by id; the parameters go in by
  // pointer.
  if (description.flags & kFlagIs3D) Apply3DParamsTo(sound.get(), &description.parameters);
  sound->SetVolume(description.volume, false);
  sound->SetGroupAttenuation(description.groupAttenuation, true);
  return Append(std::move(sound));
}

std::unique_ptr<Sound_t> SoundSystem::CreateStreamBuffer(const SoundDescr_t& description, FileDescr_t* file) {
  OwnedFile owned(file);
  Sound_t::Parts parts;
  if (description.waveKind == kWaveWav) {
    parts.wave = std::make_unique<WaveWavFile_t>();
  } else if (description.waveKind == kWaveOgg) {
    parts.wave = std::make_unique<WaveOggFile_t>();
  } else {
    // The guard still holds the file here, so this error closes it.
    throw errSnd_e(kSndErrBadParams);
  }
  // The wave takes the file over, and closes it also when it refuses it.
  parts.wave->Open(owned.release());

  // The ring has a fixed size whatever the wave's length: 8 * 88200 = 705600 bytes. For 16-bit
  // stereo at 44100 samples per second, 176400 bytes a second, that is four seconds in segments of
  // half a second.
  constexpr uint32_t kRingBytes = kStreamSegments * kStreamSegmentBytes;
  parts.buffer = CreateBufferFor(*mixer_, *parts.wave, kRingBytes, description.flags);
  parts.event = std::make_shared<Lumo::SoundEvent>();
  std::vector<Lumo::SoundNotification> segmentEnds;
  // Each position is the last byte of a segment: 88199 for the first and 705599 for the eighth.
  // Without the - 1 the eighth would lie just outside the buffer. All share one event, which
  // cannot tell which segment ended, so the stream keeps its own write offset.
  for (uint32_t k = 1; k <= kStreamSegments; ++k) segmentEnds.push_back({kStreamSegmentBytes * k - 1, parts.event});
  SetNotifications(*parts.buffer, std::move(segmentEnds));
  parts.group = description.group;
  // In a stream this flag makes FillSegment rewind the wave at its end; the ring loops either way.
  parts.loop = (description.flags & kFlagIsLoop) != 0;
  parts.deleteWhenStopped = (description.flags & kFlagDelAfterPlay) != 0;
  return std::make_unique<StreamingSound_t>(*this, std::move(parts), kStreamSegmentBytes);
}

void SoundSystem::Apply3DParams(int id, const Lumo::Sound3DParameters* parameters) {
  // Id 0 is an error, but another id that is not listed is passed over in silence below.
  if (id == 0 || !parameters) throw errSnd_e(kSndErrBadParams);
  // Held across the search and the hand-over, so that the worker cannot delete the sound in
  // between. Apply3DParamsTo takes the same lock again, which a recursive mutex allows.
  std::lock_guard guard(lock_);
  if (Sound_t* sound = FindSound(id)) Apply3DParamsTo(sound, parameters);
}

void SoundSystem::Apply3DParamsTo(Sound_t* sound, const Lumo::Sound3DParameters* parameters) {
  if (!sound || !parameters) throw errSnd_e(kSndErrBadParams);
  std::lock_guard guard(lock_);
  Lumo::SoundBuffer& buffer = sound->Get3DBuffer();
  if (buffer.Set3DParameters(*parameters)) return;
  // The values the mixer takes one by one; each refused one keeps its previous value.
  const Lumo::Sound3DParameters& p = *parameters;
  buffer.SetMaxDistance(p.maxDistance);
  buffer.SetMinDistance(p.minDistance);
  buffer.Set3DMode(p.mode);
  buffer.Set3DPosition(p.position);
  buffer.SetConeAngles(p.insideConeAngle, p.outsideConeAngle);
  buffer.SetConeOrientation(p.coneOrientation);
  buffer.SetConeOutsideVolume(p.coneOutsideVolume);
  buffer.Set3DVelocity(p.velocity);
}

}  // namespace Sound
