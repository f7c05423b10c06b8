/*
 * Turns catalogue JSON into a checked Catalogue or a single error text. The text is first parsed
 * into a JSON tree; readCatalogue then walks it from the root and hands the two categories to
 * readCategory, while small readers check the type and range of single values. The first broken
 * rule throws a CatalogueFault with its JSON path, which parseCatalogue catches and turns into the
 * returned error. A caller therefore gets a complete catalogue or none.
 */
#include "store/catalogue.h"

#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace StoreManagement {
namespace {

using nlohmann::json;

// Thrown inside the parser only, with the JSON path of the fault.
struct CatalogueFault {
    std::string path;
    std::string what;
};

// Refusing keys outside `keys` turns a misspelt optional key, such as "ownd", into an error where
// it would otherwise quietly leave the default. Absent keys are not noticed here; member() checks
// the required ones.
void requireObject(const json& value, const std::string& path,
                   std::initializer_list<std::string_view> keys) {
    if (!value.is_object()) throw CatalogueFault{path, "expected an object"};
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (std::string_view allowed : keys) known = known || key == allowed;
        if (!known) throw CatalogueFault{path + "/" + key, "unknown key"};
    }
}

// The result refers into `object`, which must outlive it. A missing key is reported under the path
// it should have: "price" in "/categories/0/items/3" gives "/categories/0/items/3/price".
const json& member(const json& object, const std::string& path, const char* key) {
    if (!object.contains(key)) throw CatalogueFault{path + "/" + key, "missing"};
    return object.at(key);
}

std::int32_t int32At(const json& value, const std::string& path) {
    // The parser stores 5.0 as a floating-point number, so it is refused although its value is
    // whole.
    if (!value.is_number_integer()) throw CatalogueFault{path, "expected an integer"};
    const auto number = value.get<std::int64_t>();
    // Has to look at the unsigned value itself: 18446744073709551615 becomes -1 in `number` and
    // would pass the range check below.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
        throw CatalogueFault{path, "does not fit in 32 bits"};
    }
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        throw CatalogueFault{path, "does not fit in 32 bits"};
    }
    return static_cast<std::int32_t>(number);
}

bool boolAt(const json& value, const std::string& path) {
    if (!value.is_boolean()) throw CatalogueFault{path, "expected true or false"};
    return value.get<bool>();
}

std::string stringAt(const json& value, const std::string& path) {
    if (!value.is_string()) throw CatalogueFault{path, "expected a string"};
    return value.get<std::string>();
}

// Item names become resource paths ("Players/" + name), so they must stay one plain folder
// level: no separators, no dot names, no control characters.
void checkItemName(const std::string& name, const std::string& path) {
    if (name.empty()) throw CatalogueFault{path, "empty name"};
    if (name == "." || name == ".." || name.front() == '.')
        throw CatalogueFault{path, "a name may not start with a dot"};
    for (char c : name) {
        if (c == '/' || c == '\\')
            throw CatalogueFault{path, "a name may not contain a path separator"};
        // Without the cast, the bytes of non-ASCII UTF-8 letters would be negative where char is
        // signed, and so be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            throw CatalogueFault{path, "a name may not contain control characters"};
    }
}

