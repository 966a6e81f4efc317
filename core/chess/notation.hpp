#pragma once
// How moves are numbered and labelled for display.

#include <optional>
#include <string>
#include <string_view>

#include "chess/move_numbering.hpp"

namespace qm {

// Numbering of the move played from fen_before. Without a parent move the
// number comes from the FEN's full-move field.
MoveNumbering child_move_number(std::optional<MoveNumbering> parent, std::string_view fen_before);

enum class Notation { San, Figurine };

std::string san_display(std::string_view san, Notation notation);

// "12. Nf3" for White, "12… Nf6" for Black.
std::string move_label(MoveNumbering numbering, std::string_view san, Notation notation);

// Some sources write castling as king-takes-rook; the rest of the program
// expects the king's destination square.
std::string normalize_castling_uci(std::string_view uci, std::string_view san);

}  // namespace qm
