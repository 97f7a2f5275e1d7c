/*
 * Makes deep copies of parsed element trees: Clone goes through a node's copy constructor, and a
 * list's constructor clones its items in turn, so the copy shares no node with its source.
 */
#include "engine/resources/DataElement.h"

namespace Lumo {

std::unique_ptr<DataElement> SingleDataElementW::Clone() const { return std::make_unique<SingleDataElementW>(*this); }

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) {
  items.reserve(other.items.size());
  for (const auto& item : other.items) items.push_back(item->Clone());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
  if (this == &other) return *this;
  // The old items are released last, since `other` may lie inside this list.
  std::vector<std::unique_ptr<DataElement>> copies;
  copies.reserve(other.items.size());
  for (const auto& item : other.items) copies.push_back(item->Clone());
  items = std::move(copies);
  return *this;
}

std::unique_ptr<DataElement> ListDataElement::Clone() const { return std::make_unique<ListDataElement>(*this); }

}  // namespace Lumo
