/*
 * Gives each new object its own life token and an atomically counted id from 1.
 */
#include "platform/core/object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> gNextInstanceId{1};
}

Object::Object()
    : alive_(std::make_shared<const int>(0)), instanceId_(gNextInstanceId.fetch_add(1)) {
}

Object::~Object() = default;

}  // namespace engine
