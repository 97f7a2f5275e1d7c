// Demo recording and playback: the records of input and of outside results, written while a
// demo records and taken instead of asking the world while one plays.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/app/DemoFile.h"
#include "engine/app/LumoAppBase.h"
#include "engine/base/DebugOutput.h"
#include "engine/base/FormatText.h"
#include "engine/base/MersenneTwister.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

using namespace Platform;

namespace {

// A pointer that moved at most this far in x and in y is written as a step.
constexpr int kLongestPointerStep = 31;

}  // namespace

void LumoAppBase::WriteDemoGap() { demo_.stream.WriteGap(timing_.updateCount); }

void LumoAppBase::WriteDemoRecordHeader(bool mouse, int command) {
  demo_.stream.WriteHeader(timing_.updateCount, mouse, command);
}

bool LumoAppBase::ReadDemoHeader() { return demo_.stream.ReadHeader(timing_.updateCount); }

void LumoAppBase::TakeDemoRecord(int command) {
  // The program asks in the order it asked while recording: the header's update is not
  // compared with anything, and the record is read as the one asked for whatever it is.
  DemoStream& stream = demo_.stream;
  ReadDemoHeader();
  // The display re-opened while a replayed record was handled (a screen-mode change) wrote its
  // video record before the one asked for now, and the played run asks for no video record:
  // its state is taken on the way.
  while (!stream.headerNeeded && !stream.mouseKind && stream.command == kDemoVideo) {
    stream.ConsumeHeader();
    TakeDemoVideoState();
    ReadDemoHeader();
  }
  // A record of another kind, or none left, means the played run has left the recorded one:
  // what it does from here on, a save that fails at its end say, was never recorded. Where it
  // left is said once, for whoever looks into it.
  const bool asked = !stream.headerNeeded && !stream.mouseKind && stream.command == command;
  if (!asked) {
    ReportDemoDeparture(DemoRecordName(command) + " was asked for where the recording holds " +
                        stream.PendingRecordName());
  }
  stream.ConsumeHeader();
}

void LumoAppBase::ReportDemoDeparture(const std::string& what) {
  if (std::exchange(demo_.departureReported, true)) return;
  SendToDebugger(
      FormatText("The played demo left its recording at update %d: %s.\n", timing_.updateCount, what.c_str()));
}

void LumoAppBase::TakeDemoVideoState() {
  screen_.windowed = demo_.stream.records.TakeFlag();
  timing_.vsyncRefreshRate = demo_.stream.records.TakeByte();
}

bool LumoAppBase::TakeDemoBit(int command) {
  TakeDemoRecord(command);
  return demo_.stream.records.TakeBits(1, false) == 1;
}

void LumoAppBase::RecordDemoBit(int command, bool bit) {
  WriteDemoRecordHeader(false, command);
  demo_.stream.records.PutBits(bit ? 1 : 0, 1);
}

bool LumoAppBase::DemoHoldsUpdate() const {
  // At the update of the last header read, either a record of this update is still pending,
  // or the next header (which may belong to this update too) is not read yet, or the stream
  // has ended: the demo goes on only once the replay has read past this update.
  return demo_.playing && timing_.updateCount == demo_.stream.headerUpdateCount;
}

void LumoAppBase::ReplayDemoRecords() {
  if (!demo_.playing) return;
  while (!shuttingDown) {
    if (timing_.updateCount != demo_.stream.headerUpdateCount || demo_.stream.Exhausted()) return;
    if (!ReadDemoHeader()) return;
    // A demo-aware operation called while this record is handled reads the record after it.
    demo_.stream.ConsumeHeader();
    // An operation's record is its operation's to read, in the step that recorded it: met here,
    // the played run did not ask for it where the recorded one did.
    const int command = demo_.stream.command;
    if (!demo_.stream.mouseKind && command >= kDemoRegistryRead && command <= kDemoData) {
      ReportDemoDeparture("the recording holds " + DemoRecordName(command) + " that the played run did not ask for");
    }
    ReplayDemoRecord();
  }
}

