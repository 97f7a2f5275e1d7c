/*
 * Loads sounds into slots and plays copies of them on a limited set of channels. A load tries its
 * sources in turn, builds and fills a buffer without holding the lock, and takes the lock only to
 * put the finished buffer into its slot. Playing duplicates a slot's buffer into a free channel,
 * so freeing or replacing the slot leaves the running copies in place. Channels are reclaimed when
 * a new instance is wanted, not at the moment a sound ends.
 */
#include "engine/audio/DSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundCache.h"
#include "engine/audio/SunAudioReader.h"
#include "engine/audio/WaveSoundReader.h"
#include "engine/base/PathText.h"
#include "platform/FileSystem.h"
#include "engine/audio/mixer/MusicSource.h"

namespace Lumo {

namespace {

constexpr uint32_t kSweepIntervalMs = 1000;

}  // namespace

DSoundManager::DSoundManager(std::shared_ptr<Lumo::SoundMixer> mixer, bool useFmod, Clock& clock)
    : mixer_(std::move(mixer)), useFmod_(useFmod), clock_(clock) {
  baseVolumes_.fill(1.0);
  // Adding 0.5 rounds to the nearest step: a gain of 0.5 becomes 32768.
  if (mixer_) systemVolume_ = static_cast<uint32_t>(mixer_->MasterGain() * kFullSystemVolume + 0.5f);
}

// The instances' buffers go before the slots' (both only share samples).
DSoundManager::~DSoundManager() = default;

int DSoundManager::OpenSoundFile(const std::string& fileName) {
  int freeId = -1;
  {
    // The lock must be released before OpenSoundAt, which takes the same non-recursive mutex.
    std::lock_guard guard(mutex_);
    for (int id = 0; id < kSlotCount; ++id) {
      if (fileNames_[id] == fileName) return id;
    }
    // Free slots are taken from the top, 255 first, while FirstFreeSoundId looks from 0 upwards.
    // Without a device no slot is ever filled, so the answer is 255 each time.
    for (int id = kSlotCount - 1; id >= 0 && freeId < 0; --id) {
      if (!buffers_[id]) freeId = id;
    }
  }
  if (freeId < 0) return -1;
  return OpenSoundAt(freeId, fileName) ? freeId : -1;
}

bool DSoundManager::OpenSoundAt(int id, const std::string& fileName) {
  if (id < 0 || id >= kSlotCount) return false;
  {
    std::lock_guard guard(mutex_);
    FreeSlot(id);
    if (!mixer_) return true;  // nothing to load without a device
    // The name is stored before the load, so that OpenSoundFile called with it meanwhile answers
    // this id instead of loading the file a second time.
    fileNames_[id] = fileName;
  }
  const std::string cachePath = SoundCachePath(fileName);
  if (!cachePath.empty()) {
    if (LoadWaveFile(id, cachePath)) return true;
    // The cache had no usable file, so its folder is made ready for the WriteCachedWave calls
    // below.
    Platform::MakeDirectories(DirectoryPart(cachePath, false));
  }
  if (LoadWaveFile(id, fileName + ".wav")) return true;
  if (useFmod_) {
    for (const char* extension : {".mp3", ".ogg"}) {
      if (DecodeWithFmod(id, fileName + extension)) {
        WriteCachedWave(id, cachePath, fileName + extension);
        return true;
      }
    }
  }
  if (LoadAuFile(id, fileName + ".au")) {
    WriteCachedWave(id, cachePath, fileName + ".au");
    return true;
  }
  // A name whose load failed is forgotten, so that opening it by name tries again.
  std::lock_guard guard(mutex_);
  // The slot was emptied at the start, so a buffer found here came from another load in the
  // meantime, and its name must stay.
  if (!buffers_[id]) fileNames_[id].clear();
  return false;
}

bool DSoundManager::LoadWaveFile(int id, const std::string& path) {
  const auto sound = ReadWaveSound(path);
  return sound && InstallSound(id, *sound);
}

bool DSoundManager::LoadAuFile(int id, const std::string& path) {
  const auto sound = ReadSunAudio(path);
  return sound && InstallSound(id, *sound);
}

// The music decoder stands in for FMOD's: it decodes Ogg Vorbis, and gives nothing for MP3.
bool DSoundManager::DecodeWithFmod(int id, const std::string& path) {
  if (!useFmod_) return false;
  const auto sample = Lumo::DecodeMusicFile(path);
  return sample && InstallSound(id, {sample->format, *sample->bytes});
}

// Needs a mixer; OpenSoundAt returns before any load without one. The buffer is filled before it
// enters the slot, so the playing thread never meets a half-written sound.
bool DSoundManager::InstallSound(int id, const PcmSound& sound) {
  auto buffer =
      mixer_->CreateBuffer({sound.format, static_cast<uint32_t>(std::min<size_t>(sound.bytes.size(), UINT32_MAX))});
  if (!buffer) return false;
  Lumo::SoundBufferLock region = buffer->Lock(0, buffer->Size());
  if (!region) return false;
  // The count comes from the locked region and not from the sound, whose size was capped at
  // UINT32_MAX for the buffer.
  std::copy_n(sound.bytes.begin(), region.Size1(), region.Part1());
  if (!buffer->Unlock(region)) return false;
  std::lock_guard guard(mutex_);
  buffers_[id] = std::move(buffer);
  return true;
}

bool DSoundManager::WriteCachedWave(int id, const std::string& cachePath, const std::string& sourceName) {
  if (cachePath.empty() || id < 0 || id >= kSlotCount) return false;
  PcmSound sound;
  {
    // The samples are copied under the lock, since the slot could be freed meanwhile; the slower
    // file writing follows after it is released.
    std::lock_guard guard(mutex_);
    Lumo::SoundBuffer* buffer = buffers_[id].get();
    if (!buffer) return false;
    Lumo::SoundBufferLock region = buffer->Lock(0, buffer->Size());
    if (!region) return false;
    sound.format = buffer->Format();
    sound.bytes.assign(region.Part1(), region.Part1() + region.Size1());
  }
  return WriteSoundCacheFile(cachePath, sourceName, sound);
}

void DSoundManager::FreeSound(int id) {
  if (id < 0 || id >= kSlotCount) return;
  std::lock_guard guard(mutex_);
  FreeSlot(id);
}

void DSoundManager::FreeSlot(int id) {
  // A slot without a buffer keeps its name, which may belong to a load still under way.
  if (!buffers_[id]) return;
  buffers_[id].reset();
  fileNames_[id].clear();
}

void DSoundManager::FreeAllSounds() {
  std::lock_guard guard(mutex_);
  for (int id = 0; id < kSlotCount; ++id) FreeSlot(id);
}

void DSoundManager::SetOverallVolume(double volume) {
  std::lock_guard guard(mutex_);
  // Must come before the loop, because ApplyVolume reads the master volume back through
  // OverallVolume. It is atomic since an instance's own setters read it without the lock.
  masterVolume_ = volume;
  for (auto& channel : channels_) {
    if (channel) channel->ApplyVolume();
  }
}

bool DSoundManager::SetSoundBaseVolume(unsigned int id, double volume) {
  if (id >= kSlotCount) return false;
  std::lock_guard guard(mutex_);
  // Instances copy this when they are created, so those already playing keep their old base
  // volume.
  baseVolumes_[id] = volume;
  return true;
}

bool DSoundManager::SetSoundBasePan(unsigned int id, int pan) {
  if (id >= kSlotCount) return false;
  std::lock_guard guard(mutex_);
  basePans_[id] = pan;
  return true;
}

// The channel owns the result. Once the instance is released, a later call may delete it, so the
// caller must not use the pointer after that.
SoundInstance* DSoundManager::CreateInstance(unsigned int id) {
  if (id >= kSlotCount) return nullptr;
  std::lock_guard guard(mutex_);
  const int channel = PickFreeChannel();
  if (channel < 0) return nullptr;
  std::unique_ptr<Lumo::SoundBuffer> copy;
  if (mixer_) {
    if (!buffers_[id]) return nullptr;
    // A copy that fails leaves the channel free: the caller plays nothing.
    copy = mixer_->Duplicate(*buffers_[id]);
    if (!copy) return nullptr;
  }
  channels_[channel] = std::make_unique<DSoundInstance>(*this, std::move(copy));
  DSoundInstance& instance = *channels_[channel];
  instance.SetBasePanning(basePans_[id]);
  instance.SetBaseLevel(baseVolumes_[id]);
  return &instance;
}

void DSoundManager::FreeAllInstances() {
  std::lock_guard guard(mutex_);
  for (auto& channel : channels_) channel.reset();
}

double DSoundManager::SystemVolume() {
  std::lock_guard guard(mutex_);
  return static_cast<double>(systemVolume_) / kFullSystemVolume;
}

void DSoundManager::SetSystemVolume(double volume) {
  std::lock_guard guard(mutex_);
  // NaN counts as 0, and the product is cut to a whole step: 0.5 gives 32767. The mixer gets the
  // stepped value, so that it agrees with what SystemVolume reports.
  systemVolume_ = static_cast<uint32_t>(std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0) * kFullSystemVolume);
  if (mixer_) mixer_->SetMasterGain(static_cast<float>(systemVolume_) / kFullSystemVolume);
}

