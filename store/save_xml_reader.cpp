/*
 * Turns the bytes of a save into a StoreData record, or into one message that says where the first
 * problem lies. pugixml builds the tree, the top level is checked for a single StoreData root, and
 * then a Reader walks it by the shared field lists. An absent value element leaves the record's
 * default in place, while a malformed value ends the whole read. Such a failure travels as an
 * exception inside the walk and is caught before the result is returned.
 */
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "store/save_codec.h"
#include "store/save_record_fields.h"

namespace StoreManagement {
namespace {

// Thrown inside the reader only; readSaveXml turns it into its error result.
struct ReadFailure {
    std::string message;
};

// Holds only a view of the bytes, which must outlive the walk because error positions are counted
// in them.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // A missing list wrapper gives an empty list, because a null pugixml node has no children to
    // iterate. Elements with unknown names are skipped without an error.
    StoreData readRoot(pugi::xml_node root) {
        StoreData record;
        record.Name = root.attribute("name").value();
        readValues(root, record, kStoreFields);
        for (pugi::xml_node entry : root.child("XpNeededForPlayerSkin").children("int")) {
            record.XpNeededForPlayerSkin.push_back(intValue(entry));
        }
        for (pugi::xml_node entry : root.child("LevelData").children("LevelDesignData")) {
            record.LevelData.push_back(readLevel(entry));
        }
        // The outer Category is the list and the inner ones are its entries, so both steps are
        // needed to reach an entry.
        for (pugi::xml_node entry : root.child("Category").children("Category")) {
            record.totalCategories.push_back(readCategory(entry));
        }
        return record;
    }

    // Being noreturn lets a value parser end in this call without a return statement after it.
    [[noreturn]] void fail(pugi::xml_node node, const std::string& what) const {
        throw ReadFailure{placeOf(node) + ": " + elementPath(node) + ": " + what};
    }

    std::string placeOf(pugi::xml_node node) const {
        // An element's offset is that of its name; point at its '<' instead.
        std::ptrdiff_t offset = node.offset_debug();
        if (node.type() == pugi::node_element && offset > 0) --offset;
        // offset_debug gives -1 when a position is unknown; the clamp then reports the start of
        // the document instead of wrapping to a huge unsigned offset.
        return place(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    }

    std::string place(std::size_t offset) const {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset && i < bytes_.size(); ++i) {
            if (bytes_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

  private:
    LevelDesignData readLevel(pugi::xml_node node) {
        LevelDesignData level;
        readValues(node, level, kLevelFields);
        return level;
    }

    Category readCategory(pugi::xml_node node) {
        Category category;
        category.Name = node.attribute("name").value();
        for (pugi::xml_node entry : node.child("Item").children("Item")) {
            Item item;
            item.Name = entry.attribute("name").value();
            readValues(entry, item, kItemFields);
            category.totalItems.push_back(std::move(item));
        }
        return category;
    }

    /// Each value field of `record` from its element under `node`, in the list's order.
    template <class Record, class Fields>
    void readValues(pugi::xml_node node, Record& record, const Fields& fields) {
        // The member's type picks the parser. readInt binds to a std::int32_t reference, so a
        // listed field of some other type does not compile instead of being narrowed.
        forEachSaveField(fields, [&](const char* name, auto member) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*member)>, bool>)
                readBool(node, name, record.*member);
            else
                readInt(node, name, record.*member);
        });
    }

    // The first element of that name sets the field; later duplicates are ignored.
    void readInt(pugi::xml_node parent, const char* name, std::int32_t& field) {
        if (pugi::xml_node node = parent.child(name)) field = intValue(node);
    }

    void readBool(pugi::xml_node parent, const char* name, bool& field) {
        if (pugi::xml_node node = parent.child(name)) field = boolValue(node);
    }

