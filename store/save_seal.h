#pragma once
// A check line after the save document, so a file changed on disk after it was written (a
// flipped bit, a torn sector) is told from one the game wrote. It is an XML comment after the
// root element: every reader of the format skips it.

#include <string>
#include <string_view>

namespace StoreManagement {

/// `document` with one more line: "<!-- crc32:1a2b3c4d -->", the CRC-32 of every byte before it.
std::string sealSave(std::string document);

enum class SealCheck {
    Missing,  ///< no check line: a file from before the check, or written by hand
    Matches,  ///< the bytes are the ones the game wrote
    Differs,  ///< the bytes or the check line changed after writing
};

struct Unsealed {
    std::string_view document;  ///< the bytes without the check line
    SealCheck check = SealCheck::Missing;
};

/// Splits the check line off `bytes` and compares it with the document.
Unsealed unsealSave(std::string_view bytes);

/// CRC-32 (IEEE 802.3, as zlib and PNG compute it) of `bytes`.
unsigned long crc32Of(std::string_view bytes);

}  // namespace StoreManagement
