/*
 * Keeps the application's settings in the registry and makes that traffic repeatable in a demo.
 * LoadSettings settles the key and copies stored values into the volume, screen and timing state;
 * SaveSettings writes them back, and ShutDownApp runs it only if a load came first. The typed
 * readers all go through ReadRegistryValue. While a demo records, the outcome of a read, a write
 * or a key deletion is added to it, and playback takes the outcome from there. What is recorded
 * for a read does not include the setting's name, so playback has to make the same calls in the
 * same order.
 */
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/app/LumoAppBase.h"
#include "engine/base/Buffer.h"
#include "engine/base/TextConversion.h"

namespace Lumo {

using Platform::SettingType;

namespace {

// A volume as the whole percentage the settings keep, truncated.
std::int32_t VolumePercent(double volume) {
  // Converting a double outside the int range is undefined, so both ends are pinned before the
  // cast. The first test is negated because a comparison with NaN is false. A volume of 0.5 gives
  // 50.
  const double percent = volume * 100;
  if (!(percent > INT_MIN)) return INT_MIN;  // NaN too
  if (percent >= INT_MAX) return INT_MAX;
  return static_cast<std::int32_t>(percent);
}

}  // namespace

// The registry layer is demo-aware: while a demo plays, its results come from the demo and
// the settings are not touched; once the window was closed during playback, writes and
// deletions report success and reads find nothing.
bool LumoAppBase::WriteRegistryValue(const std::string& name, SettingType type, const void* data,
                                     std::uint32_t byteCount) {
  // This test comes before the demo is looked at, so without a key no demo bit is taken or
  // recorded.
  if (registryKey.empty()) return false;
  if (demo_.playing) return demo_.playbackClosed || TakeDemoBit(kDemoRegistryWrite);
  const bool written = registry_.WriteValue(registryKey, name, type, data, byteCount);
  if (demo_.recording) RecordDemoBit(kDemoRegistryWrite, written);
  return written;
}

bool LumoAppBase::StoreRegistryText(const std::string& name, const std::string& text) {
  return WriteRegistryValue(name, SettingType::kText, text.data(), static_cast<std::uint32_t>(text.size()));
}

bool LumoAppBase::ReadRegistryValue(const std::string& name, SettingType& type, void* buffer,
                                    std::uint32_t& byteCount) {
  if (registryKey.empty()) return false;
  // byteCount comes in as the buffer's capacity and goes out as the value's size, so the capacity
  // is set aside before it is overwritten.
  const std::uint32_t room = byteCount;
  Buffer& records = demo_.stream.records;
  if (demo_.playing) {
    if (demo_.playbackClosed || !TakeDemoBit(kDemoRegistryRead)) return false;
    // The fields are taken in the order the recording branch below puts them: outcome, type,
    // length, bytes. A change to one side needs the same change on the other.
    type = static_cast<SettingType>(records.TakeInt32());
    const auto length = static_cast<std::uint32_t>(records.TakeInt32());
    Buffer value;
    demo_.stream.TakeBytesInto(length, value);
    byteCount = static_cast<std::uint32_t>(value.ByteLength());
    // The recording run never read a value larger than its buffer; a stream that says
    // otherwise fills the buffer and no more.
    if (byteCount > 0) std::memcpy(buffer, value.DataPointer(), std::min(byteCount, room));
    return true;
  }
  std::vector<std::uint8_t> data;
  bool found = registry_.ReadValue(registryKey, name, type, data);
  // A value that does not fit is not read; the count tells the caller its size.
  if (found) byteCount = static_cast<std::uint32_t>(data.size());
  found = found && data.size() <= room;
  if (found && !data.empty()) std::memcpy(buffer, data.data(), data.size());
  // A value too large for the buffer is recorded as not found, with no type or length behind it,
  // just as playback stops reading after a false bit.
  if (demo_.recording) {
    RecordDemoBit(kDemoRegistryRead, found);
    if (found) {
      records.PutInt32(static_cast<std::int32_t>(type));
      records.PutInt32(static_cast<std::int32_t>(data.size()));
      records.PutRawBytes(data.data(), data.size());
    }
  }
  return found;
}

bool LumoAppBase::ReadRegistryInteger(const std::string& name, std::int32_t& value) {
  SettingType type{};
  std::int32_t stored = 0;
  std::uint32_t size = sizeof(stored);
  // The size test also turns away a played value longer than four bytes, of which only the first
  // four were copied. The caller's variable changes only on success, so a default held in it
  // survives a missing setting.
  if (!ReadRegistryValue(name, type, &stored, size) || type != SettingType::kDword || size != sizeof(stored)) {
    return false;
  }
  value = stored;
  return true;
}

bool LumoAppBase::ReadRegistryBoolean(const std::string& name, bool& flag) {
  std::int32_t value = 0;
  if (!ReadRegistryInteger(name, value)) return false;
  flag = value != 0;
  return true;
}

bool LumoAppBase::ReadRegistryBinary(const std::string& name, void* buffer, std::uint32_t& byteCount) {
  SettingType type{};
  // The type is checked after the copy, so a value of another type gives false with the buffer and
  // count already overwritten.
  return ReadRegistryValue(name, type, buffer, byteCount) && type == SettingType::kBinary;
}

bool LumoAppBase::DeleteRegistryKey(const std::wstring& name) {
  if (registryKey.empty()) return false;
  if (demo_.playing) return demo_.playbackClosed || TakeDemoBit(kDemoRegistryKeyDeletion);
  const bool deleted = registry_.DeleteKey(registryKey, NarrowString(name));
  if (demo_.recording) RecordDemoBit(kDemoRegistryKeyDeletion, deleted);
  return deleted;
}

void LumoAppBase::DeleteRegistryValue(const std::wstring& name) {
  registry_.DeleteValue(registryKey, NarrowString(name));
}

void LumoAppBase::LoadSettings() {
  settingsRead = true;
  // A RegistryKey text property replaces the key set earlier; without one the present key stays.
  // If the result is empty, the values already in memory are kept.
  registryKey = NarrowString(LookupTextOr("RegistryKey", WidenString(registryKey)));
  if (registryKey.empty()) return;

  std::int32_t value = 0;
  // Volumes are stored as whole percentages, so 85 becomes 0.85; VolumePercent does the reverse on
  // saving.
  if (ReadRegistryInteger("MusicVolume", value)) volumes_.musicVolume = value * 0.01;
  if (ReadRegistryInteger("SfxVolume", value)) volumes_.effectsVolume = value * 0.01;
  if (ReadRegistryInteger("Muted", value)) volumes_.muteCount = value;
  if (ReadRegistryInteger("ScreenMode", value)) screen_.windowed = value == 0;
  if (ReadRegistryInteger("PreferredX", value)) screen_.preferredX = value;
  if (ReadRegistryInteger("PreferredY", value)) screen_.preferredY = value;
  if (ReadRegistryInteger("CustomCursors", value)) {
    imageCursorsOn = value != 0;
    ApplyCursor();
  }
  ReadRegistryBoolean("WaitForVSync", timing_.waitForVSync);

  // The mark stays 1 while the program runs and SaveSettings sets it back to 0, so a run that ends
  // without saving leaves it at 1.
  if (!screensaverMode) {
    const std::int32_t inProgress = 1;
    WriteRegistryValue("InProgress", SettingType::kDword, &inProgress, sizeof(inProgress));
  }
}

bool LumoAppBase::SaveSettings() {
  // Muted leaves out the automatic mutes, which belong to a minimised or inactive window. With two
  // mutes of which one is automatic, 2 - 1 gives 1; with a single automatic one, 1 - 1 gives 0 and
  // the next run starts unmuted.
  const std::pair<const char*, std::int32_t> values[] = {
      {"MusicVolume", VolumePercent(volumes_.musicVolume)},
      {"SfxVolume", VolumePercent(volumes_.effectsVolume)},
      {"Muted", volumes_.muteCount - volumes_.automaticMuteCount > 0 ? 1 : 0},
      {"ScreenMode", screen_.windowed ? 0 : 1},
      {"PreferredX", screen_.preferredX},
      {"PreferredY", screen_.preferredY},
      {"CustomCursors", imageCursorsOn ? 1 : 0},
      {"InProgress", 0},
      {"WaitForVSync", timing_.waitForVSync ? 1 : 0},
  };
  bool written = true;
  for (const auto& [name, value] : values) {
    // The call stands to the left of &&, so one failed write does not keep the remaining values
    // from being written.
    written = WriteRegistryValue(name, SettingType::kDword, &value, sizeof(value)) && written;
  }
  return written;
}

}  // namespace Lumo