    // Joins all text pieces, since a comment or CDATA section can split one value: "12<!-- x -->3"
    // reads as "123". Surrounding white space is dropped, and an empty result is left for the
    // callers to refuse.
    std::string valueText(pugi::xml_node node) const {
        std::string text;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            } else if (child.type() == pugi::node_element) {
                // Fails on the child, so the reported position is that of the nested element.
                fail(child, "an element inside a value");
            }
        }
        const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && isSpace(text[begin])) ++begin;
        while (end > begin && isSpace(text[end - 1])) --end;
        return text.substr(begin, end - begin);
    }

    std::int32_t intValue(pugi::xml_node node) const {
        const std::string text = valueText(node);
        // Only a view into `text`, which stays whole so that the error can quote the sign too.
        std::string_view digits = text;
        bool negative = false;
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        // Plain decimal digits only: from_chars alone would take a second sign or stop early.
        std::uint64_t magnitude = 0;
        const bool allDigits =
            !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        const auto result =
            std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        // The negative range reaches one further: "-2147483648" has magnitude 2147483648 and
        // passes, while the same digits without the minus exceed 2147483647 and fail. Digits too
        // long even for 64 bits are caught by result.ec.
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
        if (!allDigits || result.ec != std::errc{} || magnitude > limit) {
            fail(node, "\"" + text + "\" is not a 32-bit integer");
        }
        // Negated in 64 bits, because the magnitude of the lowest value does not fit a
        // std::int32_t.
        const std::int64_t value =
            negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return static_cast<std::int32_t>(value);
    }

    // The words are case-sensitive, so "True" is refused, as is an empty element.
    bool boolValue(pugi::xml_node node) const {
        const std::string text = valueText(node);
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        fail(node, "\"" + text + "\" is not true or false");
    }

    // Collects names from the node up to the root, then joins them in reverse. An index, counted
    // from 1, is added only where siblings share the name: the ID of the third item in the second
    // category gives "StoreData/Category/Category[2]/Item/Item[3]/ID".
    static std::string elementPath(pugi::xml_node node) {
        std::vector<std::string> parts;
        for (pugi::xml_node at = node; at && at.type() == pugi::node_element; at = at.parent()) {
            std::string part = at.name();
            std::size_t position = 1;
            std::size_t sameName = 0;
            for (pugi::xml_node sibling = at.parent().first_child(); sibling;
                 sibling = sibling.next_sibling()) {
                if (sibling.type() != pugi::node_element ||
                    std::strcmp(sibling.name(), at.name()) != 0)
                    continue;
                ++sameName;
                // Counting goes on past the node itself, because the index is shown only if the
                // final total exceeds one.
                if (sibling == at) position = sameName;
            }
            if (sameName > 1) part += "[" + std::to_string(position) + "]";
            parts.push_back(std::move(part));
        }
        std::string path;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            if (!path.empty()) path += '/';
            path += *it;
        }
        return path;
    }

    std::string_view bytes_;
};

}  // namespace

tl::expected<StoreData, std::string> readSaveXml(std::string_view bytes) {
    Reader reader(bytes);
    pugi::xml_document doc;
    // Fragment mode keeps stray text beside the root, so that it can be refused below.
    const unsigned options = pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration;
    // load_buffer parses its own copy, so the caller's bytes stay unchanged for the position
    // counting.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!parsed) {
        return tl::make_unexpected(
            reader.place(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0))) +
            ": " + parsed.description());
    }
    // Well-formed means one root element, no text beside it, a declaration only at the start.
    pugi::xml_node root;
    // With these options pugixml drops comments and white space between nodes, so a comment line
    // or a newline after the root does not count as stray content.
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_element) {
            if (root)
                return tl::make_unexpected(reader.placeOf(child) + ": a second root element <" +
                                           child.name() + ">");
            root = child;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            return tl::make_unexpected(reader.placeOf(child) + ": text outside the root element");
        } else if (child.type() == pugi::node_declaration && child != doc.first_child()) {
            return tl::make_unexpected(reader.placeOf(child) +
                                       ": an XML declaration after the start");
        }
    }
    // Fragment mode also accepts input without any element, so an empty file gets this far and has
    // to be refused here.
    if (!root) return tl::make_unexpected(std::string("no root element"));
    if (std::strcmp(root.name(), "StoreData") != 0) {
        return tl::make_unexpected(reader.placeOf(root) + ": the root element is <" + root.name() +
                                   ">, not <StoreData>");
    }
    // Each value error below the root arrives here as a ReadFailure; the partly filled record is
    // discarded with it.
    try {
        return reader.readRoot(root);
    } catch (const ReadFailure& failure) {
        return tl::make_unexpected(failure.message);
    }
}

}  // namespace StoreManagement
