#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ManualClock.h"
#include "engine/audio/MusicInterface.h"
#include "engine/audio/SongRecord.h"

// A music player on a manual clock: a song played once lasts a set time from its start, and
// fades as the engine's player fades it (SongRecord). What it is asked, and every change of the
// level a listener hears (a whole percent), is written down with the clock's time.
class TimedMusic : public Lumo::MusicInterface {
 public:
  struct Call {
    std::string what;
    std::uint32_t atMs;
  };

  TimedMusic(ManualClock& clock, std::uint32_t songMs) : clock_(clock), songMs_(songMs) {}

  bool OpenSong(int id, const std::string& fileName) override {
    Note("open " + fileName);
    songs_[id] = {};
    return true;
  }
  void CloseSong(int id) override {
    Note("close");
    songs_.erase(id);
    starts_.erase(id);
  }
  void FadeSongIn(int id, int /*offset*/, double step, bool noLoop) override {
    Note("fade in");
    const auto song = songs_.find(id);
    if (song == songs_.end()) return;
    song->second.step = step;
    song->second.stopWhenFaded = noLoop;
    starts_[id] = clock_.now;
  }
  void FadeSongOut(int id, bool stopWhenFaded, double step) override {
    Note("fade out");
    const auto song = songs_.find(id);
    if (song == songs_.end()) return;
    if (song->second.volume != 0) song->second.step = -step;
    song->second.stopWhenFaded = stopWhenFaded;
  }
  bool IsSongPlaying(int id) override {
    const auto start = starts_.find(id);
    return start != starts_.end() && clock_.now - start->second < songMs_;
  }
  void TickFades() override {
    for (auto& [id, song] : songs_) {
      if (song.step == 0) continue;
      const int heard = Lumo::TruncatedPercent(song.volume);
      if (Lumo::StepFade(song)) {
        Note("stopped by its fade");
        starts_.erase(id);
      }
      if (Lumo::TruncatedPercent(song.volume) != heard)
        Note("level " + std::to_string(Lumo::TruncatedPercent(song.volume)));
    }
  }
  int UnheardFadeTicks() override { return Lumo::UnheardFadeTicks(songs_, 1.0); }
  int MillisecondsBeforeASongMayEnd() override {
    int milliseconds = kForever;
    for (const auto& [id, start] : starts_) {
      const auto elapsed = static_cast<int>(clock_.now - start);
      milliseconds = std::min(milliseconds, std::max(0, static_cast<int>(songMs_) - elapsed));
    }
    return milliseconds;
  }

  std::vector<Call> calls;

 private:
  void Note(const std::string& what) { calls.push_back({what, clock_.now}); }

  ManualClock& clock_;
  const std::uint32_t songMs_;
  std::map<int, Lumo::SongRecord> songs_;
  std::map<int, std::uint32_t> starts_;
};

// The same calls in two runs, each within that many milliseconds of its time in the first. By
// time, calls closer than that may come in another order, so the calls of each kind are matched
// in their order.
inline void ExpectCallsKeepTheirTime(const std::vector<TimedMusic::Call>& first,
                                     const std::vector<TimedMusic::Call>& second, std::uint32_t toleranceMs) {
  std::map<std::string, std::vector<std::uint32_t>> firstTimes;
  std::map<std::string, std::vector<std::uint32_t>> secondTimes;
  for (const TimedMusic::Call& call : first) firstTimes[call.what].push_back(call.atMs);
  for (const TimedMusic::Call& call : second) secondTimes[call.what].push_back(call.atMs);
  for (const auto& [what, times] : secondTimes)
    EXPECT_TRUE(firstTimes.count(what)) << what << " came only in the second";
  for (const auto& [what, times] : firstTimes) {
    const std::vector<std::uint32_t>& other = secondTimes[what];
    EXPECT_EQ(other.size(), times.size()) << what;
    int off = 0;
    for (size_t i = 0; i < std::min(times.size(), other.size()); ++i) {
      // The first few are told, the rest counted.
      if (std::max(times[i], other[i]) - std::min(times[i], other[i]) > toleranceMs && ++off <= 3) {
        ADD_FAILURE() << what << " #" << i << ": at " << times[i] << " ms, then at " << other[i] << " ms";
      }
    }
    EXPECT_EQ(off, 0) << what << ": calls more than " << toleranceMs << " ms from their time";
  }
}
