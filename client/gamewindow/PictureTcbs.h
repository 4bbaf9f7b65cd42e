#pragma once

#include <cstdint>

#include "client/protocol/ItemIdentityRecords.h"

struct tagQN_TCB;

// The character pictures are rendered again in the next frame, never inside the handler that asked:
// "ReloadItemThumbnailsTcb" (one item's slot picture of the character picture window, in the
// "2DObjectTask") and "ReloadPictureCharaTcbTcb" (the character or preview picture of a window, in the
// "RendWin" task), both at priority 0x20000300. Without the task nothing is made.

// A window that renders a character or preview picture: the creation panels (106, 109) run their preview
// step, the product preview (224) reloads its picture, the character sheet (254) and the character
// picture (255) render the figure again; the flag asks for a rebuild of the model first.
class PictureWindow {
  public:
    virtual void RenderPicture(std::int32_t flag) = 0;
    // The character picture's slot picture (control) showing the item.
    virtual void ReloadItemPicture(std::int32_t /*control*/, const KQ_ItemIDPack& /*item*/) {}

  protected:
    ~PictureWindow() = default;
};

// The character picture (255) reloads the picture of its control showing the item; other windows are
// left alone.
tagQN_TCB* CreateReloadItemThumbnailsTcb(std::int32_t windowId, std::int32_t control,
                                         const KQ_ItemIDPack& item);
// The window renders its picture with the flag, when it is one of 106, 109, 224, 254 and 255.
tagQN_TCB* CreateReloadPictureCharaTcb(std::int32_t windowId, std::int32_t flag);
