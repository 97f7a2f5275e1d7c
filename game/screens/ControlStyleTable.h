#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/screens/ControlStyle.h"

class IniSection;

namespace Lumo {

class ProblemSink;

// The named control styles of "ui/interf.txt": one section per style, its "Type" choosing
// the record and the keys read. The UI files name a style with a control's "Description";
// a control without one carries the same keys in its own section, read by the same readers.
//
// Sections without a known "Type" are skipped, and values that cannot be taken fall back to
// their defaults; each such case is noted in the problem texts.
//
// The program has one, which the application fills once at start-up and the screens only
// read after.
class ControlStyleTable_t {
 public:
  // Reads every section of the file in the ini file's order, replacing a style stored under
  // the same name. A missing or empty file adds nothing. The problem texts are this load's.
  void Load(const std::string& path);
  // The style stored under exactly that name (letter case included), or null.
  const ControlStyle_t* Find(const std::string& name) const;
  const std::vector<std::string>& Problems() const { return problems_; }

  // The kind of record a "Type" names; none for any other type.
  static std::optional<StyleKind> KindOfType(std::string_view type);
  // A record of the kind filled from the section by the kind's reader.
  static std::unique_ptr<ControlStyle_t> ReadStyle(StyleKind kind, const IniSection& section, const ProblemSink* sink);

  // The readers; each writes only the fields its keys name.
  static void ReadButtonStyle(ControlStyle_t& style, const IniSection& section, const ProblemSink* sink);
  static void ReadRadioButtonStyle(ControlStyle_t& style, const IniSection& section, const ProblemSink* sink);
  static void ReadCheckBoxStyle(ImagePairStyle_t& style, const IniSection& section, const ProblemSink* sink);
  static void ReadSliderStyle(ImagePairStyle_t& style, const IniSection& section, const ProblemSink* sink);
  static void ReadLabelStyle(LabelStyle_t& style, const IniSection& section, const ProblemSink* sink);
  static void ReadListStyle(ListStyle_t& style, const IniSection& section, const ProblemSink* sink);
  static void ReadEditStyle(EditStyle_t& style, const IniSection& section, const ProblemSink* sink);
  static IntRect ReadRect(const IniSection& section, std::string_view key, const ProblemSink* sink);
  // The font resource id a "Font" value names; ResourceId::kCount for an empty value, for a
  // name of no resource and for a resource that is not a font.
  static int ReadFontId(const IniSection& section, const ProblemSink* sink);

 private:
  std::map<std::string, std::unique_ptr<ControlStyle_t>, std::less<>> styles_;
  std::vector<std::string> problems_;
};

}  // namespace Lumo
