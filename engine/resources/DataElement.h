#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Lumo {

// One node of a parsed description statement: a word or a list of nodes.
class DataElement {
 public:
  explicit DataElement(bool list) : isList(list) {}
  virtual ~DataElement() = default;

  // A deep copy.
  virtual std::unique_ptr<DataElement> Clone() const = 0;

  const bool isList;

 protected:
  DataElement(const DataElement&) = default;
  DataElement& operator=(const DataElement&) = delete;
};

// A word as it was written, quote characters included.
class SingleDataElementW : public DataElement {
 public:
  SingleDataElementW() : DataElement(false) {}
  explicit SingleDataElementW(std::wstring word) : DataElement(false), text(std::move(word)) {}
  SingleDataElementW(const SingleDataElementW& other) = default;

  std::unique_ptr<DataElement> Clone() const override;

  std::wstring text;
};

// An ordered list of elements it owns; copies clone every item.
class ListDataElement : public DataElement {
 public:
  ListDataElement() : DataElement(true) {}
  ListDataElement(const ListDataElement& other);
  ListDataElement& operator=(const ListDataElement& other);

  std::unique_ptr<DataElement> Clone() const override;

  std::vector<std::unique_ptr<DataElement>> items;
};

}  // namespace Lumo