// `expectedName` ties the category to its place in the array, so a file with the two categories
// swapped is refused.
CatalogueCategory readCategory(const json& value, const std::string& path,
                               std::string_view expectedName) {
    requireObject(value, path, {"name", "items"});
    CatalogueCategory category;
    category.name = stringAt(member(value, path, "name"), path + "/name");
    if (category.name != expectedName) {
        throw CatalogueFault{path + "/name", "expected \"" + std::string(expectedName) +
                                                 "\", found \"" + category.name + "\""};
    }
    const json& items = member(value, path, "items");
    if (!items.is_array() || items.empty())
        throw CatalogueFault{path + "/items", "expected a non-empty array"};
    std::set<std::string> names;
    int selectedCount = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Faults name an item by its index, counted from 0, which works even when its name is the
        // thing at fault.
        const std::string itemPath = path + "/items/" + std::to_string(index);
        const json& entry = items[index];
        requireObject(entry, itemPath, {"name", "price", "owned", "selected"});
        CatalogueItem item;
        item.name = stringAt(member(entry, itemPath, "name"), itemPath + "/name");
        checkItemName(item.name, itemPath + "/name");
        // insert reports false for a name already in the set. The comparison is exact, so names
        // that differ only in case count as different.
        if (!names.insert(item.name).second)
            throw CatalogueFault{itemPath + "/name", "\"" + item.name + "\" appears twice"};
        item.price = int32At(member(entry, itemPath, "price"), itemPath + "/price");
        if (item.price < 0)
            throw CatalogueFault{itemPath + "/price", "a price may not be negative"};
        // Both flags may be left out and then stay false.
        if (entry.contains("owned")) item.owned = boolAt(entry.at("owned"), itemPath + "/owned");
        if (entry.contains("selected"))
            item.selected = boolAt(entry.at("selected"), itemPath + "/selected");
        // Checked after both flags are read, so their order in the file does not matter. An item
        // with "selected" true and no "owned" fails here.
        if (item.selected && !item.owned)
            throw CatalogueFault{itemPath + "/selected", "only an owned item can be selected"};
        if (item.selected) ++selectedCount;
        category.items.push_back(std::move(item));
    }
    // Can only be judged after the last item: none selected and two selected are both refused, so
    // a new player has one item in use per category.
    if (selectedCount != 1) {
        throw CatalogueFault{path + "/items", "exactly one item must be selected, found " +
                                                  std::to_string(selectedCount)};
    }
    return category;
}

Catalogue readCatalogue(const json& root) {
    requireObject(root, "", {"recordName", "startingCurrency", "xpThresholds", "categories"});
    Catalogue catalogue;
    // An absent name stays empty, and an absent starting currency stays 0.
    if (root.contains("recordName"))
        catalogue.recordName = stringAt(root.at("recordName"), "/recordName");
    if (root.contains("startingCurrency")) {
        catalogue.startingCurrency = int32At(root.at("startingCurrency"), "/startingCurrency");
    }
    const json& thresholds = member(root, "", "xpThresholds");
    if (!thresholds.is_array() || thresholds.empty())
        throw CatalogueFault{"/xpThresholds", "expected a non-empty array"};
    for (std::size_t index = 0; index < thresholds.size(); ++index) {
        const std::string path = "/xpThresholds/" + std::to_string(index);
        const std::int32_t threshold = int32At(thresholds[index], path);
        if (threshold <= 0) throw CatalogueFault{path, "a threshold must be above 0"};
        // The first threshold has no predecessor and only needs to be above 0. Equal neighbours
        // are refused too: 10, 20, 20 fails at "/xpThresholds/2".
        if (!catalogue.xpThresholds.empty() && threshold <= catalogue.xpThresholds.back()) {
            throw CatalogueFault{path, "thresholds must ascend"};
        }
        catalogue.xpThresholds.push_back(threshold);
    }
    const json& categories = member(root, "", "categories");
    if (!categories.is_array() || categories.size() != 2) {
        throw CatalogueFault{"/categories", "expected two categories, Costumes then Weapons"};
    }
    // Fixed order: index 0 is read as costumes and index 1 as weapons; the size check above makes
    // both indexes valid.
    catalogue.categories.push_back(readCategory(categories[0], "/categories/0", "Costumes"));
    catalogue.categories.push_back(readCategory(categories[1], "/categories/1", "Weapons"));
    return catalogue;
}

}  // namespace

tl::expected<Catalogue, std::string> parseCatalogue(std::string_view text,
                                                    const std::string& fileName) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        // Not only parse_error: a number too large for a double ("1E999") is out_of_range.
        return tl::make_unexpected(fileName + ": " + error.what());
    }
    try {
        return readCatalogue(root);
    } catch (const CatalogueFault& fault) {
        // A fault in the root itself has an empty path and is shown as "/", for example
        // "file.json: /: expected an object".
        return tl::make_unexpected(fileName + ": " +
                                   (fault.path.empty() ? std::string("/") : fault.path) + ": " +
                                   fault.what);
    }
}

tl::expected<Catalogue, std::string> loadCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return tl::make_unexpected(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    // Catches read errors only. An empty file goes on as empty text, which the JSON parser then
    // rejects.
    if (in.bad()) return tl::make_unexpected(file.string() + ": cannot be read");
    return parseCatalogue(text.str(), file.string());
}

}  // namespace StoreManagement
