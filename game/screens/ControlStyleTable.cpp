/*
 * Turns the sections of a style file into records held by name. Load takes the sections one by
 * one: KindOfType maps the "Type" text to a kind, ReadStyle creates the record type belonging to
 * that kind, and the kind's reader copies the keys into it. The readers are static and need no
 * table, so a lone section can be read the same way. Problems go to the sink passed down through
 * the calls, which Load ties to problems_. Find hands out pointers to records the table still
 * owns.
 */
#include "game/screens/ControlStyleTable.h"

#include "game/screens/ProblemSink.h"
#include "game/screens/SectionReaders.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

// Without a default given, 0 is used; of the readers here only the one for "Align" asks for
// another, 1.
int ReadInt(const IniSection& section, std::string_view key, const ProblemSink* sink, int defaultValue = 0) {
  return SectionInt(section, key, defaultValue, sink);
}

// Only exactly 1 turns a switch on.
bool ReadSwitch(const IniSection& section, std::string_view key, const ProblemSink* sink) {
  // So 2 or -1 reads as off, and the default of 0 does too.
  return ReadInt(section, key, sink) == 1;
}

}  // namespace

void ControlStyleTable_t::Load(const std::string& path) {
  // Just the notes are cleared. Styles from an earlier load stay unless this file brings a usable
  // section of the same name.
  problems_.clear();
  IniFile_t file;
  file.Load(path, true);
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    // A new sink for each section, so that a note can be tied to the file and section it belongs
    // to.
    const ProblemSink sink(problems_, path, section->first);
    const std::string type = SectionString(section->second, "Type");
    const std::optional<StyleKind> kind = KindOfType(type);
    if (!kind) {
      sink.NoteSection(type.empty() ? "no \"Type\": skipped" : "unknown \"Type\" \"" + type + "\": skipped");
      continue;
    }
    // Replacing an entry destroys the old record, so a pointer that Find gave out for that name
    // must not be used after a second load.
    styles_[section->first] = ReadStyle(*kind, section->second, &sink);
  }
}

const ControlStyle_t* ControlStyleTable_t::Find(const std::string& name) const {
  const auto found = styles_.find(name);
  return found != styles_.end() ? found->second.get() : nullptr;
}

std::optional<StyleKind> ControlStyleTable_t::KindOfType(std::string_view type) {
  // The comparison is exact, letter case included: "button" names no kind.
  if (type == "Button" || type == "DialogButton") return StyleKind::kButton;
  if (type == "RadioButton") return StyleKind::kRadioButton;
  if (type == "CheckBox") return StyleKind::kCheckBox;
  if (type == "Slider") return StyleKind::kSlider;
  if (type == "Link" || type == "NumberLabel") return StyleKind::kLabel;
  if (type == "ListBox") return StyleKind::kList;
  if (type == "Edit") return StyleKind::kEdit;
  return std::nullopt;
}

// The kind also tells which record type lies behind the returned base pointer: ImagePairStyle_t
// for check boxes and sliders, LabelStyle_t, ListStyle_t and EditStyle_t for their own kinds, and
// the plain base for buttons and radio buttons. A downcast chosen by kind relies on this pairing,
// so a new kind needs a case here as well as in KindOfType.
std::unique_ptr<ControlStyle_t> ControlStyleTable_t::ReadStyle(StyleKind kind, const IniSection& section,
                                                               const ProblemSink* sink) {
  switch (kind) {
    case StyleKind::kButton: {
      auto style = std::make_unique<ControlStyle_t>(kind);
      ReadButtonStyle(*style, section, sink);
      return style;
    }
    case StyleKind::kRadioButton: {
      auto style = std::make_unique<ControlStyle_t>(kind);
      ReadRadioButtonStyle(*style, section, sink);
      return style;
    }
    case StyleKind::kCheckBox: {
      auto style = std::make_unique<ImagePairStyle_t>(kind);
      ReadCheckBoxStyle(*style, section, sink);
      return style;
    }
    case StyleKind::kSlider: {
      auto style = std::make_unique<ImagePairStyle_t>(kind);
      ReadSliderStyle(*style, section, sink);
      return style;
    }
    case StyleKind::kLabel: {
      auto style = std::make_unique<LabelStyle_t>();
      ReadLabelStyle(*style, section, sink);
      return style;
    }
    case StyleKind::kList: {
      auto style = std::make_unique<ListStyle_t>();
      ReadListStyle(*style, section, sink);
      return style;
    }
    // Handled after the switch, so that every path through the function returns a record.
    case StyleKind::kEdit:
      break;
  }
  auto style = std::make_unique<EditStyle_t>();
  ReadEditStyle(*style, section, sink);
  return style;
}

