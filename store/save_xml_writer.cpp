/*
 * Builds a pugixml tree from a record and prints it into a string as indented UTF-8. Value fields
 * come from the lists that the reader also walks, while names and list wrappers are placed by hand
 * and must match what the reader looks up. Nodes appear in the file in the order they are
 * appended.
 */
#include <string>
#include <type_traits>

#include <pugixml.hpp>

#include "store/save_codec.h"
#include "store/save_record_fields.h"

namespace StoreManagement {
namespace {

// pugixml may hand over its output in several chunks, so each call appends. The target string is
// borrowed and must outlive the writer.
class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

// The number becomes a text child of a new element, as in <playLevel>3</playLevel>.
void addInt(pugi::xml_node parent, const char* name, std::int32_t value) {
    parent.append_child(name)
        .append_child(pugi::node_pcdata)
        .set_value(std::to_string(value).c_str());
}

void addBool(pugi::xml_node parent, const char* name, bool value) {
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(value ? "true" : "false");
}

/// One element per value field of `record`, in the list's order.
template <class Record, class Fields>
void addValues(pugi::xml_node node, const Record& record, const Fields& fields) {
    // Every field that is not a bool goes through addInt, so its value must fit a std::int32_t.
    forEachSaveField(fields, [&](const char* name, auto member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*member)>, bool>)
            addBool(node, name, record.*member);
        else
            addInt(node, name, record.*member);
    });
}

void addLevel(pugi::xml_node parent, const LevelDesignData& level) {
    addValues(parent.append_child("LevelDesignData"), level, kLevelFields);
}

void addCategory(pugi::xml_node parent, const Category& category) {
    pugi::xml_node node = parent.append_child("Category");
    node.append_attribute("name").set_value(category.Name.c_str());
    // The item list's wrapper has the same name as its entries.
    pugi::xml_node items = node.append_child("Item");
    // An empty category still gets its wrapper, which reads back as an empty list.
    for (const Item& item : category.totalItems) {
        pugi::xml_node entry = items.append_child("Item");
        entry.append_attribute("name").set_value(item.Name.c_str());
        addValues(entry, item, kItemFields);
    }
}

}  // namespace

std::string writeSaveXml(const StoreData& record) {
    pugi::xml_document doc;
    // Appended first because XML allows a declaration only at the start, and the reader refuses
    // one anywhere else.
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");

    pugi::xml_node root = doc.append_child("StoreData");
    root.append_attribute("xmlns:xsi").set_value("http://www.w3.org/2001/XMLSchema-instance");
    root.append_attribute("xmlns:xsd").set_value("http://www.w3.org/2001/XMLSchema");
    root.append_attribute("name").set_value(record.Name.c_str());
    // Called on the root before the list wrappers are added, so the plain values come first in the
    // file.
    addValues(root, record, kStoreFields);

    pugi::xml_node thresholds = root.append_child("XpNeededForPlayerSkin");
    for (std::int32_t threshold : record.XpNeededForPlayerSkin)
        addInt(thresholds, "int", threshold);

    pugi::xml_node levels = root.append_child("LevelData");
    for (const LevelDesignData& level : record.LevelData) addLevel(levels, level);

    // The category list's wrapper has the same name as its entries.
    pugi::xml_node categories = root.append_child("Category");
    for (const Category& category : record.totalCategories) addCategory(categories, category);

    std::string out;
    StringWriter writer(out);
    // No byte order mark is written, as the flags do not ask for one.
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out;
}

}  // namespace StoreManagement