void DSoundManager::HaltAllInstances() {
  std::lock_guard guard(mutex_);
  for (auto& channel : channels_) {
    if (!channel) continue;
    // Halt clears the flag. Without putting it back, a halted one-shot sound would hold its
    // channel until somebody discarded it.
    const bool autoRelease = channel->autoRelease_;
    channel->Halt();
    channel->autoRelease_ = autoRelease;
  }
}

int DSoundManager::FirstFreeSoundId() {
  std::lock_guard guard(mutex_);
  for (int id = 0; id < kSlotCount; ++id) {
    if (!buffers_[id]) return id;
  }
  return -1;
}

int DSoundManager::LoadedSoundCount() {
  std::lock_guard guard(mutex_);
  return static_cast<int>(
      std::count_if(buffers_.begin(), buffers_.end(), [](const auto& buffer) { return buffer != nullptr; }));
}

int DSoundManager::PickFreeChannel() {
  const uint32_t now = clock_.Now();
  // Unsigned subtraction stays right when the clock wraps: from 4294967000 to 800 is 1096 ms,
  // which starts a sweep.
  if (now - lastSweepTime_ > kSweepIntervalMs) {
    ReleaseFinishedInstances();
    lastSweepTime_ = now;
  }
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!channels_[channel]) return channel;
    // IsDiscarded also releases an ended auto-release instance, so a channel that finished since
    // the last sweep can be reused at once.
    if (channels_[channel]->IsDiscarded()) {
      channels_[channel].reset();
      return channel;
    }
  }
  return -1;
}

void DSoundManager::ReleaseFinishedInstances() {
  for (auto& channel : channels_) {
    if (channel && channel->IsDiscarded()) channel.reset();
  }
}

}  // namespace Lumo
