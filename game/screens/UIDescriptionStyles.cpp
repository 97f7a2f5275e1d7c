/*
 * Copies style records onto the widgets they describe. Each Apply method takes one style and one
 * control, does nothing when the style is null, and otherwise sets rectangles, colours and cursor
 * directly. Pictures go through LoadPicture, which fills a slot kept in the widget and answers the
 * image pointer stored beside it, so a slot and its pointer have to change together. Fonts go
 * through ResolveFont, whose result owns any font made for the call. A picture or font name that
 * fails is noted in the sink, when there is one, and the rest of the style is still applied.
 */
#include "engine/resources/ImageFont.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/KTRButtonWidget.h"
#include "game/screens/KTRCheckbox.h"
#include "game/screens/KTRDialogButton.h"
#include "game/screens/KTRSlider.h"
#include "game/screens/ProblemSink.h"
#include "game/screens/RadioButton.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UiHost.h"

namespace Lumo {
namespace {

// The UI files' font when a style or a list names none.
constexpr const char* kFallbackFont = "fonts/Tahoma14";

// The cast keeps the bit pattern, so a negative colour is legal: -1 becomes 0xFFFFFFFF.
RgbaColor Packed(int colour) { return RgbaColor(static_cast<uint32_t>(colour)); }

// The slot filled from the name (or the fallback); a picture that resolves to nothing is
// noted under the key, and the slot's image is answered.
Image* LoadPicture(ControlImage& slot, const std::string& name, const std::string& fallback, std::string_view key,
                   const ScreenServices& services, const ProblemSink* sink) {
  LoadControlImage(slot, name, fallback, services);
  // Two empty names mean that no picture is wanted, which is not worth a note. With an empty name
  // and the fallback "IMAGE_CHECKBOX", a failure is noted and quotes the fallback.
  if (!slot.Get() && sink && !(name.empty() && fallback.empty())) {
    sink->Note(key,
               "\"" + (name.empty() ? fallback : name) + "\" is neither a picture file nor a loaded image resource");
  }
  return slot.Get();
}

// No font name is passed on, so an id outside the resource range leads to the fallback font. When
// nothing resolves, the control keeps the font it has.
void ApplyFont(const ControlStyle_t& style, ButtonWidget& control, const ScreenServices& services,
               const ProblemSink* sink) {
  const ResolvedFont font = UIDescription_t::ResolveFont(style.font, "", services, sink);
  if (font.Get()) control.UseFont(*font.Get());
}

void ApplyStateRects(const ControlStyle_t& style, ButtonWidget& button) {
  button.normalRect = style.normalRect;
  button.overRect = style.overRect;
  button.downRect = style.downRect;
  button.disabledRect = style.disabledRect;
}

void ApplyLabelColours(const ControlStyle_t& style, Widget& control) {
  control.SetPaletteEntry(0, Packed(style.labelColour));
  control.SetPaletteEntry(1, Packed(style.labelHiliteColour));
}

}  // namespace

// An id from 0 to kCount - 1 takes precedence over the name and gives a shared resource font; any
// other id, such as -1, makes a new font that the result owns. The result can be empty, so callers
// have to test Get().
ResolvedFont UIDescription_t::ResolveFont(int fontId, const std::string& fontName, const ScreenServices& services,
                                          const ProblemSink* sink) {
  ResolvedFont font;
  if (fontId >= 0 && fontId < ResourceId::kCount) {
    font.shared = ResourceFontFromId(fontId);
    if (!font.shared && sink) sink->Note("Font", "\"" + ResourceNameFromId(fontId) + "\" is not loaded");
    // A valid id ends the search even when its font is not loaded: neither the name nor the
    // fallback font is tried then.
    return font;
  }
  std::string path = fontName.empty() ? kFallbackFont : fontName;
  // An empty name takes the fallback silently; only a name that was given and has no file is noted
  // before the fallback replaces it.
  if (!fontName.empty() && !services.ui.CheckFileExists(fontName)) {
    if (sink) sink->Note("Font", "\"" + fontName + "\" is neither a font resource nor a font description file");
    path = kFallbackFont;
  }
  // Without a font host nothing can be made, and the result stays empty.
  if (FontHost* const host = services.ui.ApplicationFontHost()) font.made = std::make_unique<ImageFont>(host, path);
  return font;
}

// Each of the four states has its own picture and slot and no fallback, so a state the style
// leaves unnamed produces no note.
void UIDescription_t::ApplyButtonStyle(const ControlStyle_t* style, KTRButtonWidget& button,
                                       const ScreenServices& services, const ProblemSink* sink) {
  if (!style) return;
  ApplyStateRects(*style, button);
  button.normalImage = LoadPicture(button.normalPicture, style->image, "", "Image", services, sink);
  button.overImage = LoadPicture(button.overPicture, style->overImage, "", "OverImage", services, sink);
  button.downImage = LoadPicture(button.downPicture, style->downImage, "", "DownImage", services, sink);
  button.disabledImage = LoadPicture(button.disabledPicture, style->disabledImage, "", "DisabledImage", services, sink);
  button.handCursor = style->finger;
  ApplyLabelColours(*style, button);
  ApplyFont(*style, button, services, sink);
}

// The style comes in two forms. With a main image the button gets that one component picture and
// its four state images stay null; without one, the over, down and disabled pictures are loaded
// separately. The normal image is null in both forms.
void UIDescription_t::ApplyDialogButtonStyle(const ControlStyle_t* style, KTRDialogButton& button,
                                             const ScreenServices& services, const ProblemSink* sink) {
  if (!style) return;
  ApplyStateRects(*style, button);
  // The pointers are reset before the slots are cleared, so none is left pointing at a picture its
  // slot has dropped.
  button.normalImage = nullptr;
  button.overImage = nullptr;
  button.downImage = nullptr;
  button.disabledImage = nullptr;
  button.overPicture.Clear();
  button.downPicture.Clear();
  button.disabledPicture.Clear();
  if (!style->image.empty()) {
    button.componentImage = LoadPicture(button.componentPicture, style->image, "", "Image", services, sink);
  } else {
    button.overImage = LoadPicture(button.overPicture, style->overImage, "", "OverImage", services, sink);
    button.downImage = LoadPicture(button.downPicture, style->downImage, "", "DownImage", services, sink);
    button.disabledImage =
        LoadPicture(button.disabledPicture, style->disabledImage, "", "DisabledImage", services, sink);
  }
  button.handCursor = style->finger;
  ApplyLabelColours(*style, button);
  ApplyFont(*style, button, services, sink);
}

// One picture holds both states, so both image pointers are the same and only the rectangles tell
// checked from unchecked.
void UIDescription_t::ApplyCheckBoxStyle(const ImagePairStyle_t* style, KTRCheckbox& checkbox,
                                         const ScreenServices& services, const ProblemSink* sink) {
  if (!style) return;
  Image* const picture = LoadPicture(checkbox.picture, style->firstImage, "IMAGE_CHECKBOX", "Image", services, sink);
  checkbox.uncheckedImage = picture;
  checkbox.checkedImage = picture;
  // A checked rectangle of width 0 counts as not given; the style's unchecked rectangle is then
  // ignored too, and both are derived from the picture.
  if (style->checkedRect.width != 0) {
    checkbox.checkedRect = style->checkedRect;
    checkbox.uncheckedRect = style->uncheckedRect;
  } else {
    // The left half is the unchecked state and the right half the checked one. A picture 41 wide
    // and 20 high gives (0, 0, 20, 20) and (20, 0, 20, 20), the odd column being left out. Without
    // a picture both rectangles are empty.
    const int pictureWidth = picture ? picture->PixelWidth() : 0;
    const int pictureHeight = picture ? picture->PixelHeight() : 0;
    checkbox.uncheckedRect = IntRect(0, 0, pictureWidth / 2, pictureHeight);
    checkbox.checkedRect = IntRect(pictureWidth / 2, 0, pictureWidth / 2, pictureHeight);
  }
  checkbox.handCursor = style->finger;
}

void UIDescription_t::ApplyRadioButtonStyle(const ControlStyle_t* style, RadioButton& button,
                                            const ScreenServices& services, const ProblemSink* sink) {
  if (!style) return;
  button.checkedRect = style->checkedRect;
  button.uncheckedRect = style->uncheckedRect;
  button.overRect = style->overRect;
  button.downRect = style->downRect;
  button.disabledRect = style->disabledRect;
  button.mainImage = LoadPicture(button.mainPicture, style->image, "", "Image", services, sink);
  // Both states draw on the main picture, so the checked image needs no slot of its own.
  button.checkedImage = button.mainImage;
  button.overImage = LoadPicture(button.overPicture, style->overImage, "", "OverImage", services, sink);
  button.downImage = LoadPicture(button.downPicture, style->downImage, "", "DownImage", services, sink);
  button.disabledImage = LoadPicture(button.disabledPicture, style->disabledImage, "", "DisabledImage", services, sink);
  button.handCursor = style->finger;
  ApplyLabelColours(*style, button);
  const ResolvedFont font = ResolveFont(style->font, "", services, sink);
  // SetFont is called in every case, with null when no font resolved, whereas ApplyFont would
  // leave the control's font alone.
  button.SetFont(font.Get());
}

// Track and thumb each have a fallback resource, so a missing picture is noted even when the style
// names none.
void UIDescription_t::ApplySliderStyle(const ImagePairStyle_t* style, KTRSlider& slider, const ScreenServices& services,
                                       const ProblemSink* sink) {
  if (!style) return;
  slider.trackImage =
      LoadPicture(slider.trackPicture, style->firstImage, "IMAGE_SLIDER_TRACK", "ImageTrack", services, sink);
  slider.thumbImage =
      LoadPicture(slider.thumbPicture, style->secondImage, "IMAGE_SLIDER_THUMB", "ImageThumb", services, sink);
  slider.handCursor = style->finger;
}

void UIDescription_t::ApplyLabelStyle(const LabelStyle_t* style, HyperlinkWidget& label, const ScreenServices& services,
                                      const ProblemSink* sink) {
  if (!style) return;
  ApplyFont(*style, label, services, sink);
  label.colour = Packed(style->colour);
  label.hoverColour = Packed(style->overColour);
  label.underlineCount = style->underline;
  label.underlineOffset = style->underlineOffset;
  label.shadowOffsetX = style->shadowX;
  label.shadowOffsetY = style->shadowY;
  label.shadowColour = Packed(style->shadowColour);
  label.handCursor = style->finger;
  label.alignment = style->align;
  label.wrapped = style->wrapped;
  // A style without the hand cursor overwrites the label's id with -1. Applying a style with the
  // cursor later does not bring the old id back, so the caller has to set it again.
  if (!style->finger) label.id = -1;
}

void UIDescription_t::ApplyEditStyle(const EditStyle_t* style, EditWidget& edit, const ScreenServices& services,
                                     const ProblemSink* sink) {
  if (!style) return;
  const ResolvedFont font = ResolveFont(style->font, "", services, sink);
  // Without a resolved font the field keeps its present one; the colours below are set either way.
  if (font.Get()) edit.UseFont(*font.Get(), nullptr);
  edit.SetPaletteEntry(EditWidget::kTextColour, Packed(style->textColour));
  edit.SetPaletteEntry(EditWidget::kSelectionColour, Packed(style->hiliteColour));
  edit.SetPaletteEntry(EditWidget::kBackgroundColour, Packed(style->backgroundColour));
  edit.SetPaletteEntry(EditWidget::kOutlineColour, Packed(style->outlineColour));
}

}  // namespace Lumo
