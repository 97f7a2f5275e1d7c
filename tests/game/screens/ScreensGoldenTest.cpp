// The screen framework drawn with the game's own data: a fly-in dialog at rest with the
// pointer on its button, the same under the curtain, and radio buttons drawn without
// images; and the resource names of the wrong kind, which resolve to nothing.
#include <gtest/gtest.h>

#include "GameFolder.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/IceWidget.h"
#include "game/screens/ProblemSink.h"
#include "game/screens/RadioButton.h"
#include "game/screens/UIDescription.h"
#include "tests/support/GoldenPicture.h"

namespace {

using Lumo::IntRect;
using Lumo::Testing::GameFolder;
using Lumo::Testing::PngPicture;

// Draws widgets with real game data into a 1024 by 768 image and compares rectangles cut from it
// with stored pictures; a last test checks how resource names resolve. Initialising this variable
// registers the game folder as an environment before the tests run. The folder's application and
// its widget manager are shared, so a test lends the manager its own image and takes it back
// afterwards. A picture test attaches a widget, brings it to a fixed state, paints and cuts, and
// detaches the widget before it goes out of scope.
const ::testing::Environment* const kGameFolder =
    ::testing::AddGlobalTestEnvironment(new Lumo::Testing::GameFolderEnvironment);

std::string Golden(const char* name) { return std::string(LUMO_SCREENS_GOLDEN_DIR) + "/" + name; }

// The part of the picture inside the rectangle, opaque.
PngPicture Cut(const Lumo::MemoryImage& image, const IntRect& part) {
  PngPicture picture{part.width, part.height, {}};
  // The const is cast away only to reach the pixels, which are read and not written here.
  const uint32_t* pixels = const_cast<Lumo::MemoryImage&>(image).AccessPixels();
  for (int y = part.y; y < part.y + part.height; ++y) {
    for (int x = part.x; x < part.x + part.width; ++x) {
      picture.pixels.push_back(pixels[y * image.PixelWidth() + x] | 0xFF000000u);
    }
  }
  return picture;
}

class ScreensGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the game data has problems this fails SetUp, and GoogleTest then skips the test body but
    // still runs TearDown.
    ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
    screen_.MakeBlank(1024, 768);
    manager().screenImage = &screen_;
    manager().SetPointerMapping(IntRect(0, 0, 1024, 768), IntRect(0, 0, 1024, 768));
  }
  void TearDown() override {
    manager().DetachAllChildren(false, false);
    manager().screenImage = nullptr;
  }
  Lumo::WidgetManager& manager() { return *GameFolder::Get().App().widgetManager; }

  // The whole window painted afresh over a dark blue ground.
  void Paint() {
    std::fill(screen_.AccessPixels(), screen_.AccessPixels() + 1024 * 768, 0xFF203050u);
    screen_.MarkPixelsChanged();
    // The fill above wiped what was drawn before, so all the manager's children are invalidated to
    // be drawn again.
    for (Lumo::Widget* widget : manager().Children()) widget->Invalidate();
    manager().PaintScreen();
  }

  Lumo::MemoryImage screen_;
};

TEST_F(ScreensGoldenTest, OneParaLeftAtRestWithThePointerOnItsButtonAndUnderTheCurtain) {
  Lumo::FlyWidget_t dialog("UI/OneParaLeft.txt", 0, true, GameFolder::Get().Services());
  ASSERT_TRUE(dialog.GetUIDescription()->Problems().empty()) << dialog.GetUIDescription()->Problems().front();
  manager().AttachChild(&dialog);
  // Ticks the dialog through its flight. The limit of 100 keeps a dialog that never arrives from
  // hanging the test; the assertion on the state then reports it.
  for (int update = 0; update < 100 && dialog.state == Lumo::kFlyingIn; ++update) dialog.Tick();
  ASSERT_EQ(dialog.state, Lumo::kShown);
  const IntRect bounds(dialog.x, dialog.y, dialog.width, dialog.height);
  // The dialog rests in the middle of the window: (1024 - 400) / 2 = 312 and (768 - 250) / 2 =
  // 259.
  EXPECT_EQ(bounds, IntRect(312, 259, 400, 250));
  Lumo::Widget* ok = dialog.GetUIDescription()->FindControl("Ok");
  ASSERT_NE(ok, nullptr);
  // A control's position is relative to its dialog, so the dialog's own position is added to aim
  // at the middle of the button.
  manager().PointerMoved(dialog.x + ok->x + ok->width / 2, dialog.y + ok->y + ok->height / 2);
  ASSERT_TRUE(ok->hovered);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("oneparaleft.png"), Cut(screen_, bounds));

  Lumo::IceWidget curtain(nullptr, GameFolder::Get().Services().effects);
  curtain.SetBounds(0, 0, 1024, 768);
  manager().AttachChild(&curtain);
  curtain.Start();
  for (int update = 0; update < 42; ++update) curtain.Tick();
  // Pins the curtain partway before the picture is taken: 42 updates at 3 each make 126. Without
  // this a change of its speed would show up only as a picture that differs.
  ASSERT_FLOAT_EQ(curtain.Darkness(), 126.0f);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("oneparaleft_curtain42.png"), Cut(screen_, bounds));
  manager().DetachChild(&curtain);
  manager().DetachChild(&dialog);
}

