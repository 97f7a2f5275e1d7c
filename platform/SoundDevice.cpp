/*
 * Opens the default SDL output and lets its audio thread pull sound from a feed through
 * PullFrames. Each opened device holds one reference on SDL's audio subsystem, given back when it
 * is destroyed or when opening fails.
 */
#include "platform/SoundDevice.h"

#include <SDL.h>

namespace Platform {

namespace {

constexpr int kOutputChannels = 2;
constexpr Uint16 kFramesPerCallback = 1024;  // 23 ms at 44.1 kHz

void PullFrames(void* feed, Uint8* stream, int length) {
  // SDL counts bytes: 8192 bytes / (2 channels * 4 bytes) = 1024 frames.
  static_cast<SoundDeviceFeed*>(feed)->Render(reinterpret_cast<float*>(stream),
                                              static_cast<uint32_t>(length) / (kOutputChannels * sizeof(float)));
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(std::shared_ptr<SoundDeviceFeed> feed) {
  if (!feed || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(feed->OutputRate());
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kFramesPerCallback;
  wanted.callback = PullFrames;
  // SDL keeps only this raw pointer; the shared pointer moved into the device keeps the feed
  // alive.
  wanted.userdata = feed.get();
  // SDL converts to whatever the output takes, so the feed always sees this format.
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused, so pulling starts here.
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<SoundDevice>(new SoundDevice(std::move(feed), id));
}

SoundDevice::SoundDevice(std::shared_ptr<SoundDeviceFeed> feed, uint32_t deviceId)
    : feed_(std::move(feed)), deviceId_(deviceId) {}

SoundDevice::~SoundDevice() {
  // Closing comes first, while feed_ still exists, because the callback uses it until then.
  SDL_CloseAudioDevice(deviceId_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Platform
