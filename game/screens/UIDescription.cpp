/*
 * Turns the sections of an ini file into widgets, pictures and points for an owner dialog. The
 * constructor walks the sections and ReadSection sends each to the maker for its type; a control
 * gets its look through StyleFor before it is placed and attached. Ownership of controls lies in
 * one list, while the name map holds plain pointers into it for lookups. Whatever cannot be made
 * or applied is noted through a ProblemSink and reading goes on. Afterwards the owner finds
 * controls by section name, paints pictures by level and may write the bounds back to the file.
 */
#include "game/screens/UIDescription.h"

#include "engine/base/FormatText.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "engine/widgets/SliderListener.h"
#include "fx/EffectHost.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/KTRButtonWidget.h"
#include "game/screens/KTRCheckbox.h"
#include "game/screens/KTRDialogButton.h"
#include "game/screens/KTRSlider.h"
#include "game/screens/NumberLabelWidget.h"
#include "game/screens/ProblemSink.h"
#include "game/screens/RadioButton.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SectionReaders.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

// The scrollbar beside a list box is this wide.
constexpr int kListScrollbarWidth = 20;

// A list colour of 0 (or none) selects the default.
RgbaColor ListColour(int packed, const RgbaColor& fallback) {
  return packed == 0 ? fallback : RgbaColor(static_cast<uint32_t>(packed));
}

// The owner's listener of the kind, or null when the owner does not offer it.
template <typename Listener>
Listener* OwnerListener(Dialog* owner, const char* what, const ProblemSink& sink) {
  // A cast across from the dialog to an interface that its concrete class also implements. It sees
  // the object's type at this moment: when a description is built inside the owner's constructor,
  // interfaces added only by a class derived from that owner are not found yet.
  Listener* listener = dynamic_cast<Listener*>(owner);
  if (!listener) sink.NoteSection(std::string("the owner takes no ") + what + " reports: skipped");
  return listener;
}

}  // namespace

UIDescription_t::UIDescription_t(const std::string& path, Dialog* owner, const ScreenServices& services)
    : owner_(owner), services_(services), fileName_(path) {
  // The parsed file lives only as long as this constructor, so whatever is needed later has to be
  // copied out of its sections.
  IniFile_t file;
  file.Load(path, true);
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    const ProblemSink sink(problems_, path, section->first);
    const std::string type = SectionString(section->second, "Type");
    if (!type.empty()) {
      ReadSection(section->first, section->second, type, sink);
    } else if (section->first != "Main") {
      // "Main" is the fly-in dialog's own section, which it reads itself.
      sink.NoteSection("no \"Type\": skipped");
    }
  }
}

UIDescription_t::~UIDescription_t() {
  // Every control is detached before the first is deleted, so no parent is left with a pointer to
  // a deleted child. The parent is asked of the control itself because an owner may have attached
  // it elsewhere, as with a list's scrollbar.
  for (auto control = made_.rbegin(); control != made_.rend(); ++control) {
    if (WidgetContainer* const parent = (*control)->Parent()) parent->DetachChild(control->get());
  }
  made_.clear();
}

void UIDescription_t::ReadSection(const std::string& name, const IniSection& section, const std::string& type,
                                  const ProblemSink& sink) {
  if (type == "Image") {
    AddImage(section, sink);
    return;
  }
  if (type == "Point") {
    points_[name] = IntPoint{SectionInt(section, "X", 0, &sink), SectionInt(section, "Y", 0, &sink)};
    return;
  }
  const int id = SectionInt(section, "ID", -1, &sink);
  std::unique_ptr<Widget> control =
      type == "ListBox" ? MakeListBox(section, id, sink) : MakeControl(type, section, id, sink);
  if (!control) return;
  // Only exactly 1 counts as yes for these switches: "Visible" 2 hides the control. Without the
  // keys a control is shown, enabled and attached.
  control->SetShown(SectionInt(section, "Visible", 1, &sink) == 1);
  control->SetInactive(SectionInt(section, "Disabled", 0, &sink) == 1);
  // MakeListBox has already set a list's bounds, since it needs them to place the scrollbar.
  if (type != "ListBox") control->SetBoundsRect(SectionRect(section, "Position", &sink));
  // With "AddToWidget" 0 the control is still owned and can be found by name; it just has no
  // parent until the owner attaches it.
  if (SectionInt(section, "AddToWidget", 1, &sink) == 1) owner_->AttachChild(control.get());
  // The plain pointer is taken before the move below empties the unique_ptr; the widget itself
  // stays at the same address.
  controls_[name] = control.get();
  made_.push_back(std::move(control));
}

