#pragma once
// "Is this component a T?" for the per-frame lookups (GetComponent, the world's lists). A
// dynamic_cast walks the class tree and compares type names on every call; the answer only
// depends on the component's concrete type, so it is worked out once per (T, concrete type) and
// then read from a small table indexed by the concrete type's number.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"

namespace engine {

/// A number for each concrete component type met, from 1 (0: not yet numbered).
std::uint32_t concreteTypeNumber(const std::type_info& type);

template <class T>
bool rememberedIsA(const Component& c) {
    // Per thread: the table is written on first sight of a concrete type.
    thread_local std::vector<std::int8_t> known;  // 0 unknown, 1 no, 2 yes; by type number
    std::uint32_t n = c.concreteTypeNumber();
    if (n < known.size() && known[n] != 0) return known[n] == 2;
    const bool yes = dynamic_cast<const T*>(&c) != nullptr;
    if (n >= known.size()) known.resize(n + 1, 0);
    known[n] = yes ? 2 : 1;
    return yes;
}

template <class T>
bool isComponentOf(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;  // Component itself, or one of its own bases
    } else {
        return rememberedIsA<T>(c);
    }
}

/// `c` as a T, or nullptr.
template <class T>
T* componentAs(Component* c) {
    if (!isComponentOf<T>(*c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component
    }
}

}  // namespace engine
