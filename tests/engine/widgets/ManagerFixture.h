#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeWidgetHost.h"
#include "ProbeWidget.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo::Testing {

// A widget manager of 200 x 100 pixels painting into an opaque black memory image, with a fake
// application and probes that outlive it.
class ManagerFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  ManagerFixture() {
    manager.SetPointerMapping(IntRect(0, 0, kWidth, kHeight), IntRect(0, 0, kWidth, kHeight));
    screen.LoadPixels(std::vector<uint32_t>(kWidth * kHeight, 0xFF000000).data(), kWidth, kHeight, false);
    manager.screenImage = &screen;
  }
  ~ManagerFixture() override { manager.DetachAllChildren(false, true); }

  ProbeWidget& Probe(const std::string& name, IntRect bounds = IntRect(), int z = 0) {
    probes_.push_back(std::make_unique<ProbeWidget>(name, bounds, z));
    return *probes_.back();
  }

  // A press and a release at one point.
  void Click(int px, int py, int clickCode = 1) {
    manager.PointerMoved(px, py);
    manager.PointerButtonDown(px, py, clickCode);
    manager.PointerButtonUp(px, py, clickCode);
  }

  uint32_t PixelAt(int px, int py) { return screen.AccessPixels()[static_cast<size_t>(py) * kWidth + px]; }

  FakeWidgetHost host;
  std::vector<std::unique_ptr<ProbeWidget>> probes_;
  WidgetManager manager{&host};
  MemoryImage screen{nullptr};
};

}  // namespace Lumo::Testing
