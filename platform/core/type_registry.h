#pragma once
// Field and operation tables of component types. One table serves the scene loader, button and
// animation-event bindings, delayed calls and messages by name, and the automation inspector.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"

namespace engine {

// ---- component type tables --------------------------------------------------------------------

/// One scene-visible field of a component type.
struct FieldInfo {
    std::string name;
    /// The value's shape, for the registry's schema (see FieldCodec::kind).
    Json (*kind)() = nullptr;
    std::function<Json(const Component&, WriteContext&)> write;
    /// Empty for read-only fields.
    std::function<void(Component&, const Json&, ReadContext&)> read;
};

/// One operation of a component type, callable by name with text arguments.
struct MethodInfo {
    std::string name;
    std::size_t arity = 0;
    /// Returns the operation's result as JSON (null for none).
    std::function<Json(Component&, std::span<const std::string>)> call;
};

/// Everything the engine knows about a component type.
struct TypeInfo {
    std::string name;      ///< short name, as scenes and scripts write it
    std::string fullName;  ///< dotted name with namespace ("Brindle.Dialueges.DialogueManager")
    std::type_index type = typeid(void);
    /// The concrete type's number (see type_match.h), which finds this table from a component.
    std::uint32_t typeNumber = 0;
    const TypeInfo* base = nullptr;
    int executionOrder = 0;  ///< lower runs first within each life-cycle phase
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// Field by name, searching base types too.
    const FieldInfo* findField(std::string_view fieldName) const;
    /// Operation by name, searching base types too.
    const MethodInfo* findMethod(std::string_view methodName) const;
    /// Operation by name taking `arity` arguments (overloads registered under one name), else
    /// the first of that name.
    const MethodInfo* findMethod(std::string_view methodName, std::size_t arity) const;
    /// Every field including those of base types, base first.
    std::vector<const FieldInfo*> allFields() const;
    bool isA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

/// A number for each concrete component type met, from 1 (see type_match.h).
std::uint32_t concreteTypeNumber(const std::type_info& type);

/// The table of every component type. Filled once at start by explicit registration calls.
class TypeRegistry {
  public:
    /// The process-wide table (type descriptions are static facts, like RTTI).
    static TypeRegistry& global();

    /// Register T under `fullName` (the short name is the part after the last dot).
    template <class T, class Base = void>
    TypeBuilder<T> add(std::string fullName);

    const TypeInfo* find(std::type_index type) const;
    /// By the concrete type's number (a component's concreteTypeNumber()): one index, no hash.
    const TypeInfo* findByNumber(std::uint32_t number) const {
        return number < byNumber_.size() ? byNumber_[number] : nullptr;
    }
    /// By full name, else by short name (the first registered of that name).
    const TypeInfo* find(std::string_view name) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

  private:
    /// Hashes names for lookups by a string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    using NameIndex = std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>>;

    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<TypeInfo*> byNumber_;
    NameIndex byFullName_;
    NameIndex byShortName_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class Owner>
    TypeBuilder& field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back({std::move(name), &FieldCodec<M>::kind,
                                [member](const Component& c, WriteContext& w) {
                                    return FieldCodec<M>::write(static_cast<const T&>(c).*member,
                                                                w);
                                },
                                [member](Component& c, const Json& j, ReadContext& r) {
                                    FieldCodec<M>::read(j, static_cast<T&>(c).*member, r);
                                }});
        return *this;
    }

    /// A field kept behind a getter and a setter (a setter that notices the change). Data is read
    /// into a copy of the current value, so keys a record leaves out keep their values, as a
    /// plain field's do, and a bad value changes nothing.
    template <class R, class Owner, class A>
    TypeBuilder& field(std::string name, R (Owner::*get)() const, void (Owner::*set)(A)) {
        static_assert(std::is_base_of_v<Owner, T>);
        using V = std::decay_t<R>;
        static_assert(std::is_same_v<V, std::decay_t<A>>, "getter and setter of one value");
        info_.fields.push_back({std::move(name), &FieldCodec<V>::kind,
                                [get](const Component& c, WriteContext& w) {
                                    return FieldCodec<V>::write((static_cast<const T&>(c).*get)(),
                                                                w);
                                },
                                [get, set](Component& c, const Json& j, ReadContext& r) {
                                    T& self = static_cast<T&>(c);
                                    V value = (self.*get)();
                                    FieldCodec<V>::read(j, value, r);
                                    (self.*set)(value);
                                }});
        return *this;
    }

