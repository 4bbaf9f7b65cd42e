/*
 * Turns a texture record into a device texture on first demand: the file is read through the
 * record's folder slot, decoded, and copied level by level. The record takes the device texture
 * and its size only at the end, so a failure part-way leaves it without one.
 */
#include "qn/graphics/QnTexture.h"

#include <cstring>

#include "qn/QnGlobal.h"
#include "qn/file/QnResourceFile.h"
#include "qn/formats/ImageFile.h"
#include "qn/graphics/QnGraphics.h"

int tagQN_TEXTURE::Prefetch() { return QnCreateTextureFromFile(this); }

int QnCreateTextureFromFile(tagQN_TEXTURE* texture) {
    if (!texture) return 0;
    if (texture->device) return 1;
    CQnGraphics* graphics = texture->owner;
    if (!graphics || texture->loadFailed || texture->renderTarget) return 0;
    const auto bytes = QnReadResourceFile(texture->slot, texture->name.c_str());
    const auto image = bytes ? ReadImageFile(*bytes) : std::nullopt;
    if (!image) {
        // Remembered so that later calls do not read the file again; a device failure further down
        // does not set it and may be tried again.
        texture->loadFailed = true;
        return 0;
    }
    const QnImage& top = image->levels[0];
    auto device = graphics->GetDevice()->CreateTexture(top.width, top.height, uint32_t(image->levels.size()),
                                                       0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    if (!device) return 0;
    for (uint32_t level = 0; level < device->LevelCount(); ++level) {
        D3DLOCKED_RECT locked;
        if (FAILED(device->LockRect(level, &locked, 0))) return 0;
        const QnImage& pixels = image->levels[level];
        // Row by row, since the device's Pitch can be larger than the width * 4 bytes of pixels in
        // a row.
        for (uint32_t y = 0; y < pixels.height; ++y) {
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t{y} * uint32_t(locked.Pitch),
                        pixels.argb.data() + size_t{y} * pixels.width, size_t{pixels.width} * 4);
        }
        device->UnlockRect(level);
    }
    texture->width = top.width;
    texture->height = top.height;
    texture->device = std::move(device);
    return 1;
}

tagQN_TEXTURE* QnGetDefaultTexture() {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    return graphics ? graphics->DefaultTexture() : nullptr;
}
