#pragma once
// Orders object codes for display by the sort fields of their data table. Names compare with
// CompareTextEmptyLast (case-sensitive), so unnamed rows go last; equal keys keep their order.
// Without the table the codes stay as they are.

#include <cstddef>

#include "base/type_code.h"

namespace tessera {

// Category text, then the integer sort field, then name.
void SortUnitCodes(TypeCode* codes, std::size_t count);
// Category text, then name.
void SortItemCodes(TypeCode* codes, std::size_t count);
void SortDoodadCodes(TypeCode* codes, std::size_t count);
void SortDestructableCodes(TypeCode* codes, std::size_t count);
void SortAbilityCodes(TypeCode* codes, std::size_t count);
// Name only.
void SortCliffCodes(TypeCode* codes, std::size_t count);

}  // namespace tessera
