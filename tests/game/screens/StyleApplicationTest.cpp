// Copying style records onto controls: the checkbox halves, the dialog button's face that
// pushes the state images aside, labels without the hand, the order in which an image name
// and a font resolve, and what a file decoded for a slot costs when the slot is loaded again.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/screens/ControlImage.h"
#include "game/screens/KTRCheckbox.h"
#include "game/screens/KTRDialogButton.h"
#include "game/screens/ProblemSink.h"
#include "game/screens/UIDescription.h"

namespace {

using Lumo::ControlStyle_t;
using Lumo::ImagePairStyle_t;
using Lumo::IntRect;
using Lumo::StyleKind;
using Lumo::UIDescription_t;

// The sink writes into problems_, which is declared first so that it exists when the sink is
// built. The two names given to the sink become the "ui/test.txt [Control]" that heads each
// message.
class StyleApplicationTest : public Lumo::Testing::ScreensTest {
 protected:
  Lumo::Testing::RecordingScreen screen_;
  std::vector<std::string> problems_;
  Lumo::ProblemSink sink_{problems_, "ui/test.txt", "Control"};
};

TEST_F(StyleApplicationTest, ACheckboxWithoutCheckedRectangleIsCutIntoHalvesOfItsPicture) {
  WritePicture("box.png", 41, 20, 0xFF336699);
  ImagePairStyle_t style(StyleKind::kCheckBox);
  style.firstImage = "box.png";
  Lumo::KTRCheckbox box(nullptr, nullptr, 3, &screen_);
  UIDescription_t::ApplyCheckBoxStyle(&style, box, Services(), &sink_);
  ASSERT_NE(box.uncheckedImage, nullptr);
  // The style names no second image, so both states share one picture and differ only in the
  // rectangle cut from it.
  EXPECT_EQ(box.checkedImage, box.uncheckedImage);
  // 41 / 2 is 20 in whole numbers, so the halves start at 0 and 20 and the last column, x = 40,
  // belongs to neither. The height is the picture's own.
  EXPECT_EQ(box.uncheckedRect, IntRect(0, 0, 20, 20));
  EXPECT_EQ(box.checkedRect, IntRect(20, 0, 20, 20));

  // Neither the picture nor "IMAGE_CHECKBOX" resolves: nothing to cut.
  style.firstImage = "gone.png";
  // The box still carries the image and rectangles of the first call, so this also checks that a
  // failed lookup empties them instead of leaving the old ones.
  UIDescription_t::ApplyCheckBoxStyle(&style, box, Services(), &sink_);
  EXPECT_EQ(box.uncheckedImage, nullptr);
  EXPECT_EQ(box.uncheckedRect, IntRect());
  EXPECT_EQ(box.checkedRect, IntRect());
  EXPECT_EQ(problems_, (std::vector<std::string>{"ui/test.txt [Control] Image: \"gone.png\" is neither a picture "
                                                 "file nor a loaded image resource"}));
}

TEST_F(StyleApplicationTest, ADialogButtonFaceLeavesTheStateImagesEmpty) {
  WritePicture("face.png", 48, 48, 0xFF808080);
  WritePicture("over.png", 8, 8, 0xFFFF0000);
  ControlStyle_t style(StyleKind::kButton);
  style.image = "face.png";
  style.overImage = "over.png";
  style.downImage = "over.png";
  style.disabledImage = "over.png";
  style.normalRect = IntRect(1, 1, 2, 2);
  Lumo::KTRDialogButton button(nullptr, 1, &screen_);
  // The style names a face and three state images that all exist as files. Once the face is found
  // it is the only image put on the button, while normalRect is still copied.
  UIDescription_t::ApplyDialogButtonStyle(&style, button, Services(), &sink_);
  ASSERT_NE(button.componentImage, nullptr);
  EXPECT_EQ(button.componentImage->PixelWidth(), 48);
  EXPECT_EQ(button.normalImage, nullptr);
  EXPECT_EQ(button.overImage, nullptr);
  EXPECT_EQ(button.downImage, nullptr);
  EXPECT_EQ(button.disabledImage, nullptr);
  EXPECT_EQ(button.normalRect, IntRect(1, 1, 2, 2));
  EXPECT_FALSE(button.handCursor) << "only the style's DoFinger shows the hand";

  style.image.clear();
  style.finger = true;
  Lumo::KTRDialogButton plain(nullptr, 2, &screen_);
  UIDescription_t::ApplyDialogButtonStyle(&style, plain, Services(), &sink_);
  // With no face the state images get through. The style has no name for the normal image, which
  // stays empty, and the empty problems_ at the end shows that this is not reported.
  EXPECT_EQ(plain.componentImage, nullptr);
  EXPECT_EQ(plain.normalImage, nullptr);
  ASSERT_NE(plain.overImage, nullptr);
  EXPECT_EQ(plain.overImage->PixelWidth(), 8);
  EXPECT_NE(plain.downImage, nullptr);
  EXPECT_NE(plain.disabledImage, nullptr);
  EXPECT_TRUE(plain.handCursor);
  EXPECT_TRUE(problems_.empty());
}

TEST_F(StyleApplicationTest, ALabelStyleWithoutTheHandTakesTheLabelOutOfTheButtons) {
  Lumo::LabelStyle_t style;
  style.colour = 0x00FF00;
  // The cast is needed because 0x80000000 does not fit a signed int. A top byte other than 0 is
  // taken as the alpha, here 0x80 = 128 over black.
  style.overColour = static_cast<int>(0x80000000u);
  style.underline = 2;
  style.align = 2;
  Lumo::HyperlinkWidget link(9, &screen_);
  UIDescription_t::ApplyLabelStyle(&style, link, Services(), &sink_);
  // The id 9 from the constructor is replaced by -1 because finger is not set; with finger set,
  // the second label below keeps its 9.
  EXPECT_EQ(link.id, -1);
  EXPECT_EQ(link.colour, Lumo::RgbaColor(0, 255, 0, 255)) << "a top byte of 0 is opaque";
  EXPECT_EQ(link.hoverColour, Lumo::RgbaColor(0, 0, 0, 128));
  EXPECT_EQ(link.underlineCount, 2);
  EXPECT_EQ(link.alignment, 2);

  style.finger = true;
  Lumo::HyperlinkWidget active(9, &screen_);
  UIDescription_t::ApplyLabelStyle(&style, active, Services(), &sink_);
  EXPECT_EQ(active.id, 9);
  EXPECT_TRUE(active.handCursor);

  Lumo::HyperlinkWidget untouched(9, &screen_);
  UIDescription_t::ApplyLabelStyle(nullptr, untouched, Services(), &sink_);
  EXPECT_EQ(untouched.id, 9) << "no style applies nothing";
}

TEST_F(StyleApplicationTest, AnImageNameIsAFileFirstThenAResourceAndTheFallbackIsNeverAFile) {
  WritePicture("pic.png", 3, 2, 0xFFFFFFFF);
  WritePicture("fallback.png", 3, 2, 0xFFFFFFFF);
  Lumo::ControlImage slot;
  // fallback.png is a real picture on disk, so its refusal in the next call comes from how a
  // fallback is looked up and not from a missing file.
  EXPECT_TRUE(Lumo::LoadControlImage(slot, "pic.png", "fallback.png", Services()));
  ASSERT_NE(slot.Get(), nullptr);
  EXPECT_TRUE(slot.OwnsImage());

  // A load that returns false still changes the slot, so a caller cannot count on the old picture
  // being there afterwards.
  EXPECT_FALSE(Lumo::LoadControlImage(slot, "", "fallback.png", Services())) << "the fallback is only a resource name";
  EXPECT_EQ(slot.Get(), nullptr) << "the picture decoded before is let go";
  EXPECT_FALSE(slot.OwnsImage());

  EXPECT_FALSE(Lumo::LoadControlImage(slot, "IMAGE_CHECKBOX", "", Services()));
  EXPECT_EQ(slot.Get(), nullptr) << "a resource that is not loaded";
  EXPECT_FALSE(Lumo::LoadControlImage(slot, "", "", Services()));
  EXPECT_TRUE(Lumo::LoadControlImage(slot, "pic.png", "", Services()));
  EXPECT_TRUE(Lumo::LoadControlImage(slot, "pic.png", "", Services())) << "loading again frees the first copy";
  EXPECT_EQ(slot.Get()->PixelHeight(), 2);
}

TEST_F(StyleApplicationTest, AFontIsAResourceIdThenANamedFileThenTheDefaultFile) {
  // The two files differ in their ascent, 14 against 9, and that number tells which one a call
  // picked. Tahoma14 is the file used when nothing else is found.
  WriteText("fonts/Tahoma14", "CreateLayer Main;\nLayerSetAscent Main 14;\n");
  WriteText("fonts/Mine", "CreateLayer Main;\nLayerSetAscent Main 9;\n");

  const Lumo::ResolvedFont resource =
      UIDescription_t::ResolveFont(ResourceId::FONT_DEFAULT, "fonts/Mine", Services(), &sink_);
  EXPECT_EQ(resource.Get(), nullptr) << "an id is a resource, even one not loaded; the name is not tried";

  // kCount stands for no resource id, and only then is the name looked at.
  const Lumo::ResolvedFont named = UIDescription_t::ResolveFont(ResourceId::kCount, "fonts/Mine", Services(), &sink_);
  ASSERT_NE(named.Get(), nullptr);
  EXPECT_EQ(named.Get()->Ascent(), 9);

  // An empty name goes straight to the default file and adds nothing to problems_.
  const Lumo::ResolvedFont fallback = UIDescription_t::ResolveFont(ResourceId::kCount, "", Services(), &sink_);
  ASSERT_NE(fallback.Get(), nullptr);
  EXPECT_EQ(fallback.Get()->Ascent(), 14);

  // A name that leads nowhere still yields the default font, but unlike the empty name it is
  // reported, so the four calls leave two problems.
  const Lumo::ResolvedFont missing = UIDescription_t::ResolveFont(ResourceId::kCount, "fonts/Gone", Services(), &sink_);
  ASSERT_NE(missing.Get(), nullptr);
  EXPECT_EQ(missing.Get()->Ascent(), 14);
  EXPECT_EQ(problems_, (std::vector<std::string>{
                           "ui/test.txt [Control] Font: \"FONT_DEFAULT\" is not loaded",
                           "ui/test.txt [Control] Font: \"fonts/Gone\" is neither a font resource nor a font "
                           "description file",
                       }));
  EXPECT_TRUE(app_->fontErrors.empty());
}

}  // namespace
