#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/PropertyTables.h"
#include "engine/base/XMLParser.h"

namespace Lumo {

class Buffer;

// Reads a properties document into the application's tables:
//   <Properties>
//     <String id="...">text</String>
//     <StringArray id="..."><String>a</String><String>b</String></StringArray>
//     <Boolean id="...">yes</Boolean> <Integer id="...">0x1F</Integer> <Double id="...">0.5</Double>
//   </Properties>
// A String, Boolean, Integer or Double replaces a value of the same id; a StringArray
// whose id already has a list is ignored. Parsing stops at the first error; values
// stored before it stay. The error text ends with " on Line " and the line.
class PropertiesParser {
 public:
  explicit PropertiesParser(PropertyTables& tables);
  virtual ~PropertiesParser();
  PropertiesParser(const PropertiesParser&) = delete;
  PropertiesParser& operator=(const PropertiesParser&) = delete;

  // Parses the buffer as UTF-8; true when no error was recorded.
  bool ParseBuffer(const Buffer& buffer);
  std::wstring ErrorMessage() const { return errorText_; }

 private:
  bool ParseDocument();
  bool ReadPropertiesBody();
  bool ReadElementText(std::wstring& text);
  bool ReadStringArray(std::vector<std::string>& list);
  bool ReadBoolean(const std::string& id);
  template <typename T>
  bool ReadNumber(const std::string& id, bool (*parse)(std::wstring_view, T&), std::map<std::string, T>& table,
                  const wchar_t* errorLabel);
  bool Fail(const std::wstring& text);

  PropertyTables& tables_;
  std::unique_ptr<XMLParser> reader_;
  std::wstring errorText_;
  bool failed_ = false;
};

}  // namespace Lumo
