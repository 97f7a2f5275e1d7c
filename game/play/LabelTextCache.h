#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Lumo {

// The text last made for a label and the number it was made from. A label remade every
// update from a number that seldom changes (a counter, the clock's seconds) asks here first:
// formatting and localised look-ups cost far more than comparing the text it shows.
class LabelTextCache {
 public:
  // True when the label still shows the text last made here, and that text was made from
  // this number: making it again would give the same text. Something else that wrote the
  // label in between (the captions alone at a level's start) makes it false.
  bool Shows(const std::wstring& shown, int number) const { return number_ == number && shown == text_; }

  // Keeps the text made from the number, and gives it back for the label.
  const std::wstring& Remember(int number, std::wstring text) {
    number_ = number;
    text_ = std::move(text);
    return text_;
  }

 private:
  std::optional<int> number_;
  std::wstring text_;
};

}  // namespace Lumo
