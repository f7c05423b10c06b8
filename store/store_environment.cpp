/*
 * Anchors the interface's vtable here through its out-of-line destructor.
 */
#include "store/store_environment.h"

namespace StoreManagement {

StoreEnvironment::~StoreEnvironment() = default;

}  // namespace StoreManagement
