#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/audio/mixer/MusicSource.h"
#include "engine/audio/mixer/MusicStream.h"
#include "engine/audio/mixer/SoundMixer.h"

namespace Lumo {

struct MusicFeed;

// The music library's stand-in: streams of Ogg Vorbis and WAV files, or of samples in
// memory, played through a sound mixer. One feeder thread keeps every playing stream's
// ring full; it wakes when the mixer's cursor passes a segment of a ring, so a stream is
// fed within a fraction of its ring's length. Tracker modules and MP3 give no stream.
class MusicSystem {
 public:
  // Null without a mixer.
  static std::unique_ptr<MusicSystem> Create(std::shared_ptr<SoundMixer> mixer);
  // Ends the feeder. Streams may outlive the system; they are no longer fed.
  ~MusicSystem();
  MusicSystem(const MusicSystem&) = delete;
  MusicSystem& operator=(const MusicSystem&) = delete;

  // A stopped stream at the start of the file or sample; null when there is none to play.
  std::unique_ptr<MusicStream> OpenFile(const std::string& path);
  std::unique_ptr<MusicStream> OpenSample(MusicSample sample);

  // The global stream volume, 0 to 100, applied on top of every stream's own.
  void SetGlobalVolume(int percent);

  // How often the feeder thread has woken so far: besides the decoding, what music playing
  // on a still screen costs the processor.
  uint64_t FeederWakes() const;

 private:
  explicit MusicSystem(std::shared_ptr<SoundMixer> mixer);

  std::unique_ptr<MusicStream> OpenSource(std::unique_ptr<MusicSource> source);
  void Feed();

  std::shared_ptr<SoundMixer> mixer_;
  std::shared_ptr<MusicFeed> feed_;
  std::thread feeder_;
};

}  // namespace Lumo
