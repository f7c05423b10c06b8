#pragma once
// An enumeration declared together with the names scenes, saves, `inspect` and calls by name
// write its members by: the enumerators themselves, numbered from 0 in order. One list serves
// the code and the data, so a member cannot be added to one and forgotten in the other.
//
//   ENGINE_NAMED_ENUM(Ease, int, Linear, InQuad, OutQuad)        at namespace scope
//   ENGINE_NESTED_NAMED_ENUM(GameState, int, MainMenu, GamePlay)  inside a class
//
// Members take no explicit values: a member's number is its place in the list.

#include <array>
#include <cstddef>
#include <string_view>

namespace engine::detail {

constexpr std::size_t countEnumerators(std::string_view list) {
    std::size_t count = 1;
    for (char c : list) count += c == ',' ? 1 : 0;
    return count;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> splitEnumerators(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t end = list.find(',', at);
        if (end == std::string_view::npos) end = list.size();
        std::string_view name = list.substr(at, end - at);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        names[i] = name;
        at = end + 1;
    }
    return names;
}

}  // namespace engine::detail

#define ENGINE_ENUM_MEMBER_NAMES(...)                                                     \
    ::engine::detail::splitEnumerators<::engine::detail::countEnumerators(#__VA_ARGS__)>( \
        #__VA_ARGS__)

/// Found by argument-dependent lookup from the enumeration's own namespace.
#define ENGINE_NAMED_ENUM(Name, Underlying, ...)            \
    enum class Name : Underlying { __VA_ARGS__ };           \
    [[maybe_unused]] constexpr auto enumMemberNames(Name) { \
        return ENGINE_ENUM_MEMBER_NAMES(__VA_ARGS__);       \
    }

/// Found by argument-dependent lookup as a friend of the enclosing class.
#define ENGINE_NESTED_NAMED_ENUM(Name, Underlying, ...) \
    enum class Name : Underlying { __VA_ARGS__ };       \
    friend constexpr auto enumMemberNames(Name) {       \
        return ENGINE_ENUM_MEMBER_NAMES(__VA_ARGS__);   \
    }
