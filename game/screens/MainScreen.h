#pragma once

#include <memory>
#include <string>

#include "fx/AlphaStaticImage.h"
#include "fx/ImageObject.h"
#include "fx/ScrollAnimObject.h"
#include "fx/XmlFrameAnim.h"
#include "game/app/DialogId.h"
#include "game/screens/BaseDialogWidget.h"

namespace Lumo {

class HyperlinkWidget;
class UIDescription_t;
struct ScreenServices;

// The main menu: a night sea under drifting clouds, a burning torch and lightning with
// thunder behind the column of menu buttons of "ui/main.txt" ("ui/main2.txt" with the
// partner's logos), the current player's name, and the way into both game modes. It asks for
// a name when no player exists yet, and before a game when the player declined to give one.
class MainScreen : public BaseDialogWidget {
 public:
  // The button ids of the menu's UI files.
  static constexpr int kSimpleButtonId = 1;
  static constexpr int kOptionsButtonId = 2;
  static constexpr int kHelpButtonId = 3;
  static constexpr int kHighScoresButtonId = 4;
  static constexpr int kExitButtonId = 5;
  static constexpr int kAdventureButtonId = 11;
  static constexpr int kChangeUserButtonId = 33;
  static constexpr int kSponsorButtonId = 777;
  static constexpr int kBuyNowButtonId = 888;
  static constexpr int kWebsiteButtonId = 1000;

  static constexpr int kUserNameDialogId = DialogId::kUserName;
  // An open dialog with this id (a message box) holds the player check back.
  static constexpr int kMessageBoxDialogId = DialogId::kHoldsPlayerCheck;
  // What the user-name dialog is asked for: the first player, or a player before a game.
  static constexpr int kFirstPlayerPurpose = 0;
  static constexpr int kPlayerForGamePurpose = 1;

  // The lightning's cycle in updates: the flash rises from the first mark, fades from the
  // second, and the thunder rolls at the third, which starts the count again.
  static constexpr int kFlashAt = 1000;
  static constexpr int kFadeAt = 1020;
  static constexpr int kThunderAt = 1030;

  static constexpr const char* kSelectGameFile = "UI/SelectGame.txt";
  static constexpr const char* kBuyNowFile = "buynow.url";
  static constexpr const char* kWebsiteFile = "website.url";

  // The services outlive the screen.
  explicit MainScreen(const ScreenServices& services);
  ~MainScreen() override;

  void Tick() override;
  // Its lightning strikes with its thunder at times of its own.
  int PlainUpdates() const override { return 0; }
  void TickFraction(float fraction) override;
  void Paint(Graphics& graphics) override;
  void OnKeyReleased(int keyCode) override;
  void OnScreenShown() override;
  void OnScreenHidden() override;
  void OnButtonHover(int buttonId) override;
  void OnButtonClicked(int buttonId) override;
  void OnDialogButtonClicked(int dialogId, int buttonId) override;

  HyperlinkWidget* NameLabel() const { return nameLabel_; }
  UIDescription_t* Description() const { return description_.get(); }
  bool PlayerCheckArmed() const { return playerCheck_; }
  int LightningCounter() const { return lightningCounter_; }
  const AlphaStaticImage& Lightning() const { return lightning_; }
  const ScrollAnimObject& Clouds(int layer) const { return layer == 1 ? clouds1_ : clouds2_; }
  const ScrollAnimObject& Waves(int layer) const { return layer == 1 ? waves1_ : waves2_; }
  const XmlFrameAnim& Fire() const { return fire_; }
  const ImageObject& Torch() const { return torch_; }
  bool DirectToLevel() const { return directToLevel_; }
  int FireSoundId() const { return fireSound_; }

 private:
  void LoadScrollLayer(ScrollAnimObject& layer, const char* path, const char* resourceImage);
  void StepLightning();
  // Game start of the simple mode (mode 0) or of the adventure (mode 1).
  void StartGame(int mode);
  void OpenSelectGameDialog();
  void StartNewGame(int levelListType);
  void ContinueGame();
  void OpenSponsorPage();
  void OpenBuyNowPage();
  void OpenWebsitePage();
  void OpenOptions();
  void OpenHelp();
  void OpenChangeUser();
  // Link files and texts come from outside the program: only a web address goes to the
  // browser, never a file, a program or another kind of address.
  void OpenIfWebAddress(const std::string& url);

  const ScreenServices& services_;
  bool playerCheck_ = true;
  std::unique_ptr<UIDescription_t> description_;
  HyperlinkWidget* nameLabel_ = nullptr;
  ScrollAnimObject clouds1_;
  ScrollAnimObject clouds2_;
  XmlFrameAnim fire_;
  ImageObject torch_;
  ScrollAnimObject waves1_;
  ScrollAnimObject waves2_;
  AlphaStaticImage lightning_;
  int lightningCounter_ = 0;
  bool directToLevel_ = false;
  int fireSound_ = 0;
};

// Both "fsdata\logo_a.png" and "fsdata\logo_na.png" lie on disk.
bool PartnerLogosExist();

// The "URL" of the "InternetShortcut" section of a link file; empty when the file has no
// section or no such value.
std::string ReadLinkFile(const std::string& path);

}  // namespace Lumo