void LumoAppBase::ReplayDemoRecord() {
  Buffer& in = demo_.stream.records;
  int& pointerX = demo_.stream.lastPointerX;
  int& pointerY = demo_.stream.lastPointerY;
  if (demo_.stream.mouseKind) {
    if (demo_.stream.command == kDemoPointerStep) {
      pointerX += in.TakeBits(6, true);
      pointerY += in.TakeBits(6, true);
      widgetManager->PointerMoved(pointerX, pointerY);
      return;
    }
    const bool down = in.TakeBits(1, false) == 1;
    const int clickCode = in.TakeBits(3, true);
    if (down) {
      widgetManager->PointerButtonDown(pointerX, pointerY, clickCode);
    } else {
      widgetManager->PointerButtonUp(pointerX, pointerY, clickCode);
    }
    return;
  }
  switch (demo_.stream.command) {
    case kDemoPointerPosition:
      // Read back signed, so that a pointer held beyond the left or top edge comes back where
      // it was.
      pointerX = in.TakeBits(12, true);
      pointerY = in.TakeBits(12, true);
      widgetManager->PointerMoved(pointerX, pointerY);
      return;
    case kDemoActivation:
      active = in.TakeBits(1, false) == 1;
      ApplyFocusState();
      if (active && !screen_.windowed) widgetManager->InvalidateTree();
      if (urlOpenInProgress && !active) OnUrlOpened(openedUrl_);
      return;
    case kDemoMinimised: {
      const bool nowMinimised = in.TakeFlag();
      if (shuttingDown) return;
      if (nowMinimised != minimised_) {
        minimised_ = nowMinimised;
        if (minimised_) {
          MuteSound(true);
        } else {
          UnmuteSound(true);
          widgetManager->InvalidateTree();
        }
      }
      ApplyFocusState();
      return;
    }
    case kDemoKeyDown:
      widgetManager->KeyPressed(in.TakeBits(8, false));
      return;
    case kDemoKeyUp:
      widgetManager->KeyReleased(in.TakeBits(8, false));
      return;
    case kDemoCharacter: {
      const bool wide = in.TakeBits(1, false) == 1;
      widgetManager->CharTyped(static_cast<wchar_t>(in.TakeBits(wide ? 16 : 8, false)));
      return;
    }
    case kDemoClose:
      ShutDownApp();
      return;
    case kDemoPointerEntered:
      mouseInside = true;
      ApplyCursor();
      return;
    case kDemoPointerLeft:
      widgetManager->PointerExited(pointerX, pointerY);
      mouseInside = false;
      ApplyCursor();
      return;
    case kDemoLoadingFinished:
      demo_.stream.loadingFinishedMark = true;
      return;
    case kDemoWheel:
      widgetManager->WheelTurned(in.TakeBits(8, true));
      return;
    case kDemoVideo:
      TakeDemoVideoState();
      return;
    default:
      // The operations' records are theirs to read; anything else is its header alone.
      return;
  }
}

void LumoAppBase::RecordInputMessage(const WindowMessage& message) {
  Buffer& out = demo_.stream.records;
  switch (message.message) {
    case kWmActivateApp:
      RecordDemoBit(kDemoActivation, message.wParam != 0);
      return;
    case kWmSize:
      WriteDemoRecordHeader(false, kDemoMinimised);
      out.PutFlag(message.wParam == kSizeMinimized);
      return;
    case kWmClose:
      WriteDemoRecordHeader(false, kDemoClose);
      return;
    case kWmKeyDown:
    case kWmSysKeyDown:
      WriteDemoRecordHeader(false, kDemoKeyDown);
      out.PutBits(static_cast<std::uint32_t>(message.wParam & 0xFF), 8);
      return;
    case kWmKeyUp:
    case kWmSysKeyUp:
      WriteDemoRecordHeader(false, kDemoKeyUp);
      out.PutBits(static_cast<std::uint32_t>(message.wParam & 0xFF), 8);
      return;
    case kWmChar: {
      // Characters are 16-bit units in a demo; one beyond them becomes the replacement.
      const std::uint32_t character = message.wParam > 0xFFFF ? 0xFFFD : static_cast<std::uint32_t>(message.wParam);
      WriteDemoRecordHeader(false, kDemoCharacter);
      out.PutBits(1, 1);
      out.PutBits(character, 16);
      return;
    }
    case kWmMouseWheel:
      WriteDemoRecordHeader(false, kDemoWheel);
      out.PutBits(
          static_cast<std::uint32_t>(static_cast<std::int16_t>((message.wParam >> 16) & 0xFFFF) / kWheelDelta) & 0xFF,
          8);
      return;
    default:
      break;
  }
  if (message.message < kWmMouseMove || message.message > kWmMButtonUp) return;

  // The pointer as the widgets get it: in the frame's coordinates, whatever the window's size.
  int x = PointX(message.lParam);
  int y = PointY(message.lParam);
  widgetManager->MapPointer(x, y);
  const int dx = x - demo_.stream.lastPointerX;
  const int dy = y - demo_.stream.lastPointerY;
  if (std::abs(dx) > kLongestPointerStep || std::abs(dy) > kLongestPointerStep) {
    WriteDemoRecordHeader(false, kDemoPointerPosition);
    out.PutBits(static_cast<std::uint32_t>(x) & 0xFFF, 12);
    out.PutBits(static_cast<std::uint32_t>(y) & 0xFFF, 12);
  } else if (dx != 0 || dy != 0) {
    WriteDemoRecordHeader(true, kDemoPointerStep);
    out.PutBits(static_cast<std::uint32_t>(dx) & 0x3F, 6);
    out.PutBits(static_cast<std::uint32_t>(dy) & 0x3F, 6);
  }
  demo_.stream.lastPointerX = x;
  demo_.stream.lastPointerY = y;

  bool down = false;
  int clickCode = 0;
  if (!MouseButtonOf(message.message, down, clickCode)) return;
  WriteDemoRecordHeader(true, kDemoButton);
  out.PutBits(down ? 1 : 0, 1);
  out.PutBits(static_cast<std::uint32_t>(clickCode) & 0x7, 3);
}

