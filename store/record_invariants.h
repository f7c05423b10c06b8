#pragma once
// What the rest of the game relies on in a progress record, checked in one place.

#include <string>
#include <vector>

#include "store/store_data.h"

namespace StoreManagement {

/// One line per broken invariant of `record`; empty when the record is sound.
std::vector<std::string> findInvariantBreaks(const StoreData& record);

}  // namespace StoreManagement