const ControlStyle_t* UIDescription_t::StyleFor(const IniSection& section, StyleKind kind, const ProblemSink& sink) {
  if (!section.HasKey("Description")) {
    // The member keeps the record alive for the caller, but only until the next section with its
    // own style keys replaces it, so the result must be applied at once and not stored.
    sectionStyle_ = ControlStyleTable_t::ReadStyle(kind, section, &sink);
    return sectionStyle_.get();
  }
  const std::string name = SectionString(section, "Description");
  const ControlStyle_t* style = services_.styles.Find(name);
  if (!style) {
    sink.Note("Description", "\"" + name + "\" names no style");
    return nullptr;
  }
  // MakeControl casts the result to the record type of the kind it asked for, so a style of
  // another kind must not get through. The control is still made, only without the style.
  if (style->kind != kind) {
    sink.Note("Description", "\"" + name + "\" is a style of another kind of control: not applied");
    return nullptr;
  }
  return style;
}

std::unique_ptr<Widget> UIDescription_t::MakeControl(const std::string& type, const IniSection& section, int id,
                                                     const ProblemSink& sink) {
  const std::string caption = SectionString(section, "Caption");
  // The caption is a key into the localised strings. It is looked up for every type, but check
  // boxes, sliders and edit fields do not use the result.
  const std::wstring label = caption.empty() ? std::wstring() : services_.strings.Lookup(caption);
  if (type == "DialogButton") {
    auto button = std::make_unique<KTRDialogButton>(nullptr, id, owner_);
    ApplyDialogButtonStyle(StyleFor(section, StyleKind::kButton, sink), *button, services_, &sink);
    button->label = label;
    return button;
  }
  if (type == "Button") {
    auto button = std::make_unique<KTRButtonWidget>(id, owner_);
    ApplyButtonStyle(StyleFor(section, StyleKind::kButton, sink), *button, services_, &sink);
    button->label = label;
    return button;
  }
  if (type == "Link" || type == "NumberLabel") {
    // A number label is a kind of HyperlinkWidget, so both types share the label style and the
    // caption.
    std::unique_ptr<HyperlinkWidget> link = type == "Link" ? std::make_unique<HyperlinkWidget>(id, owner_)
                                                           : std::make_unique<NumberLabelWidget>(id, owner_);
    ApplyLabelStyle(static_cast<const LabelStyle_t*>(StyleFor(section, StyleKind::kLabel, sink)), *link, services_,
                    &sink);
    link->label = label;
    return link;
  }
  if (type == "CheckBox") {
    auto* listener = OwnerListener<CheckboxListener>(owner_, "checkbox", sink);
    // Checked before anything is made, so no control of this type exists without a listener. The
    // radio button, slider, edit field and list box follow the same pattern.
    if (!listener) return nullptr;
    auto checkbox = std::make_unique<KTRCheckbox>(nullptr, nullptr, id, listener);
    ApplyCheckBoxStyle(static_cast<const ImagePairStyle_t*>(StyleFor(section, StyleKind::kCheckBox, sink)), *checkbox,
                       services_, &sink);
    return checkbox;
  }
  if (type == "RadioButton") {
    auto* listener = OwnerListener<CheckboxListener>(owner_, "radio button", sink);
    if (!listener) return nullptr;
    auto radio = std::make_unique<RadioButton>(nullptr, nullptr, id, listener);
    ApplyRadioButtonStyle(StyleFor(section, StyleKind::kRadioButton, sink), *radio, services_, &sink);
    radio->label = label;
    // Set after the style, so the section's own key decides: without "DoFinger" the hand cursor is
    // off whatever the style did.
    radio->handCursor = SectionInt(section, "DoFinger", 0, &sink) == 1;
    return radio;
  }
  if (type == "Slider") {
    auto* listener = OwnerListener<SliderListener>(owner_, "slider", sink);
    if (!listener) return nullptr;
    auto slider = std::make_unique<KTRSlider>(nullptr, nullptr, id, listener);
    ApplySliderStyle(static_cast<const ImagePairStyle_t*>(StyleFor(section, StyleKind::kSlider, sink)), *slider,
                     services_, &sink);
    return slider;
  }
  if (type == "Edit") {
    auto* listener = OwnerListener<EditListener>(owner_, "edit field", sink);
    if (!listener) return nullptr;
    auto edit = std::make_unique<EditWidget>(id, listener);
    ApplyEditStyle(static_cast<const EditStyle_t*>(StyleFor(section, StyleKind::kEdit, sink)), *edit, services_, &sink);
    return edit;
  }
  sink.NoteSection("unknown \"Type\" \"" + type + "\": skipped");
  return nullptr;
}

