#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

// One picture of a face: its engine sprite, the size it counts with in frame layout and tiling, and how
// it is drawn.
struct CUiSpritePiece {
    // Bit 0: stretched instead of tiled; the title text of a window right-aligned or centred.
    static constexpr uint32_t kStretch = 0x1;
    static constexpr uint32_t kTextRight = 0x1000000;
    static constexpr uint32_t kTextCentre = 0x2000000;

    int32_t sprite = -1;
    int16_t width = 0;
    int16_t height = 0;
    uint32_t colour = 0;
    uint32_t drawFlags = 0;
    uint32_t flags = 0;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    int16_t rightMargin = 0;
    int16_t extra = 0;
};

// Where a piece's picture lies: a texture file (a plain name under the resource root) with the size given
// to the engine, and the top left of the picture in it.
struct CUiPictureSource {
    std::u16string_view texture;
    int16_t textureWidth = 0;
    int16_t textureHeight = 0;
    int16_t sourceX = 0;
    int16_t sourceY = 0;
};

// A face: the pictures of one sprite-set id by (picture state, piece), and its frame type. It owns its
// engine sprites.
class CUiSpriteSet {
  public:
    CUiSpriteSet(uint32_t id, uint32_t frameType) : id_(id), frameType_(frameType) {}
    ~CUiSpriteSet();
    CUiSpriteSet(const CUiSpriteSet&) = delete;
    CUiSpriteSet& operator=(const CUiSpriteSet&) = delete;

    uint32_t GetId() const { return id_; }
    uint32_t GetFrameType() const { return frameType_; }

    // Cuts the piece's sprite (the record's width and height) from the source and keeps it under
    // (state, piece); an existing key keeps its record. False, nothing added, when the engine makes no
    // sprite or the texture name would leave the resource root.
    bool AddPiece(uint16_t state, uint16_t piece, const CUiPictureSource& source, CUiSpritePiece record);
    const CUiSpritePiece* FindPiece(uint16_t piece, uint16_t state) const;
    // The state has piece 0, 3 or 1: a state a control may take.
    bool HasState(uint16_t state) const;
    std::size_t PieceCount() const { return pieces_.size(); }

  private:
    // The pieces of a frame in its first states, found by place in quick_ as well as in the map (a frame
    // looks its pieces up many times a frame).
    static constexpr uint16_t kQuickStates = 8;
    static constexpr uint16_t kQuickPieces = 9;

    uint32_t id_;
    uint32_t frameType_;
    std::map<std::pair<uint16_t, uint16_t>, CUiSpritePiece> pieces_;
    std::array<const CUiSpritePiece*, size_t{kQuickStates} * kQuickPieces> quick_{};
};
