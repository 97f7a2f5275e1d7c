/*
 * Records what a widget manager does to a widget, so that tests can compare the calls as strings.
 * Input, focus and z-order hooks append a line to the probe's own events, which Take returns and
 * clears. Paints and overlays go instead to an optional log that several probes can share, which
 * keeps their order across widgets. Two optional callbacks let a test run code inside a tick or a
 * paint.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/Widget.h"

namespace Lumo::Testing {

// A widget that writes down every hook the manager calls, with its arguments, and that
// fills its rectangle with one colour when painted.
class ProbeWidget : public Widget {
 public:
  explicit ProbeWidget(std::string probeName, IntRect bounds = IntRect(), int z = 0) : name(std::move(probeName)) {
    x = bounds.x;
    y = bounds.y;
    width = bounds.width;
    height = bounds.height;
    zOrder = z;
  }

  void Tick() override {
    Widget::Tick();
    if (onTick) onTick();
  }
  void Paint(Graphics& graphics) override {
    ++paints;
    // The name is logged before the callback runs, so whatever the callback sets off is logged
    // behind it.
    if (paintLog) paintLog->push_back(name);
    if (onPaint) onPaint();
    graphics.SetPaintColor(fill);
    graphics.PaintBox(0, 0, width, height);
  }
  void PaintOverlayAt(Graphics&, int overlayPriority) override {
    if (paintLog) paintLog->push_back(name + " overlay " + std::to_string(overlayPriority));
  }
  void OnFocusGained() override {
    Widget::OnFocusGained();
    Log("focus");
  }
  void OnFocusLost() override {
    Widget::OnFocusLost();
    Log("blur");
  }
  // The character is written as its code, so L'a' gives "char 97".
  void OnChar(wchar_t character) override { Log("char " + std::to_string(static_cast<int>(character))); }
  void OnKeyPressed(int keyCode) override {
    // Logged before the base class handles the key, so that events set off by that handling come
    // behind the key.
    Log("key " + std::to_string(keyCode));
    Widget::OnKeyPressed(keyCode);
  }
  void OnKeyReleased(int keyCode) override { Log("keyup " + std::to_string(keyCode)); }
  void OnPointerEnter() override { Log("enter"); }
  void OnPointerLeave() override { Log("leave"); }
  void OnPointerMove(int px, int py) override { Log("move " + Point(px, py)); }
  void OnButtonDown(int px, int py, int button, int clicks) override {
    Widget::OnButtonDown(px, py, button, clicks);
    Log("down " + Point(px, py) + " b" + std::to_string(button) + " c" + std::to_string(clicks));
  }
  void OnButtonUp(int px, int py, int button, int clicks) override {
    // The suffix shows a flag still set during the call. The releases expected in the manager's
    // tests lack it, so the flag has to be cleared before this hook runs.
    Log("up " + Point(px, py) + " b" + std::to_string(button) + " c" + std::to_string(clicks) +
        (pressed ? " pressed" : ""));
  }
  void OnPointerDrag(int px, int py) override { Log("drag " + Point(px, py)); }
  void OnWheel(int delta) override { Log("wheel " + std::to_string(delta)); }
  void OnZOrderChanged() override { Log("zorder"); }

  void Log(const std::string& event) { events.push_back(event); }
  static std::string Point(int px, int py) { return std::to_string(px) + "," + std::to_string(py); }
  // The events so far, emptied.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::string name;
  std::vector<std::string> events;
  // Paints and overlays, in order, shared between probes.
  std::vector<std::string>* paintLog = nullptr;
  std::function<void()> onTick;
  std::function<void()> onPaint;
  // Not black, so a painted pixel stands out from the fixture's black screen.
  RgbaColor fill{200, 100, 50};
  int paints = 0;
};

}  // namespace Lumo::Testing