void ControlStyleTable_t::ReadButtonStyle(ControlStyle_t& style, const IniSection& section, const ProblemSink* sink) {
  style.normalRect = ReadRect(section, "NormalRect", sink);
  style.overRect = ReadRect(section, "OverRect", sink);
  style.downRect = ReadRect(section, "DownRect", sink);
  style.disabledRect = ReadRect(section, "DisabledRect", sink);
  style.image = SectionString(section, "Image");
  style.normalImage = SectionString(section, "NormalImage");
  style.overImage = SectionString(section, "OverImage");
  style.downImage = SectionString(section, "DownImage");
  style.disabledImage = SectionString(section, "DisabledImage");
  style.finger = ReadSwitch(section, "DoFinger", sink);
  style.labelColour = ReadInt(section, "COLOR_LABEL", sink);
  style.labelHiliteColour = ReadInt(section, "COLOR_LABEL_HILITE", sink);
  style.font = ReadFontId(section, sink);
}

void ControlStyleTable_t::ReadRadioButtonStyle(ControlStyle_t& style, const IniSection& section,
                                               const ProblemSink* sink) {
  // A radio button takes all the button keys, so a key added to ReadButtonStyle reaches both
  // kinds.
  ReadButtonStyle(style, section, sink);
  style.uncheckedRect = ReadRect(section, "UncheckedRect", sink);
  style.checkedRect = ReadRect(section, "CheckedRect", sink);
}

// Neither font nor label colours are read, so in a new record the font stays ResourceId::kCount
// and the colours 0.
void ControlStyleTable_t::ReadCheckBoxStyle(ImagePairStyle_t& style, const IniSection& section,
                                            const ProblemSink* sink) {
  style.image = SectionString(section, "Image");
  style.firstImage = style.image;
  style.secondImage = style.image;
  style.uncheckedRect = ReadRect(section, "UncheckedRect", sink);
  style.checkedRect = ReadRect(section, "CheckedRect", sink);
  style.finger = ReadSwitch(section, "DoFinger", sink);
}

void ControlStyleTable_t::ReadSliderStyle(ImagePairStyle_t& style, const IniSection& section, const ProblemSink* sink) {
  style.firstImage = SectionString(section, "ImageTrack");
  style.secondImage = SectionString(section, "ImageThumb");
  style.finger = ReadSwitch(section, "DoFinger", sink);
}

void ControlStyleTable_t::ReadLabelStyle(LabelStyle_t& style, const IniSection& section, const ProblemSink* sink) {
  style.font = ReadFontId(section, sink);
  style.colour = ReadInt(section, "Color", sink);
  style.overColour = ReadInt(section, "OverColor", sink);
  // Line counts and offsets in pixels, kept within what a screen can show.
  style.underline = ClampCoordinate(ReadInt(section, "UnderLine", sink), "UnderLine", sink);
  style.underlineOffset = ClampCoordinate(ReadInt(section, "UnderOffset", sink), "UnderOffset", sink);
  style.shadowX = ClampCoordinate(ReadInt(section, "ShadowX", sink), "ShadowX", sink);
  style.shadowY = ClampCoordinate(ReadInt(section, "ShadowY", sink), "ShadowY", sink);
  // A packed colour uses all 32 bits, so it is not held to the coordinate range as the offsets
  // are.
  style.shadowColour = ReadInt(section, "ShadowColor", sink);
  style.finger = ReadSwitch(section, "DoFinger", sink);
  // A label without the key is centred.
  style.align = ReadInt(section, "Align", sink, 1);
  style.wrapped = ReadSwitch(section, "WrappedDraw", sink);
}

void ControlStyleTable_t::ReadListStyle(ListStyle_t& style, const IniSection& section, const ProblemSink* sink) {
  style.font = ReadFontId(section, sink);
  style.textColour = ReadInt(section, "COLOR_TEXT", sink);
  style.hiliteColour = ReadInt(section, "COLOR_HILITE", sink);
  style.backgroundColour = ReadInt(section, "COLOR_BKG", sink);
}

void ControlStyleTable_t::ReadEditStyle(EditStyle_t& style, const IniSection& section, const ProblemSink* sink) {
  style.font = ReadFontId(section, sink);
  style.textColour = ReadInt(section, "COLOR_TEXT", sink);
  style.hiliteColour = ReadInt(section, "COLOR_HILITE", sink);
  style.backgroundColour = ReadInt(section, "COLOR_BKG", sink);
  // The outline is the one key this reader takes beyond those of the list reader.
  style.outlineColour = ReadInt(section, "COLOR_OUTLINE", sink);
}

IntRect ControlStyleTable_t::ReadRect(const IniSection& section, std::string_view key, const ProblemSink* sink) {
  return SectionRect(section, key, sink);
}

int ControlStyleTable_t::ReadFontId(const IniSection& section, const ProblemSink* sink) {
  const std::string name = SectionString(section, "Font");
  // A style may name no font at all, so this case leaves no note.
  if (name.empty()) return ResourceId::kCount;
  // An unknown name gives ResourceId::kCount, the same value that stands for no font.
  const int id = ResourceIdFromName(name);
  if (IsResourceOfKind(id, ResourceKind::kFont)) return id;
  // A null sink is allowed here: the result is the same, just without a note.
  if (sink) {
    sink->Note("Font", id == ResourceId::kCount ? "\"" + name + "\" names no resource"
                                                : "\"" + name + "\" is a resource of another kind than a font");
  }
  return ResourceId::kCount;
}

}  // namespace Lumo
