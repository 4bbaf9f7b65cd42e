#pragma once

#include <cstdint>

class CXmWearData;
struct tagQNF_ANIMELEMENT;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// Model code's way to engine elements: through the object manager's element cache while the library runs
// (straight from the engine where the cache is not there and the engine can stand in), and the frames of
// worn items with their cloth and wig materials.

tagQNF_DRAWELEMENT* XmAcquireDrawElement(const char16_t* path);
// True when the pointer is null afterwards.
bool XmReleaseDrawElement(tagQNF_DRAWELEMENT** element);
tagQNF_ANIMELEMENT* XmAcquireAnimElement(const char16_t* path);
bool XmReleaseAnimElement(tagQNF_ANIMELEMENT** element);
// A copy of the named frame of the file's model; none without the element cache.
tagQNF_FRAME* XmAcquireFrame(const char16_t* path, const char16_t* frameName, uint8_t withChild,
                             uint8_t convertSkin, uint8_t prefetch);
bool XmReleaseFrame(tagQNF_FRAME** frame);
// Body frame index (0 to 10) of a body parts model.
tagQNF_FRAME* XmAcquireBodyFrame(const char16_t* path, int32_t bodyFrameIndex);
// The worn piece of the item for the sex (the other sex's model when it has none for this one), with its
// default materials.
tagQNF_FRAME* XmAcquireWornItemFrame(const CXmWearData& wear, int32_t sex);
// An item hung on its attach model: a copy of the attach model's locator frame with the item under it.
tagQNF_FRAME* XmAcquireWearFrame(uint32_t wearId, uint8_t prefetch);
tagQNF_FRAME* XmMakeWearFrame(const CXmWearData& wear, uint8_t prefetch);
bool XmReleaseWearFrame(tagQNF_FRAME** frame);

// The material index of the tree's "clothNN" ... "AD2" materials (cloth index 0 to 10); ID 0xFFFFFFFF
// changes nothing.
bool ApplyClothParts(tagQNF_FRAME* frame, uint32_t materialId, uint32_t clothIndex);
// The same for the "Wig" ... "AD2" materials.
bool ApplyWigParts(tagQNF_FRAME* frame, uint32_t materialId);
// No shaders on any mesh attribute of the tree.
bool XmClearFrameShaders(tagQNF_FRAME* frame);
