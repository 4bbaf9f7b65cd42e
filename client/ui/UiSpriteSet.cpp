/*
 * Keeps a face's pictures in a map and its engine sprites alive for as long as the set lives.
 * AddPiece makes a sprite and files its record; the finders read the records back, and the
 * destructor returns the sprites to the engine. Low states and pieces also have a pointer in a
 * flat array, which must be set wherever the map gains such a key.
 */
#include "client/ui/UiSpriteSet.h"

#include <string>

#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

// The creation mode of face sprites.
constexpr uint32_t kFaceSpriteMode = 1;

}  // namespace

CUiSpriteSet::~CUiSpriteSet() {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!sprites) return;
    for (const auto& [key, piece] : pieces_) sprites->DeleteSprite(piece.sprite);
}

bool CUiSpriteSet::AddPiece(uint16_t state, uint16_t piece, const CUiPictureSource& source,
                            CUiSpritePiece record) {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    // Face files name their textures; a name that climbs out of the resource root gets no sprite.
    if (!sprites || source.texture.empty() || !XmStaysUnderRoot(source.texture)) return false;
    const std::u16string texture(source.texture);
    record.sprite =
        sprites->CreateSprite(texture.c_str(), uint16_t(source.textureWidth), uint16_t(source.textureHeight),
                              {source.sourceX, source.sourceY, record.width, record.height}, kFaceSpriteMode,
                              static_cast<tagQN_STATEBLOCK*>(nullptr));
    if (record.sprite < 0) return false;
    const auto [at, added] = pieces_.try_emplace({state, piece}, record);
    // The sprite exists before the key is tried, so a repeated key has to give the new one back.
    if (!added) {
        sprites->DeleteSprite(record.sprite);
    } else if (state < kQuickStates && piece < kQuickPieces) {
        // Map nodes do not move and none is erased, so the pointer stays good. State 2, piece 3
        // lands at 2 * 9 + 3 = 21.
        quick_[size_t{state} * kQuickPieces + piece] = &at->second;
    }
    return true;
}

const CUiSpritePiece* CUiSpriteSet::FindPiece(uint16_t piece, uint16_t state) const {
    // In this range null is final; the map is not asked.
    if (state < kQuickStates && piece < kQuickPieces) return quick_[size_t{state} * kQuickPieces + piece];
    auto at = pieces_.find({state, piece});
    return at == pieces_.end() ? nullptr : &at->second;
}

bool CUiSpriteSet::HasState(uint16_t state) const {
    return FindPiece(0, state) || FindPiece(3, state) || FindPiece(1, state);
}