TEST_F(ScreensGoldenTest, RadioButtonsWithoutImagesDrawBoxesAndPlaceTheirLabels) {
  Lumo::BaseDialogWidget owner(1, false);
  owner.SetBounds(0, 0, 1024, 768);
  std::vector<std::unique_ptr<Lumo::RadioButton>> radios;
  const Lumo::ResolvedFont font =
      Lumo::UIDescription_t::ResolveFont(ResourceId::FONT_DEFAULT, "", GameFolder::Get().Services(), nullptr);
  ASSERT_NE(font.Get(), nullptr);
  // The counter serves as id, row and label alignment at once. The rows start at y 10, 44 and 78,
  // and only the middle button is checked. The last one ends at y 106, inside the 160 by 120 cut
  // below.
  for (int alignment = 0; alignment < 3; ++alignment) {
    auto radio = std::make_unique<Lumo::RadioButton>(nullptr, nullptr, alignment, nullptr);
    radio->SetBounds(10, 10 + alignment * 34, 140, 28);
    radio->SetFont(font.Get());
    radio->label = L"Level";
    radio->labelAlignment = alignment;
    radio->SetChecked(alignment == 1, false);
    owner.AttachChild(radio.get());
    radios.push_back(std::move(radio));
  }
  manager().AttachChild(&owner);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("radio_drawn.png"), Cut(screen_, IntRect(0, 0, 160, 120)));
  manager().DetachChild(&owner);
  // The owner holds plain pointers to buttons that the vector owns. The vector is declared later
  // and destroyed first, so the owner has to let go of them here.
  owner.DetachAllChildren(false, false);
}

TEST(ResourceKindTest, ANameOfAnotherKindCountsAsNoResource) {
  GameFolder::Get();
  // Both resources are shown to exist first, so that the empty slot further down means a refused
  // name and not missing data.
  ASSERT_NE(ResourceFontFromId(ResourceId::FONT_DEFAULT), nullptr);
  ASSERT_NE(ResourceImageFromId(ResourceId::IMAGE_CHECKBOX), nullptr);
  Lumo::ControlImage slot;
  EXPECT_FALSE(Lumo::LoadControlImage(slot, "FONT_DEFAULT", "IMAGE_CHECKBOX", GameFolder::Get().Services()));
  EXPECT_EQ(slot.Get(), nullptr) << "a font is no image, and the fallback is not tried";
  Lumo::LoadControlImage(slot, "", "IMAGE_CHECKBOX", GameFolder::Get().Services());
  EXPECT_EQ(slot.Get(), ResourceImageFromId(ResourceId::IMAGE_CHECKBOX));

  std::vector<std::string> problems;
  const Lumo::ProblemSink sink(problems, "ui/test.txt", "List");
  const Lumo::ResolvedFont shared =
      Lumo::UIDescription_t::ResolveFont(ResourceId::FONT_DEFAULT, "", GameFolder::Get().Services(), &sink);
  EXPECT_EQ(shared.Get(), ResourceFontFromId(ResourceId::FONT_DEFAULT)) << "shared, not copied";
  // Nothing is made for the caller when the font is the shared one; the pointer above is the
  // resource's own.
  EXPECT_EQ(shared.made, nullptr);
  EXPECT_TRUE(problems.empty());
}

}  // namespace
