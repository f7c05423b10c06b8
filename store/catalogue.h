#pragma once
// The store's content file: costumes and weapons with their prices and starting flags, the XP
// thresholds of the item offers and the starting figures of a new record.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace StoreManagement {

/// One costume or weapon as the content defines it; its ID is its position.
struct CatalogueItem {
    std::string name;  ///< template name ("Players/" + name) or weapon folder name
    std::int32_t price = 0;
    bool owned = false;     ///< owned by a new player
    bool selected = false;  ///< in use for a new player; only an owned item can be
};

/// A category of the content: "Costumes" first, then "Weapons".
struct CatalogueCategory {
    std::string name;
    std::vector<CatalogueItem> items;
};

/// The whole content file, validated.
struct Catalogue {
    std::string recordName;                  ///< label written as the record's name
    std::int32_t startingCurrency = 0;       ///< a new player's balance
    std::vector<std::int32_t> xpThresholds;  ///< ascending XP totals of the item offers
    std::vector<CatalogueCategory> categories;
};

/// Parses and checks catalogue JSON. Errors start with `fileName` and the JSON path of the fault.
tl::expected<Catalogue, std::string> parseCatalogue(std::string_view text,
                                                    const std::string& fileName);
/// Reads and parses a catalogue file.
tl::expected<Catalogue, std::string> loadCatalogue(const std::filesystem::path& file);

}  // namespace StoreManagement
