#pragma once
// Field lists of the progress record types, so that the engine can show them (inspect) and
// read them as JSON records, by the names the save file uses.

#include <array>
#include <string_view>

#include "platform/core/field_codec.h"
#include "store/game_store.h"
#include "store/save_record_fields.h"
#include "store/store_data.h"

namespace engine {

/// The save file's value fields of a record, by the same names.
template <class Record, class Fields>
void addSaveFields(RecordFields<Record>& f, const Fields& fields) {
    StoreManagement::forEachSaveField(
        fields, [&](const char* name, auto member) { f.field(name, member); });
}

/// A level record: design figures, then the current attempt's figures.
template <>
struct Reflect<StoreManagement::LevelDesignData> {
    static void fields(RecordFields<StoreManagement::LevelDesignData>& f) {
        addSaveFields(f, StoreManagement::kLevelFields);
    }
};

/// A costume or weapon.
template <>
struct Reflect<StoreManagement::Item> {
    static void fields(RecordFields<StoreManagement::Item>& f) {
        f.field("Name", &StoreManagement::Item::Name);
        addSaveFields(f, StoreManagement::kItemFields);
    }
};

/// A store category with its items.
template <>
struct Reflect<StoreManagement::Category> {
    static void fields(RecordFields<StoreManagement::Category>& f) {
        using C = StoreManagement::Category;
        f.field("Name", &C::Name).field("totalItems", &C::totalItems);
    }
};

/// The whole progress record.
template <>
struct Reflect<StoreManagement::StoreData> {
    static void fields(RecordFields<StoreManagement::StoreData>& f) {
        using S = StoreManagement::StoreData;
        f.field("Name", &S::Name);
        addSaveFields(f, StoreManagement::kStoreFields);
        f.field("XpNeededForPlayerSkin", &S::XpNeededForPlayerSkin)
            .field("LevelData", &S::LevelData)
            .field("totalCategories", &S::totalCategories);
    }
};

/// A candidate of the item offer.
template <>
struct Reflect<StoreManagement::GameStore::boxItem> {
    static void fields(RecordFields<StoreManagement::GameStore::boxItem>& f) {
        using B = StoreManagement::GameStore::boxItem;
        f.field("boxID", &B::boxID).field("boxCategory", &B::boxCategory);
    }
};

/// The offer choice returned to calls by name.
template <>
struct Reflect<StoreManagement::GameStore::BoxChoice> {
    static void fields(RecordFields<StoreManagement::GameStore::BoxChoice>& f) {
        using B = StoreManagement::GameStore::BoxChoice;
        f.field("found", &B::found)
            .field("itemID", &B::itemID)
            .field("itemCategory", &B::itemCategory);
    }
};

}  // namespace engine
