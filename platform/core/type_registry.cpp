/*
 * Holds the component type tables and answers lookups in them. Registration passes a new table to
 * insert, which keeps it and enters its address in indexes by C++ type, type number, full name and
 * short name; fields and operations are added afterwards through that address. Member lookups walk
 * from a type towards its base, so a derived entry hides a base one of the same name.
 */
#include "platform/core/type_registry.h"

#include "platform/core/component.h"

namespace engine {

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName, std::size_t arity) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == methodName && m.arity == arity) return &m;
    // No overload takes that many arguments; calling the one returned here throws FieldError over
    // the count.
    return findMethod(methodName);
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// The pointers lead into the fields vectors, so adding a field later can invalidate them.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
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
    // find tries short names too: after "A.Door", a full name of plain "Door" is refused. Throwing
    // before the indexes change leaves them intact.
    if (find(info->fullName) || byType_.count(info->type))
        throw std::logic_error("component type registered twice: " + info->fullName);
    TypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    // Number 5 with two slots grows the table to six; gaps stay nullptr, meaning unknown.
    if (ref.typeNumber >= byNumber_.size()) byNumber_.resize(ref.typeNumber + 1, nullptr);
    byNumber_[ref.typeNumber] = &ref;
    byFullName_.emplace(ref.fullName, &ref);
    byShortName_.emplace(ref.name, &ref);  // the first of a short name keeps it
    // Moving the owner leaves the TypeInfo in place, so ref and the indexed addresses stay valid.
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    if (auto full = byFullName_.find(name); full != byFullName_.end()) return full->second;
    if (auto shortName = byShortName_.find(name); shortName != byShortName_.end())
        return shortName->second;
    return nullptr;
}

}  // namespace engine
