#pragma once
// Which files an import accepts, told by the name's extension.
#include <optional>
#include <string_view>

namespace qm::imports {

enum class ImportFormat { Pgn, Zip, ChessBase };

// ".pgn", ".zip", ".cbv" and ".2cbv" in any case; none for anything else.
std::optional<ImportFormat> import_format(std::string_view file_name);

// The name without its folders and extension, for a collection made from the file.
std::string_view file_stem(std::string_view file_name);

}  // namespace qm::imports
