#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "engine/app/DemoFileNumber.h"
#include "engine/app/LumoAppBase.h"
#include "engine/base/DataFolder.h"
#include "engine/base/TextConversion.h"

namespace Lumo {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The arguments as one command-line text, the way the process would have been started
// with it: an argument holding blanks is put in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    if (!text.empty()) text += ' ';
    text += std::any_of(argument.begin(), argument.end(), IsBlank) ? '"' + argument + '"' : argument;
  }
  return text;
}

// A count as the C library's atoi reads it (leading digits), limited to the int range. It
// is handed back in 64 bits, so that the arithmetic on counts and file numbers cannot wrap.
std::int64_t CountOf(const std::string& value) {
  return std::clamp<long>(std::strtol(value.c_str(), nullptr, 10), INT_MIN, INT_MAX);
}

// Demo files live in the data folder unless their name says where they are.
std::string InDataFolder(const std::string& fileName) {
  return IsAbsoluteDemoPath(fileName) ? fileName : GetDataFolder() + fileName;
}

}  // namespace

void LumoAppBase::SetCommandLine(int argc, const char* const argv[]) {
  commandLineArguments_.clear();
  for (int i = 1; i < argc; ++i) commandLineArguments_.emplace_back(argv[i]);
}

void LumoAppBase::ReadCommandLine() {
  commandLineRead = true;
  const std::string text = JoinCommandLine(commandLineArguments_);
  if (!text.empty()) SplitCommandLine(text);
}

void LumoAppBase::SplitCommandLine(const std::string& text) {
  std::string name;
  std::string value;
  bool inQuotes = false;
  bool valueMode = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    bool optionEnds = false;
    if (c == '"') {
      inQuotes = !inQuotes;
      optionEnds = !inQuotes;
    } else if (IsBlank(c) && !inQuotes) {
      optionEnds = true;
    } else if (c == '=') {
      valueMode = true;
    } else {
      (valueMode ? value : name) += c;
    }
    if (optionEnds || i + 1 == text.size()) {
      if (!name.empty()) ApplyCommandLineOption(name, value);
      name.clear();
      value.clear();
      valueMode = false;
    }
  }
}

void LumoAppBase::ApplyCommandLineOption(const std::string& name, const std::string& value) {
  if (name == "-play") {
    demo_.playing = true;
    demo_.recording = false;
  } else if (name == "-recnum") {
    std::int64_t keep = CountOf(value);
    if (keep <= 0) keep = 5;
    const std::int64_t last = NextDemoFileNumber(GetDataFolder(), demo_.baseName, static_cast<int>(keep), true);
    demo_.fileName = InDataFolder(demo_.baseName + std::to_string(last + 1) + ".dmo");
    demo_.recording = true;
    demo_.playing = false;
  } else if (name == "-playnum") {
    const std::int64_t back = std::max<std::int64_t>(CountOf(value) - 1, 0);
    const std::int64_t last = NextDemoFileNumber(GetDataFolder(), demo_.baseName, static_cast<int>(back), false);
    demo_.fileName = InDataFolder(demo_.baseName + std::to_string(last - back) + ".dmo");
    demo_.playing = true;
    demo_.recording = false;
  } else if (name == "-record") {
    demo_.recording = true;
    demo_.playing = false;
  } else if (name == "-demofile") {
    demo_.fileName = InDataFolder(value);
  } else if (name == "-crash") {
    // The crash reporter takes over as after an access fault.
    std::raise(SIGSEGV);
  } else if (name == "-screensaver") {
    screensaverMode = true;
  } else if (name == "-changedir") {
    startFolder = value;
  } else {
    ShowFatalError(LookupTextOr("INVALID_COMMANDLINE_PARAM", L"Invalid command line parameter: ") + WidenString(name));
    TerminateNow(0);
  }
}

}  // namespace Lumo
