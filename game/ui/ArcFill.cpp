/*
 * Splits one fill amount over the pieces in order, so a piece starts to fill once the one before
 * it is full.
 */
#include "game/ui/ArcFill.h"

#include "engine/ui/Image.h"

#include <algorithm>

namespace tenfold {

void ArcFill::Apply() {
    if (Source == nullptr) {
        return;
    }
    const float amount = std::clamp(Source->FillAmount, 0.f, 1.f);
    for (size_t i = 0; i < Pieces.size(); ++i) {
        engine::Image* piece = Pieces[i];
        if (piece == nullptr) {
            continue;
        }
        // At 0.6, pieces 0 and 1 get 0.25, piece 2 gets 0.1 and piece 3 gets 0.
        const float own = std::clamp(amount - PIECE * static_cast<float>(i), 0.f, PIECE);
        piece->Fill = engine::FillMethod::Radial;
        piece->FillAmount = own;
        piece->Tint = Source->Tint;
    }
}

} // namespace tenfold
