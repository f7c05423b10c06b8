#pragma once
// Which watched transforms changed (see Transform::watchChanges), for a system that keeps results
// worked out from them and can bring only the affected ones up to date (the UI's places of
// elements whose scale or turn an animation moves every frame).

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

/// Appends to `out` every watched transform changed after the stamp `since` (a value of
/// Transform::watchedChangeStamp()), possibly more than once; false when too many changed since
/// to tell which (the caller works everything out again). The pointers are only to compare with:
/// a transform freed since may be among them.
bool watchedChangesSince(std::uint64_t since, std::vector<const Transform*>& out);

}  // namespace engine
