/*
 * Keeps a volume and a pan for each of 256 sound slots and lends out silent instances on 32
 * channels. A slot's settings are copied into an instance when it is created, so a later change
 * reaches only instances created after it. A channel comes free once its instance reports itself
 * discarded, which is asked when the next one is wanted.
 */
#include "audio/DSoundManager.h"

#include "platform/Clock.h"

namespace Lumo {

// baseVolumes_ has no initializer of its own, unlike basePans_, so without this fill its entries
// would be indeterminate.
DSoundManager::DSoundManager(bool useFmod) : useFmod_(useFmod) { baseVolumes_.fill(1.0); }

DSoundManager::~DSoundManager() = default;

int DSoundManager::OpenSoundFile(const std::string& fileName) {
  for (int id = 0; id < kSlotCount; ++id) {
    if (fileNames_[id] == fileName) return id;
  }
  // Without a device no slot ever holds a sound, so the highest one is the free one.
  const int id = kSlotCount - 1;
  return OpenSoundAt(id, fileName) ? id : -1;
}

bool DSoundManager::OpenSoundAt(int id, const std::string&) {
  if (id < 0 || id >= kSlotCount) return false;
  FreeSound(id);
  return true;  // nothing to load without a device
}

void DSoundManager::FreeSound(int) {}  // no slot holds a sound

void DSoundManager::FreeAllSounds() {}

void DSoundManager::SetOverallVolume(double volume) {
  // Instances without a buffer have no level to re-apply.
  masterVolume_ = volume;
}

// The id is unsigned, so one comparison covers both ends: a caller's -1 arrives as 4294967295 and
// is refused.
bool DSoundManager::SetSoundBaseVolume(unsigned int id, double volume) {
  if (id >= kSlotCount) return false;
  baseVolumes_[id] = volume;
  return true;
}

bool DSoundManager::SetSoundBasePan(unsigned int id, int pan) {
  if (id >= kSlotCount) return false;
  basePans_[id] = pan;
  return true;
}

// The channel keeps ownership, so the pointer dies when a discarded instance is cleared away or
// FreeAllInstances runs. Null means a bad id or 32 occupied channels.
SoundInstance* DSoundManager::CreateInstance(unsigned int id) {
  if (id >= kSlotCount) return nullptr;
  const int channel = PickFreeChannel();
  if (channel < 0) return nullptr;
  channels_[channel] = std::make_unique<DSoundInstance>();
  DSoundInstance& instance = *channels_[channel];
  instance.SetBasePanning(basePans_[id]);
  instance.SetBaseLevel(baseVolumes_[id]);
  return &instance;
}

void DSoundManager::FreeAllInstances() {
  for (auto& channel : channels_) channel.reset();
}

void DSoundManager::SetSystemVolume(double volume) { systemVolume_ = volume; }

void DSoundManager::HaltAllInstances() {
  for (auto& channel : channels_) {
    if (!channel) continue;
    const bool autoRelease = channel->autoRelease_;
    channel->Halt();
    channel->autoRelease_ = autoRelease;
  }
}

int DSoundManager::FirstFreeSoundId() { return 0; }

int DSoundManager::LoadedSoundCount() { return 0; }

int DSoundManager::PickFreeChannel() {
  const uint32_t now = Platform::TickCount();
  // Unsigned subtraction survives the counter's wrap: from 4294967000 to 500 it gives 796, too
  // little for a sweep.
  if (now - lastSweepTime_ > 1000) {
    ReleaseFinishedInstances();
    lastSweepTime_ = now;
  }
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!channels_[channel]) return channel;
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
