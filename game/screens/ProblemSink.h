#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumo {

// Collects what bad data the readers met, each as one line naming the file, the section
// and the key: "ui/main.txt [Play] Position: ...". The player sees nothing of it; the game
// logs the lines and the data checks expect none for the shipped files.
class ProblemSink {
 public:
  ProblemSink(std::vector<std::string>& problems, std::string file, std::string section)
      : problems_(problems), file_(std::move(file)), section_(std::move(section)) {}

  void Note(std::string_view key, std::string_view what) const;
  // A note about the section as a whole.
  void NoteSection(std::string_view what) const;

 private:
  std::vector<std::string>& problems_;
  std::string file_;
  std::string section_;
};

}  // namespace Lumo
