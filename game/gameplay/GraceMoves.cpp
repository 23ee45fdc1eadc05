#include "game/gameplay/GraceMoves.h"

namespace tenfold {

void GraceMoves::Init(GameStateInfo* gameStateInfo) {
    _gameStateInfo = gameStateInfo;
    _count = 0;
}

void GraceMoves::Merged() {
    if (_count > 0) {
        --_count;
    }
}

void GraceMoves::ResetForTests() {
    _gameStateInfo = nullptr;
    _count = 0;
}

} // namespace tenfold
