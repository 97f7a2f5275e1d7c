/*
 * Formats each note as one line and appends it to the caller's vector, which must outlive the
 * sink.
 */
#include "game/screens/ProblemSink.h"

namespace Lumo {

void ProblemSink::Note(std::string_view key, std::string_view what) const {
  problems_.push_back(file_ + " [" + section_ + "] " + std::string(key) + ": " + std::string(what));
}

void ProblemSink::NoteSection(std::string_view what) const {
  problems_.push_back(file_ + " [" + section_ + "]: " + std::string(what));
}

}  // namespace Lumo
