/*
 * Turns a number into one picture of a set and draws that picture scaled to the client area.
 * SetPictureSet looks the set up and measures its pictures, SetValue picks the picture through
 * GetPictureIndex, and DrawChildren draws the one picked last. The range and the set must both be
 * in place before SetValue can pick anything.
 */
#include "client/ui/widgets/UiGauge.h"

#include <algorithm>

#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

// The cached pointer counts just while the registry's generation equals the one noted at lookup;
// after a rebuild it may dangle, so it is withheld until RefreshSpriteSet looks the id up again.
const CUiSpriteSet* CUiGauge::PictureSet() const {
    if (pictureSetGeneration_ != CUiManager::GetInstance().GetFaceRegistry().Generation()) return nullptr;
    return pictureSet_;
}

bool CUiGauge::SetPictureSet(uint32_t spriteSetId) {
    const CUiFaceRegistry& registry = CUiManager::GetInstance().GetFaceRegistry();
    const CUiSpriteSet* found = registry.Find(spriteSetId);
    if (!found) return false;
    current_ = 0;
    pictureSetId_ = spriteSetId;
    pictureSet_ = found;
    pictureSetGeneration_ = registry.Generation();
    const uint16_t pictures = uint16_t(found->PieceCount());
    for (uint16_t state = 0; state < pictures; ++state)
        if (const CUiSpritePiece* piece = found->FindPiece(0, state)) {
            largestWidth_ = std::max(largestWidth_, piece->width);
            largestHeight_ = std::max(largestHeight_, piece->height);
        }
    return true;
}

// Looks up by the kept id and leaves current_ alone, so the same picture number shows from the new
// set.
void CUiGauge::RefreshSpriteSet() {
    CUiControl::RefreshSpriteSet();
    if (pictureSetId_ == kUiNoSpriteSet) return;
    const CUiFaceRegistry& registry = CUiManager::GetInstance().GetFaceRegistry();
    pictureSet_ = registry.Find(pictureSetId_);
    pictureSetGeneration_ = registry.Generation();
}

bool CUiGauge::SetValue(uint32_t value) {
    // Stored before the lookup, so GetValue reports the new value even when no picture fits and
    // false is returned.
    value_ = std::min(value, maximum_);
    const int32_t index = GetPictureIndex(value_);
    if (index == -1) return false;
    current_ = index;
    return true;
}

int32_t CUiGauge::GetPictureIndex(uint32_t value) const {
    if (maximum_ == minimum_ || value < minimum_ || value > maximum_) return -1;
    const CUiSpriteSet* set = PictureSet();
    const uint32_t pictures = set ? uint32_t(set->PieceCount()) : 0;
    if (pictures == 0) return -1;
    // Multiplies before dividing to keep the fraction. With range 0 to 100 and 5 pictures, 50
    // gives (250 - 50) / 100 = 2 and 100 gives 4, the last.
    return int32_t((value * pictures - value) / (maximum_ - minimum_));
}

void CUiGauge::DrawChildren() {
    const CUiSpriteSet* set = PictureSet();
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!set || set->PieceCount() == 0 || !sprites) return;
    const CUiSpritePiece* piece = set->FindPiece(0, uint16_t(current_));
    if (!piece) return;
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    // A picture 10 wide in a set whose widest is 40 fills 25 pixels of a client area 100 wide.
    const int32_t width = largestWidth_ > 0 ? client.width * piece->width / largestWidth_ : client.width;
    const int32_t height =
        largestHeight_ > 0 ? client.height * piece->height / largestHeight_ : client.height;
    sprites->Draw2DSprite({client.x, client.y},
                          {int16_t(client.x + width - 1), int16_t(client.y + height - 1)}, piece->sprite,
                          ApplyFade(piece->colour), piece->drawFlags, CUiManager::GetInstance().spriteBlock);
}
