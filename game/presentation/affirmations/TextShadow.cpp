#include "game/presentation/affirmations/TextShadow.h"

#include "engine/render/TextRenderer.h"
#include "game/util/TextExtensions.h"

namespace tenfold {

bool TextShadow::WantsNextFrame() const {
    if (Source == nullptr || Shadow == nullptr) {
        return false;
    }
    return Shadow->Text != Source->Text || Shadow->Glyphs != Source->Glyphs ||
           Shadow->FontSize != Source->FontSize || Shadow->Tint.a != Source->Tint.a * Opacity;
}

void TextShadow::Update() {
    if (Source == nullptr || Shadow == nullptr) {
        return;
    }
    // Assigning in place keeps the shadow's storage: nothing is allocated once it has held the text.
    if (Shadow->Text != Source->Text) {
        Shadow->Text = Source->Text;
    }
    Shadow->Glyphs.assign(Source->Glyphs.begin(), Source->Glyphs.end());
    Shadow->FontSize = Source->FontSize;
    TextExtensions::SetAlpha(*Shadow, Source->Tint.a * Opacity);
}

} // namespace tenfold