std::unique_ptr<Widget> UIDescription_t::MakeListBox(const IniSection& section, int id, const ProblemSink& sink) {
  auto* listener = OwnerListener<ListListener>(owner_, "list", sink);
  if (!listener) return nullptr;
  auto list = std::make_unique<ListWidget>(id, ResourceFontFromId(ResourceId::FONT_DEFAULT), listener);
  list->outline = true;
  // The scrollbar belongs to the list (id + 1, as the list's owner expects it) but is not
  // attached: an owner that shows the list attaches it.
  auto scrollbar = std::make_unique<ScrollbarWidget>(static_cast<int>(static_cast<unsigned>(id) + 1u), list.get());
  // The list only points at its scrollbar; the ownership goes to the list of made controls at the
  // end.
  list->scrollbar = scrollbar.get();
  const IntRect bounds = SectionRect(section, "Position", &sink);
  list->SetBounds(bounds.x, bounds.y, bounds.width, bounds.height);
  // The scrollbar stands outside the list's "Position": 10,20,200,100 puts it at x 210, y 20, with
  // the same height of 100.
  scrollbar->SetBoundsWithButtons(bounds.x + bounds.width, bounds.y, kListScrollbarWidth, bounds.height);
  scrollbar->SetHideWhenNoScroll(true);

  const std::string fontName = SectionString(section, "Font");
  const int fontId = ResourceIdFromName(fontName);
  if (fontId != ResourceId::kCount && !IsResourceOfKind(fontId, ResourceKind::kFont)) {
    sink.Note("Font", "\"" + fontName + "\" is a resource of another kind than a font");
  }
  // Three cases: the name of a font resource passes its id and no file name; a name that is no
  // resource passes as a description file; a resource of another kind passes neither and so ends
  // at the default font file.
  const ResolvedFont font = ResolveFont(IsResourceOfKind(fontId, ResourceKind::kFont) ? fontId : ResourceId::kCount,
                                        fontId == ResourceId::kCount ? fontName : std::string(), services_, &sink);
  if (font.Get()) {
    // The list keeps a plain pointer, while the resolved font is a local that goes when this
    // method returns, so a copy is stored with the description. Growth of the vector moves the
    // unique_ptrs, not the fonts, and earlier lists keep valid pointers. Without a resolved font
    // the list stays with the default font given at its making.
    listFonts_.push_back(font.Get()->Clone());
    list->font = listFonts_.back().get();
  }
  list->SetPaletteEntry(ListWidget::kNewLineColour,
                        ListColour(SectionInt(section, "COLOR_TEXT", 0, &sink), RgbaColor(0, 0, 0)));
  list->SetPaletteEntry(ListWidget::kHiliteTextColour,
                        ListColour(SectionInt(section, "COLOR_HILITE", 0, &sink), RgbaColor(0, 0, 0)));
  // The background falls back to white, so a packed 0 here does not give black.
  list->SetPaletteEntry(ListWidget::kBackgroundColour,
                        ListColour(SectionInt(section, "COLOR_BKG", 0, &sink), RgbaColor(255, 255, 255)));
  made_.push_back(std::move(scrollbar));
  return list;
}

void UIDescription_t::AddImage(const IniSection& section, const ProblemSink& sink) {
  UIImageEntry_t entry;
  const std::string name = SectionString(section, "Image");
  LoadControlImage(entry.picture, name, "", services_);
  // Keeping empty pictures out of the list lets PaintImages dereference each entry without a test.
  if (!entry.picture.Get()) {
    sink.Note("Image", "\"" + name + "\" is neither a picture file nor a loaded image resource: skipped");
    return;
  }
  // Only the corner is used; the width and height of "Position" do not scale the picture.
  const IntRect place = SectionRect(section, "Position", &sink);
  entry.x = place.x;
  entry.y = place.y;
  entry.level = SectionInt(section, "Level", 0, &sink);
  images_.push_back(std::move(entry));
}

Widget* UIDescription_t::FindControl(const std::string& name) const {
  const auto found = controls_.find(name);
  return found != controls_.end() ? found->second : nullptr;
}

const IntPoint* UIDescription_t::FindPoint(const std::string& name) const {
  const auto found = points_.find(name);
  // Points into a map node, which does not move, so the owner may keep the pointer as long as the
  // description lives, as TitleScreen does with its slider point.
  return found != points_.end() ? &found->second : nullptr;
}

void UIDescription_t::PaintImages(Graphics& graphics, int level) const {
  const bool subpixel = services_.effects.HardwareRenderingActive();
  for (const UIImageEntry_t& entry : images_) {
    if (entry.level != level) continue;
    if (subpixel) {
      graphics.PaintImageSubpixel(*entry.picture.Get(), static_cast<float>(entry.x), static_cast<float>(entry.y));
    } else {
      graphics.PaintImage(*entry.picture.Get(), entry.x, entry.y);
    }
  }
}

bool UIDescription_t::SavePositions() {
  IniFile_t file;
  file.Load(fileName_, true);
  // An empty result means there is nothing to update; going on would write a file holding only
  // positions. This case returns false without adding a problem, unlike a failed save.
  if (file.SectionCount() == 0) return false;
  // Covers the named controls, hidden and unattached ones included. Pictures, points and the
  // scrollbars of lists are not in this map, so their sections keep their values or, for
  // scrollbars, nothing is written.
  for (const auto& [name, control] : controls_) {
    file.Section(name).SetString("Position",
                                 FormatText("%d,%d,%d,%d", control->x, control->y, control->width, control->height));
  }
  if (file.Save(fileName_)) return true;
  problems_.push_back(fileName_ + ": the positions could not be written");
  return false;
}

}  // namespace Lumo
