#pragma once
// How the kinds of field value are written to and read from JSON (scene data, the inspector),
// and how operation arguments are parsed from text. The registry of component types builds on
// these; plain records and enumerations use them directly.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/named_enum.h"
#include "platform/core/object.h"

namespace engine {

class Component;
class GameObject;
class World;
using Json = nlohmann::json;

/// A field value that does not fit its field; the loader adds the file and JSON path.
class FieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// What a field reader needs from the loader: the world, and late binding of references.
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    virtual World& world() = 0;
    /// Bind `apply` to the object at `path` once every object of the load exists.
    /// An empty path binds nothing. An unknown path is a load error.
    virtual void deferObject(std::string path, std::function<void(GameObject*)> apply) = 0;
};

/// What a field writer needs: how to name another object.
class WriteContext {
  public:
    virtual ~WriteContext() = default;
    virtual std::string pathOf(const GameObject* object) = 0;
};

/// An enumeration declared with ENGINE_NAMED_ENUM (platform/core/named_enum.h).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enumMemberNames(e);
};

/// Names of a named enumeration's members, by value.
template <NamedEnum E>
constexpr auto enumNames() {
    return enumMemberNames(E{});
}

/// A plain record whose fields are listed for the inspector and the loader.
/// Specialise with `static void fields(RecordFields<T>&)`.
template <class T>
struct Reflect;

/// How a C++ value is written to and read from JSON. Specialised per type; `kind()` describes
/// the value's shape for the registry's schema ("float", {"list": ...}, {"enum": [...]}).
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept Encodable = requires(const T& value, T& target, WriteContext& w, ReadContext& r,
                             const Json& j) {
    { FieldCodec<T>::write(value, w) } -> std::convertible_to<Json>;
    FieldCodec<T>::read(j, target, r);
    { FieldCodec<T>::kind() } -> std::convertible_to<Json>;
};

// ---- codecs for the basic kinds -------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static Json kind() { return "bool"; }
    static Json write(bool v, WriteContext&) { return v; }
    static void read(const Json& j, bool& v, ReadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        v = j.get<bool>();
    }
};

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static Json kind() {
        if constexpr (std::is_floating_point_v<T>) return sizeof(T) == 4 ? "float" : "double";
        return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    }
    static Json write(T v, WriteContext&) { return v; }
    static void read(const Json& j, T& v, ReadContext&) {
        if (!j.is_number()) throw FieldError("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) throw FieldError("expected a whole number");
            // A value that does not fit would be silently cut to something else.
            bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                               : std::in_range<T>(j.get<std::int64_t>());
            if (!fits) throw FieldError(j.dump() + " is out of range");
        }
        v = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static Json kind() { return "string"; }
    static Json write(const std::string& v, WriteContext&) { return v; }
    static void read(const Json& j, std::string& v, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected a string");
        v = j.get<std::string>();
    }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static Json kind() {
        Json members = Json::array();
        for (std::string_view name : enumNames<E>()) members.push_back(std::string(name));
        return Json{{"enum", members}};
    }
    static Json write(E v, WriteContext&) {
        auto index = static_cast<std::size_t>(v);
        constexpr auto names = enumNames<E>();
        return index < names.size() ? Json(std::string(names[index])) : Json(static_cast<int>(v));
    }
    static void read(const Json& j, E& v, ReadContext&) {
        constexpr auto names = enumNames<E>();
        if (j.is_number_integer()) {
            // Only the numbers of named members: anything else has no name to write back.
            if (j.is_number_unsigned()
                    ? j.get<std::uint64_t>() >= names.size()
                    : (j.get<std::int64_t>() < 0 || j.get<std::int64_t>() >= std::ssize(names)))
                throw FieldError(j.dump() + " is out of range for the enumeration");
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (j.is_string()) {
            auto text = j.get<std::string>();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == text) {
                    v = static_cast<E>(i);
                    return;
                }
            }
            throw FieldError("'" + text + "' is not a member of the enumeration");
        }
        throw FieldError("expected an enumeration member name");
    }
};

namespace detail {
inline float jsonFloat(const Json& j, std::size_t i) {
    if (!j[i].is_number()) throw FieldError("expected numbers in the array");
    return j[i].get<float>();
}
inline void expectArray(const Json& j, std::size_t minSize, std::size_t maxSize) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize)
        throw FieldError("expected an array of " + std::to_string(minSize) +
                         (minSize == maxSize ? "" : " to " + std::to_string(maxSize)) + " numbers");
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static Json kind() { return "vector2"; }
    static Json write(Vector2 v, WriteContext&) { return Json::array({v.x, v.y}); }
    static void read(const Json& j, Vector2& v, ReadContext&) {
        detail::expectArray(j, 2, 2);
        v = {detail::jsonFloat(j, 0), detail::jsonFloat(j, 1)};
    }
};

