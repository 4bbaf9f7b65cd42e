/*
 * Collects face entries under a sorted key, then walks them in that order to fill the registry, so
 * reading order decides only which duplicate survives.
 */
#include "client/ui/UiFaceTree.h"

#include <memory>

#include "client/ui/UiFaceRegistry.h"

bool CUiFaceTree::AddEntry(const CUiFaceEntry& entry) {
    // For the same face and state, pieces 0x10002 and 2 share a key, and the second is refused.
    return Insert({entry.faceId, entry.state, uint16_t(entry.piece & 0xFFFF)}, entry);
}

bool CUiFaceTree::Insert(const Key& key, const CUiFaceEntry& entry) {
    return entries_.try_emplace(key, entry).second;
}

void CUiFaceTree::BuildRegistry(CUiFaceRegistry& registry) const {
    for (const auto& [key, e] : entries_) {
        // The entries of one face are neighbours in the map; once the first has made the set, the
        // others find it and add to it.
        CUiSpriteSet* face = registry.Find(e.faceId);
        if (!face) face = registry.Insert(std::make_unique<CUiSpriteSet>(e.faceId, e.frameType));
        CUiSpritePiece record;
        record.width = e.width;
        record.height = e.height;
        record.colour = e.colour;
        record.drawFlags = e.drawFlags;
        record.flags = e.flags;
        record.offsetX = e.offsetX;
        record.offsetY = e.offsetY;
        record.rightMargin = e.rightMargin;
        record.extra = e.extra;
        face->AddPiece(std::get<1>(key), std::get<2>(key),
                       {e.texture, e.textureWidth, e.textureHeight, e.sourceX, e.sourceY}, record);
    }
}
