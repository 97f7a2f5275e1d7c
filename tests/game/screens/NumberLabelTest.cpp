// The number label counting toward its target by its step, with thousands separators, and
// telling its listener once it is there; while it counts it never tells the frame loop that
// its picture holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/NumberLabelListener.h"
#include "game/screens/NumberLabelWidget.h"

namespace {

// Drives a number label by hand, one Tick per update, and compares its text after every update
// with a table row. A row gives value, step and target, set in that order before the first update.
// The listener keeps one pointer per report, so a single comparison shows both that the target was
// reported once and which label reported it. A second test sets no value, step or target and
// checks that ticking alone neither changes the text nor causes a report.
class CountingListener : public Lumo::NumberLabelListener {
 public:
  void OnTargetReached(Lumo::NumberLabelWidget* label) override { reached.push_back(label); }
  std::vector<Lumo::NumberLabelWidget*> reached;
};

struct CountCase {
  const char* name;
  float value;
  float target;
  float step;
  std::vector<std::wstring> texts;  // after each update
};

// The number of texts is also the number of updates. Rows that repeat the last text therefore tick
// on past the target and show that nothing moves or is reported again. In the first row 0 becomes
// 2, then 4, and the next step to 6 is cut to 5.
const CountCase kCountCases[] = {
    {"UpPassesTheTargetAndStopsOnIt", 0.0f, 5.0f, 2.0f, {L"2", L"4", L"5", L"5"}},
    {"DownStopsOnTheTarget", 10.0f, 3.0f, -4.0f, {L"6", L"3", L"3"}},
    {"NegativeNumbersShowNothing", -10.0f, 0.0f, 5.0f, {L"", L"0", L"0"}},
    {"ThousandsAreGrouped", 999.0f, 1500.0f, 1000.0f, {L"1,500"}},
};

class NumberLabelCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(NumberLabelCountTest, EachUpdateStepsTheTextAndTheTargetIsReportedOnce) {
  const CountCase& count = GetParam();
  CountingListener listener;
  Lumo::NumberLabelWidget label(4, nullptr);
  label.SetListener(&listener);
  label.SetValue(count.value);
  label.SetStep(count.step);
  label.SetTarget(count.target);
  std::vector<std::wstring> texts;
  for (std::size_t i = 0; i < count.texts.size(); ++i) {
    // Checked before the update, because the quiet count has to be 0 only while the label still
    // has a way to go. After the loop it must have risen above 0.
    if (label.Value() != count.target) {
      EXPECT_EQ(label.QuietUpdates(), 0) << "before update " << i;
    }
    label.Tick();
    texts.push_back(label.label);
  }
  EXPECT_EQ(texts, count.texts);
  EXPECT_EQ(listener.reached, std::vector<Lumo::NumberLabelWidget*>{&label});
  EXPECT_EQ(label.Value(), count.target);
  EXPECT_GT(label.QuietUpdates(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberLabelCountTest, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& named) { return named.param.name; });

TEST(NumberLabelTest, ALabelStartsIdleAndKeepsTheTextItIsGiven) {
  CountingListener listener;
  Lumo::NumberLabelWidget label(4, nullptr);
  EXPECT_TRUE(label.label.empty());
  label.SetListener(&listener);
  label.label = L"Score";
  for (int i = 0; i < 3; ++i) label.Tick();
  EXPECT_EQ(label.label, L"Score");
  EXPECT_EQ(label.Value(), Lumo::NumberLabelWidget::kUnset);
  EXPECT_TRUE(listener.reached.empty());
}

}  // namespace
