#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "game/screens/ControlImage.h"
#include "game/screens/ControlStyle.h"
#include "game/screens/ResolvedFont.h"

class IniSection;

namespace Lumo {

class ControlStyleTable_t;
class Dialog;
class EditWidget;
class Graphics;
class HyperlinkWidget;
class KTRButtonWidget;
class KTRCheckbox;
class KTRDialogButton;
class KTRSlider;
class ProblemSink;
class RadioButton;
class Widget;
struct ScreenServices;

// One background picture of a UI file, painted by its owner at a paint level (the screens
// paint level 0 under their animations and level 1 over them).
struct UIImageEntry_t {
  // Owns the picture when it was decoded from a file for this entry.
  ControlImage picture;
  // The top-left corner in the owner's coordinates.
  int x = 0;
  int y = 0;
  int level = 0;
};

// The controls, pictures and named points of one UI file, made for an owner dialog. Each
// section describes one control, picture or point named by the section; sections go in the
// ini file's order (case-insensitive name order), so later names lie on top. Controls report
// to the owner's listener interfaces with their "ID" and take their look from a style of the
// style table ("Description") or from the style keys of their own section.
//
// The description owns every control it made, attached or not, and deletes each once when
// it goes; owners never delete them, nor does it delete what the owner added itself.
//
// Bad data never stops the reading: a section that cannot be made is skipped and a value
// that cannot be taken keeps its default; each such case becomes a problem text.
class UIDescription_t {
 public:
  // A missing file, or one without sections, gives an empty description. The owner must
  // outlive the description. The services give the captions, the styles, the pictures and
  // the fonts.
  UIDescription_t(const std::string& path, Dialog* owner, const ScreenServices& services);
  ~UIDescription_t();
  UIDescription_t(const UIDescription_t&) = delete;
  UIDescription_t& operator=(const UIDescription_t&) = delete;

  // The control made for that section name (letter case included), or null.
  Widget* FindControl(const std::string& name) const;
  // The (x, y) of that "Point" section, or null.
  const IntPoint* FindPoint(const std::string& name) const;
  // The pictures of that level in section order, at their integer corners, or at the same
  // corners in sub-pixel form while the display draws in 3-D.
  void PaintImages(Graphics& graphics, int level) const;
  // Writes every control's current bounds into the "Position" key of its section, keeping
  // the file's comments and other keys, atomically. False when the file can no longer be
  // read or could not be written (then it is left as it was).
  bool SavePositions();

  const std::string& FileName() const { return fileName_; }
  const std::vector<UIImageEntry_t>& Images() const { return images_; }
  const std::vector<std::string>& Problems() const { return problems_; }
  // A problem found by the owner in a section of its own (a fly-in dialog's "Main").
  void AddProblem(std::string problem) { problems_.push_back(std::move(problem)); }

  // A font id below ResourceId::kCount gives that shared resource font (null when it is not
  // loaded); otherwise a non-empty name gives a new image font from that description file;
  // otherwise a new image font from "fonts/Tahoma14". A named file that does not exist is
  // noted and falls back to "fonts/Tahoma14".
  static ResolvedFont ResolveFont(int fontId, const std::string& fontName, const ScreenServices& services,
                                  const ProblemSink* sink);

  // The style applications: each copies a record onto a control of its kind and does
  // nothing for a null record. Pictures that resolve to nothing are noted. The services
  // find and decode the pictures and fonts.
  static void ApplyButtonStyle(const ControlStyle_t* style, KTRButtonWidget& button, const ScreenServices& services,
                               const ProblemSink* sink);
  // "Image" makes the nine-patch face and leaves the four state images empty; without it
  // the over, down and disabled images come from their names.
  static void ApplyDialogButtonStyle(const ControlStyle_t* style, KTRDialogButton& button,
                                     const ScreenServices& services, const ProblemSink* sink);
  // One picture ("IMAGE_CHECKBOX" when the style names none) for both states, cut by the
  // style's rectangles or, without a checked rectangle, into its left and right halves.
  static void ApplyCheckBoxStyle(const ImagePairStyle_t* style, KTRCheckbox& checkbox, const ScreenServices& services,
                                 const ProblemSink* sink);
  static void ApplyRadioButtonStyle(const ControlStyle_t* style, RadioButton& button, const ScreenServices& services,
                                    const ProblemSink* sink);
  static void ApplySliderStyle(const ImagePairStyle_t* style, KTRSlider& slider, const ScreenServices& services,
                               const ProblemSink* sink);
  // A label without the hand cursor gets the id -1, so it never acts as a button.
  static void ApplyLabelStyle(const LabelStyle_t* style, HyperlinkWidget& label, const ScreenServices& services,
                              const ProblemSink* sink);
  static void ApplyEditStyle(const EditStyle_t* style, EditWidget& edit, const ScreenServices& services,
                             const ProblemSink* sink);

 private:
  void ReadSection(const std::string& name, const IniSection& section, const std::string& type,
                   const ProblemSink& sink);
  // Makes the control of the type, styled and labelled; null for a type that is no
  // control or a listener the owner lacks.
  std::unique_ptr<Widget> MakeControl(const std::string& type, const IniSection& section, int id,
                                      const ProblemSink& sink);
  std::unique_ptr<Widget> MakeListBox(const IniSection& section, int id, const ProblemSink& sink);
  void AddImage(const IniSection& section, const ProblemSink& sink);
  // The style the section names, or one read from the section itself, when it is of the
  // kind; null otherwise.
  const ControlStyle_t* StyleFor(const IniSection& section, StyleKind kind, const ProblemSink& sink);

  Dialog* owner_;
  const ScreenServices& services_;
  std::vector<UIImageEntry_t> images_;
  std::map<std::string, IntPoint> points_;
  std::map<std::string, Widget*> controls_;
  std::string fileName_;
  std::vector<std::string> problems_;
  // The copies of the fonts the list boxes draw with (a list does not own its font); they
  // go after the controls.
  std::vector<std::unique_ptr<Font>> listFonts_;
  // Every control made, attached or not, in the order made.
  std::vector<std::unique_ptr<Widget>> made_;
  // The record read from the section being made, for a control without "Description".
  std::unique_ptr<ControlStyle_t> sectionStyle_;
};

}  // namespace Lumo
