#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qn/file/QnPath.h"
#include "qn/graphics/QnDevice.h"

class CQnGraphics;

// A texture as callers hold it: its file name and creation values, and the device texture, which may be
// absent until first use (QnCreateTextureFromFile or Prefetch makes it). A render texture has no file.
struct tagQN_TEXTURE {
    std::u16string name;
    // The creation values: 1 marks particle, smoke and skin textures (their levels are made as the file
    // has them; other textures also); the wanted format (0: the file's, decoded to A8R8G8B8).
    uint32_t kind = 0;
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool renderTarget = false;
    // The folders its file is looked up in: the texture folders, or the sprite folder for sprites.
    QnPathSlot slot = QnPathSlot::Texture;
    // The file could not be read or decoded; no further attempt is made.
    bool loadFailed = false;
    // The graphics object that made the record: its device makes the device texture.
    CQnGraphics* owner = nullptr;
    std::unique_ptr<QnDeviceTexture> device;

    // Loads the device texture now; 1 when it exists afterwards.
    int Prefetch();
};

// Creates the device texture of a texture record from its file (the texture folders of the path manager),
// every mipmap level the file holds, on the device of the graphics object that made the record. 1 on
// success or when it exists already; 0 for a null record, one without a graphics object, or a file that
// cannot be read.
int QnCreateTextureFromFile(tagQN_TEXTURE* texture);
// The engine's fallback texture: 2 x 2 opaque white. Null before the graphics object exists.
tagQN_TEXTURE* QnGetDefaultTexture();