void LumoAppBase::SaveDemoFile() {
  if (!demo_.recording) return;
  DemoFile file;
  file.seed = randomSeed;
  file.productVersion = productVersion;
  file.markers = demo_.stream.markers;
  file.recordedLength = timing_.updateCount;
  const std::vector<std::uint8_t>& bytes = demo_.stream.records.Bytes();
  file.records.assign(bytes.begin(), bytes.begin() + demo_.stream.records.ByteLength());
  // A demo that cannot be written is not reported: the run it recorded is over.
  file.Write(demo_.fileName);
}

std::string LumoAppBase::SaveDemoForCrashReport() {
  std::string saved;
  if (demo_.recording) {
    WriteDemoRecordHeader(false, kDemoIdle);
    SaveDemoFile();
    saved = demo_.fileName;
  }
  demo_.recording = false;
  demo_.playing = false;
  return saved;
}

bool LumoAppBase::LoadDemoFile(std::string& error) {
  DemoFile file;
  if (!file.Read(demo_.fileName, productVersion, error)) return false;
  randomSeed = file.seed;
  ReseedGlobalRandom(randomSeed);
  demo_.stream.markers = std::move(file.markers);
  demo_.stream.recordedLength = file.recordedLength;
  demo_.stream.records.Wipe();
  demo_.stream.records.AssignBytes(file.records.data(), file.records.size());
  demo_.stream.StartReading();
  return true;
}

void LumoAppBase::DemoSyncBytes(Buffer& buffer) {
  if (demo_.playing) {
    if (demo_.playbackClosed) return;
    TakeDemoRecord(kDemoData);
    const auto count = static_cast<std::uint32_t>(demo_.stream.records.TakeInt32());
    demo_.stream.TakeBytesInto(count, buffer);
    return;
  }
  if (!demo_.recording) return;
  WriteDemoRecordHeader(false, kDemoData);
  demo_.stream.records.PutInt32(buffer.ByteLength());
  demo_.stream.records.PutRawBytes(buffer.DataPointer(), static_cast<std::size_t>(buffer.ByteLength()));
}

void LumoAppBase::DemoSyncFlag(bool& flag) {
  Buffer value;
  value.PutFlag(flag);
  DemoSyncBytes(value);
  value.RewindRead();
  flag = value.TakeFlag();
}

void LumoAppBase::DemoSyncText(std::string& text) {
  Buffer value;
  value.PutText(text);
  DemoSyncBytes(value);
  value.RewindRead();
  text = value.TakeText();
}

void LumoAppBase::DemoSyncRefreshRate() {
  if (display_) timing_.vsyncRefreshRate = display_->RefreshRate();
  if (!demo_.recording) return;
  WriteDemoRecordHeader(false, kDemoVideo);
  demo_.stream.records.PutFlag(screen_.windowed);
  demo_.stream.records.PutByte(static_cast<std::uint8_t>(timing_.vsyncRefreshRate));
}

void LumoAppBase::ReadDemoVideoRecord() {
  ReadDemoHeader();
  demo_.stream.ConsumeHeader();
  TakeDemoVideoState();
}

bool LumoAppBase::TakeRecordedResult(std::int32_t transferId, int& result, std::string& content) {
  if (!demo_.playing || !ReadDemoHeader() || demo_.stream.mouseKind || demo_.stream.command != kDemoHttpResult)
    return false;
  Buffer& records = demo_.stream.records;
  const int start = records.ReadPosition();
  if (records.TakeInt32() != transferId) {
    records.SeekRead(start);  // another transfer's record stays for that one
    return false;
  }
  result = records.TakeBits(8, false);
  content = records.TakeText();
  demo_.stream.ConsumeHeader();
  return true;
}

void LumoAppBase::RecordResult(std::int32_t transferId, int result, const std::string& content) {
  if (!demo_.recording) return;
  Buffer& records = demo_.stream.records;
  WriteDemoRecordHeader(false, kDemoHttpResult);
  records.PutInt32(transferId);
  records.PutBits(static_cast<std::uint32_t>(result) & 0xFF, 8);
  records.PutText(content);
}

}  // namespace Lumo
