#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/mixer/MusicSource.h"
#include "engine/audio/mixer/SoundBuffer.h"

namespace Lumo {

struct MusicFeed;

// What a stream is doing, with the music library's numbers.
enum class MusicActivity : int {
  kStopped = 0,  // never started, stopped, or a stream played once has ended
  kPlaying = 1,
  kPaused = 3,
};

// One music stream of a MusicSystem: its source decoded into a ring buffer of the mixer,
// which plays the ring in a loop while the system's feeder thread writes the next samples
// behind the play cursor. A stream that does not loop stops by itself once its last sample
// has been heard. Volumes are percentages, times the system's global volume. Safe from any
// thread.
class MusicStream {
 public:
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  const SoundFormat& Format() const;

  // Plays on from where the stream stopped or was paused; from the start when asked to
  // restart or when it had played to its end.
  bool Play(bool restart);
  // Both keep the position; a stopped stream reports itself stopped, a paused one paused.
  void Stop();
  void Pause();
  MusicActivity Activity();
  // How long a stream played once is sure to go on playing, in milliseconds: to the end of its
  // samples once the ring holds it, else to the end of what the ring holds; less the mixer's
  // lead over what is heard, so it is never past the moment the stream reports itself ended.
  // Empty while it loops or does not play.
  std::optional<int> MillisecondsSurelyLeft();
  // How much of the stream the ring holds ahead of what the mixer has played, in bytes of its
  // samples: what plays on before the feeder must have written again.
  uint64_t BufferedBytes();

  void SetLooping(bool looping);
  // Moves to a byte offset of the decoded samples; false past the end.
  bool SetPosition(uint64_t bytes);
  // 0 to 100; other values are limited to that.
  void SetVolume(int percent);

 private:
  friend class MusicSystem;

  MusicStream(std::shared_ptr<MusicFeed> feed, std::unique_ptr<MusicSource> source, std::unique_ptr<SoundBuffer> ring,
              std::shared_ptr<SoundEvent> passed);

  // The caller holds the feed's lock from here on.
  // Counts what the mixer played since the last look, and stops a finished stream.
  void Account();
  // The feeder's turn: take the news of passed segments, account, then write over what was
  // played.
  void Refill();
  // Fills the whole ring from the source's position, the cursor back at its start.
  void Prime();
  void FillRing(uint32_t offset, uint32_t bytes);
  void Produce(uint8_t* out, uint32_t bytes);
  void ApplyVolume();
  // The bytes written into the ring and not yet played, up to the end of the samples.
  uint64_t BytesAhead() const;
  const std::shared_ptr<SoundEvent>& PassedEvent() const { return passed_; }
  bool IsPlaying() const { return state_ == MusicActivity::kPlaying; }

  std::shared_ptr<MusicFeed> feed_;
  std::unique_ptr<MusicSource> source_;
  std::unique_ptr<SoundBuffer> ring_;
  std::shared_ptr<SoundEvent> passed_;  // the cursor passed a segment of the ring
  const uint32_t ringBytes_;

  MusicActivity state_ = MusicActivity::kStopped;
  bool looping_ = false;
  bool primed_ = false;
  bool ended_ = false;  // played to the end; the next play starts over
  int volume_ = 100;

  // Stream bytes count from the last Prime: what went into the ring (samples and the
  // silence after them) and what the mixer has played of it.
  uint64_t written_ = 0;
  uint64_t played_ = 0;
  std::optional<uint64_t> dataEnd_;  // where the samples ran out
  uint32_t lastCursor_ = 0;
  uint32_t writeOffset_ = 0;
  uint32_t pending_ = 0;  // played bytes not yet written over
};

}  // namespace Lumo
