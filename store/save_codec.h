#pragma once
// The save file's bytes: the progress record as an XML document and back. No files here, so
// the codec can be tested on memory and fuzzed on its own.

#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "store/store_data.h"

namespace StoreManagement {

/// The exact save bytes of `record`: XML 1.0 in UTF-8, declaration, two-space indent, LF line
/// ends and a final newline.
std::string writeSaveXml(const StoreData& record);

/// Reads a save document. Fields match by element and attribute name; missing ones keep their
/// defaults and unknown ones are ignored. A document that is not well-formed, whose root is not
/// `StoreData` or whose values do not parse fails whole; the error names the line, column and
/// element path.
tl::expected<StoreData, std::string> readSaveXml(std::string_view bytes);

}  // namespace StoreManagement
