/*
 * Reads and fills the application's table of named properties, which holds texts, booleans,
 * integers and doubles apart. LoadPropertiesFile hands a whole file to the parser, which works on
 * the same table that the setters and the text lookups use.
 */
#include "engine/app/LumoAppBase.h"
#include "engine/base/Buffer.h"
#include "engine/base/PropertiesParser.h"
#include "engine/base/TextConversion.h"

namespace Lumo {

std::wstring LumoAppBase::LookupText(const std::string& key) const { return LookupTextOr(key, L""); }

std::wstring LumoAppBase::LookupTextOr(const std::string& key, const std::wstring& fallback) const {
  // The fallback serves only a missing key; a text stored as empty is returned empty.
  const auto found = properties.strings.find(key);
  return found == properties.strings.end() ? fallback : found->second;
}

void LumoAppBase::SetStringProperty(const std::string& key, const std::wstring& text) {
  properties.strings[key] = text;
}

void LumoAppBase::SetBooleanProperty(const std::string& key, bool value) { properties.booleans[key] = value; }

void LumoAppBase::SetIntegerProperty(const std::string& key, int value) { properties.integers[key] = value; }

void LumoAppBase::SetDoubleProperty(const std::string& key, double value) { properties.doubles[key] = value; }

bool LumoAppBase::LoadPropertiesFile(const std::string& path, bool required, bool checkSignature) {
  Buffer buffer;
  if (!LoadFileIntoBuffer(path, buffer)) {
    // Only a file that cannot be loaded is excused by required being false. An optional file that
    // loads but fails its signature or parsing still gives an error and false.
    if (!required) return true;
    ShowFatalError(LookupTextOr("UNABLE_OPEN_PROPERTIES", L"Unable to open properties file ") + WidenString(path));
    return false;
  }
  // The signature is checked before parsing, so a file that fails it changes no property.
  if (checkSignature && !VerifyBufferSignature(buffer, path)) {
    ShowFatalError(LookupTextOr("PROPERTIES_SIG_FAILED", L"Signature check failed on ") + WidenString(path));
    return false;
  }
  PropertiesParser parser(properties);
  if (!parser.ParseBuffer(buffer)) {
    ShowFatalError(parser.ErrorMessage());
    return false;
  }
  return true;
}

}  // namespace Lumo
