/*
 * Reads colours and rotations from JSON and answers lookups over the registered component types.
 * Member lookups walk from a type up its base chain, so a derived type's entry hides a base entry
 * of the same name. The registry owns the type records and indexes them by C++ type as well.
 */
#include "platform/core/reflection.h"

#include "platform/core/component.h"

namespace engine {

namespace {
// Scales two hex digits by 1/255: "80" is 128, which gives about 0.502. Both characters must be
// consumed, so "8g" throws.
float hexPair(const std::string& text, std::size_t at) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    if (ec != std::errc{} || ptr != text.data() + at + 2)
        throw FieldError("bad colour '" + text + "'");
    return static_cast<float>(value) / 255.0f;
}
}  // namespace

void FieldCodec<Color>::read(const Json& j, Color& c, ReadContext&) {
    if (j.is_string()) {
        auto text = j.get<std::string>();
        // These lengths keep hexPair inside the text: the last pair starts at 5 of 7 characters,
        // or at 7 of 9.
        if (text.size() != 7 && text.size() != 9) throw FieldError("expected #rrggbb or #rrggbbaa");
        if (text[0] != '#') throw FieldError("expected #rrggbb or #rrggbbaa");
        c = {hexPair(text, 1), hexPair(text, 3), hexPair(text, 5),
             text.size() == 9 ? hexPair(text, 7) : 1.0f};
        return;
    }
    detail::expectArray(j, 3, 4);
    c = {detail::jsonFloat(j, 0), detail::jsonFloat(j, 1), detail::jsonFloat(j, 2),
         j.size() > 3 ? detail::jsonFloat(j, 3) : 1.0f};
}

void FieldCodec<Quaternion>::read(const Json& j, Quaternion& q, ReadContext&) {
    if (j.is_number()) {
        q = Quaternion::fromZ(j.get<float>());
        return;
    }
    detail::expectArray(j, 3, 4);
    if (j.size() == 3) {
        q = Quaternion::euler(detail::jsonFloat(j, 0), detail::jsonFloat(j, 1),
                              detail::jsonFloat(j, 2));
    } else {
        // Four numbers are the quaternion itself, normalised because written data need not have
        // unit length.
        q = Quaternion{detail::jsonFloat(j, 0), detail::jsonFloat(j, 1), detail::jsonFloat(j, 2),
                       detail::jsonFloat(j, 3)}
                .normalized();
    }
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

// Tries the whole base chain for an exact arity before falling back to the name alone. A base
// method with the right arity therefore wins over a derived one with another, and the result may
// still have a different arity.
const MethodInfo* TypeInfo::findMethod(std::string_view methodName, std::size_t arity) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == methodName && m.arity == arity) return &m;
    return findMethod(methodName);
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the root base first, so inherited fields come before a type's
    // own.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields) out.push_back(&f);
    return out;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // The name lookup also matches short names, so a full name equal to another type's short name
    // is refused too.
    if (find(info->fullName) || byType_.count(info->type))
        throw std::logic_error("component type registered twice: " + info->fullName);
    TypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Full names of all types are tried before any short name; a short name shared by two types gives
// the one registered first.
const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->fullName == name) return t.get();
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

}  // namespace engine