    /// A field shown by the inspector but never set from data (live state).
    template <class M, class Owner>
    TypeBuilder& readOnly(std::string name, M Owner::*member) {
        info_.fields.push_back({std::move(name),
                                &FieldCodec<M>::kind,
                                [member](const Component& c, WriteContext& w) {
                                    return FieldCodec<M>::write(static_cast<const T&>(c).*member,
                                                                w);
                                },
                                {}});
        return *this;
    }

    /// A field backed by accessor functions.
    template <class V>
    TypeBuilder& property(std::string name, std::function<V(const T&)> get,
                          std::function<void(T&, V)> set = {}) {
        FieldInfo f{std::move(name),
                    &FieldCodec<V>::kind,
                    [get](const Component& c, WriteContext& w) {
                        return FieldCodec<V>::write(get(static_cast<const T&>(c)), w);
                    },
                    {}};
        if (set) {
            f.read = [set](Component& c, const Json& j, ReadContext& r) {
                V value{};
                FieldCodec<V>::read(j, value, r);
                set(static_cast<T&>(c), value);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// An operation callable by name; its arguments are parsed from text.
    template <class R, class Owner, class... Args>
    TypeBuilder& method(std::string name, R (Owner::*fn)(Args...)) {
        static_assert(std::is_base_of_v<Owner, T>);
        return addMethod<R, Args...>(std::move(name), [fn](T& self, auto&&... args) -> R {
            return (self.*fn)(std::forward<decltype(args)>(args)...);
        });
    }
    /// The same for a const operation (the accessors `getX`).
    template <class R, class Owner, class... Args>
    TypeBuilder& method(std::string name, R (Owner::*fn)(Args...) const) {
        static_assert(std::is_base_of_v<Owner, T>);
        return addMethod<R, Args...>(std::move(name), [fn](T& self, auto&&... args) -> R {
            return (self.*fn)(std::forward<decltype(args)>(args)...);
        });
    }

    /// A base whose fields and operations its derived types share; scenes place only those.
    TypeBuilder& baseOnly() {
        info_.create = nullptr;
        return *this;
    }

    TypeBuilder& order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

  private:
    template <class R, class... Args, class Fn>
    TypeBuilder& addMethod(std::string name, Fn fn) {
        info_.methods.push_back({std::move(name), sizeof...(Args),
                                 [fn](Component& c, std::span<const std::string> args) -> Json {
                                     return invoke<R, Args...>(static_cast<T&>(c), fn, args,
                                                               std::index_sequence_for<Args...>{});
                                 }});
        return *this;
    }

    template <class R, class... Args, class Fn, std::size_t... I>
    static Json invoke(T& self, const Fn& fn, std::span<const std::string> args,
                       std::index_sequence<I...>) {
        if (args.size() != sizeof...(Args))
            throw FieldError("expects " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                             std::to_string(args.size()));
        // Parse every argument before calling, so a bad one leaves nothing half done.
        std::tuple<std::decay_t<Args>...> parsed{argumentFromText<std::decay_t<Args>>(args[I])...};
        (void)parsed;
        if constexpr (std::is_void_v<R>) {
            fn(self, std::move(std::get<I>(parsed))...);
            return nullptr;
        } else if constexpr (Encodable<std::decay_t<R>>) {
            struct NoPaths : WriteContext {
                std::string pathOf(const GameObject*) override { return {}; }
            } paths;
            return FieldCodec<std::decay_t<R>>::write(fn(self, std::move(std::get<I>(parsed))...),
                                                      paths);
        } else {
            fn(self, std::move(std::get<I>(parsed))...);
            return nullptr;
        }
    }

    TypeInfo& info_;
};

template <class T, class Base>
TypeBuilder<T> TypeRegistry::add(std::string fullName) {
    auto info = std::make_unique<TypeInfo>();
    auto dot = fullName.rfind('.');
    info->name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    info->fullName = std::move(fullName);
    info->type = std::type_index(typeid(T));
    info->typeNumber = concreteTypeNumber(typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        info->base = find<Base>();
        if (!info->base)
            throw std::logic_error("register the base type of " + info->name + " first");
        info->executionOrder = info->base->executionOrder;
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    return TypeBuilder<T>(insert(std::move(info)));
}

}  // namespace engine
