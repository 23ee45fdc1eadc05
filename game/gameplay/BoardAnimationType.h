#pragma once

namespace tenfold {

// Which board sweep the production plays: blocks scale in at a level start, or drop away when the board
// is cleared or the level is lost.
enum class BoardAnimationType { LevelStart = 0, BoardClear = 1, LevelFail = 2 };

} // namespace tenfold
