// The screen-change curtain counted update by update.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "fx/EffectHost.h"
#include "game/screens/IceWidget.h"
#include "game/screens/IceWidgetListener.h"

namespace {

class CurtainRecorder : public Lumo::IceWidgetListener {
 public:
  // Takes a reference to the pointer and follows it only when called back, since the curtain does
  // not exist yet when the recorder is built.
  explicit CurtainRecorder(const Lumo::IceWidget*& curtain) : curtain_(curtain) {}
  void OnCurtainClosed() override { closedAt.push_back(curtain_->Updates()); }
  void OnCurtainOpened() override { openedAt.push_back(curtain_->Updates()); }
  std::vector<int> closedAt;
  std::vector<int> openedAt;

 private:
  const Lumo::IceWidget*& curtain_;
};

class IceWidgetTest : public Lumo::Testing::ScreensTest {
 protected:
  void Run(int updates) {
    for (int i = 0; i < updates; ++i) curtain_.Tick();
  }

  // The order of these members matters: the curtain's constructor needs the listener, so the
  // listener is built first and gets the curtain's address through watched_.
  const Lumo::IceWidget* watched_ = &curtain_;
  CurtainRecorder listener_{watched_};
  // The window's size only places a point nothing draws.
  const Lumo::EffectHost noApplication_{};
  Lumo::IceWidget curtain_{&listener_, noApplication_};
};

TEST_F(IceWidgetTest, ACycleClosesAtUpdate85AndOpensAtUpdate170OnceEach) {
  curtain_.Start();
  // Each update adds 3, so 84 give 252 and the 85th reaches 255.
  Run(84);
  EXPECT_FLOAT_EQ(curtain_.Darkness(), 252.0f);
  EXPECT_TRUE(listener_.closedAt.empty());
  Run(1);
  EXPECT_EQ(listener_.closedAt, std::vector<int>{85});
  EXPECT_FLOAT_EQ(curtain_.Darkness(), 255.0f);
  Run(84);
  EXPECT_TRUE(listener_.openedAt.empty());
  EXPECT_FALSE(curtain_.Done());
  Run(1);
  EXPECT_EQ(listener_.openedAt, std::vector<int>{170});
  EXPECT_TRUE(curtain_.Done());

  Run(50);
  EXPECT_EQ(curtain_.Updates(), 170) << "idle once done";
  EXPECT_FLOAT_EQ(curtain_.Darkness(), 0.0f);
  EXPECT_EQ(listener_.closedAt.size(), 1u);
  EXPECT_EQ(listener_.openedAt.size(), 1u);

  // Starting again after the end sets the update count back, so the same numbers are recorded a
  // second time.
  curtain_.Start();
  Run(170);
  EXPECT_EQ(listener_.closedAt, (std::vector<int>{85, 85}));
  EXPECT_EQ(listener_.openedAt, (std::vector<int>{170, 170}));
}

TEST_F(IceWidgetTest, ARestartMidCycleDarkensAgainFromWhereItIs) {
  curtain_.Start();
  Run(100);
  EXPECT_FLOAT_EQ(curtain_.Darkness(), 210.0f) << "15 updates into the opening";
  curtain_.Start();
  // From 210 only 45 are missing, which is 15 updates of 3. The curtain closes at 15, and the 85
  // updates of opening end at 100.
  Run(14);
  EXPECT_EQ(listener_.closedAt, std::vector<int>{85});
  Run(1);
  EXPECT_EQ(listener_.closedAt, (std::vector<int>{85, 15}));
  Run(85);
  EXPECT_EQ(listener_.openedAt, std::vector<int>{100});
  EXPECT_TRUE(curtain_.Done());
}

}  // namespace