template <>
struct FieldCodec<Vector3> {
    static Json kind() { return "vector3"; }
    static Json write(Vector3 v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
    static void read(const Json& j, Vector3& v, ReadContext&) {
        detail::expectArray(j, 2, 3);
        v = {detail::jsonFloat(j, 0), detail::jsonFloat(j, 1),
             j.size() > 2 ? detail::jsonFloat(j, 2) : 0.0f};
    }
};

/// Colours read as [r,g,b(,a)] in 0..1 or as "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static Json kind() { return "color"; }
    static Json write(Color c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void read(const Json& j, Color& c, ReadContext&);
};

/// Rotations read as a z angle in degrees, or [x,y,z] Euler degrees, or [x,y,z,w].
template <>
struct FieldCodec<Quaternion> {
    static Json kind() { return "rotation"; }
    static Json write(Quaternion q, WriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
    static void read(const Json& j, Quaternion& q, ReadContext&);
};

template <>
struct FieldCodec<Rect> {
    static Json kind() { return "rect"; }
    static Json write(Rect r, WriteContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
    static void read(const Json& j, Rect& r, ReadContext&) {
        detail::expectArray(j, 4, 4);
        r = {detail::jsonFloat(j, 0), detail::jsonFloat(j, 1), detail::jsonFloat(j, 2),
             detail::jsonFloat(j, 3)};
    }
};

template <class T>
requires Encodable<T>
struct FieldCodec<std::vector<T>> {
    static Json kind() { return Json{{"list", FieldCodec<T>::kind()}}; }
    static Json write(const std::vector<T>& v, WriteContext& w) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::write(item, w));
        return out;
    }
    static void read(const Json& j, std::vector<T>& v, ReadContext& r) {
        if (!j.is_array()) throw FieldError("expected an array");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::read(j[i], v[i], r);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
};

// ---- plain records --------------------------------------------------------------------------

/// Collects the fields of a record type for FieldCodec.
template <class T>
class RecordFields {
  public:
    struct Entry {
        std::string name;
        Json (*kind)();
        std::function<Json(const T&, WriteContext&)> write;
        std::function<void(const Json&, T&, ReadContext&)> read;
    };
    template <class M>
    RecordFields& field(std::string name, M T::*member) {
        entries.push_back(
            {std::move(name), &FieldCodec<M>::kind,
             [member](const T& o, WriteContext& w) { return FieldCodec<M>::write(o.*member, w); },
             [member](const Json& j, T& o, ReadContext& r) {
                 FieldCodec<M>::read(j, o.*member, r);
             }});
        return *this;
    }
    std::vector<Entry> entries;
};

template <class T>
concept RecordType = requires(RecordFields<T>& f) {
    Reflect<T>::fields(f);
};

template <RecordType T>
struct FieldCodec<T> {
    static Json kind() {
        Json fields = Json::array();
        for (const auto& e : table().entries) fields.push_back(Json::array({e.name, e.kind()}));
        return Json{{"record", fields}};
    }
    static const RecordFields<T>& table() {
        static const RecordFields<T> fields = [] {
            RecordFields<T> f;
            Reflect<T>::fields(f);
            return f;
        }();
        return fields;
    }
    static Json write(const T& v, WriteContext& w) {
        Json out = Json::object();
        for (const auto& e : table().entries) out[e.name] = e.write(v, w);
        return out;
    }
    static void read(const Json& j, T& v, ReadContext& r) {
        if (!j.is_object()) throw FieldError("expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& entries = table().entries;
            auto found = std::find_if(entries.begin(), entries.end(),
                                      [&](const auto& e) { return e.name == it.key(); });
            if (found == entries.end()) throw FieldError("unknown field '" + it.key() + "'");
            try {
                found->read(it.value(), v, r);
            } catch (const FieldError& e) {
                throw FieldError(it.key() + ": " + e.what());
            }
        }
    }
};

/// A read-only view of a record held elsewhere (e.g. the store's level record): written in full
/// for the inspector, never read from scene data.
template <RecordType T>
struct FieldCodec<T*> {
    static Json kind() { return Json{{"view", FieldCodec<T>::kind()}}; }
    static Json write(const T* v, WriteContext& w) {
        return v ? FieldCodec<T>::write(*v, w) : Json(nullptr);
    }
    static void read(const Json& j, T*&, ReadContext&) {
        if (!j.is_null()) throw FieldError("this field is set while playing, not in data");
    }
};

// ---- text arguments for operations called by name --------------------------------------------

/// Parse one text argument of an operation called by name (script, button, animation event).
template <class T>
T argumentFromText(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        throw FieldError("expected true or false, got '" + std::string(text) + "'");
    } else if constexpr (std::is_integral_v<T>) {
        T value{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || ptr != text.data() + text.size())
            throw FieldError("expected a whole number, got '" + std::string(text) + "'");
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        T value{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || ptr != text.data() + text.size())
            throw FieldError("expected a number, got '" + std::string(text) + "'");
        return value;
    } else if constexpr (NamedEnum<T>) {
        constexpr auto names = enumNames<T>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) return static_cast<T>(i);
        int number = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc{} || ptr != text.data() + text.size() || text.empty())
            throw FieldError("'" + std::string(text) + "' is not a member of the enumeration");
        if (number < 0 || number >= std::ssize(names))
            throw FieldError(std::string(text) + " is out of range for the enumeration");
        return static_cast<T>(number);
    } else {
        static_assert(sizeof(T) == 0, "this argument type cannot be given as text");
    }
}

}  // namespace engine
