/*
 * Puts off picture rendering to a TCB that runs once and deletes itself. The two Create functions
 * copy the request into the TCB's work and attach it to a game task; the matching callback reads
 * the work, finds the window by its id and calls it. The window travels as an id, not as a
 * pointer, so one that has gone in between is simply not found.
 */
#include "client/gamewindow/PictureTcbs.h"

#include <algorithm>
#include <iterator>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ThumbnailTcbs.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kCharacterPicture = 255;
// Character creation, its confirmation, the product preview, the character sheet and the character
// picture.
constexpr std::int32_t kPictureWindows[] = {106, 109, 224, 254, kCharacterPicture};

// The item is held by value because the caller's reference may be gone when the callback runs.
struct ItemPictureWork {
    std::int32_t windowId;
    std::int32_t control;
    KQ_ItemIDPack item;
};

struct PictureWork {
    std::int32_t windowId;
    std::int32_t flag;
};

PictureWindow* FindPictureWindow(std::int32_t id) {
    return GameWindowRegistry::GetInstance().Find<PictureWindow>(id);
}

void ReloadItemThumbnailsTcb() {
    const auto& work = CurrentWork<ItemPictureWork>();
    if (work.windowId == kCharacterPicture)
        if (PictureWindow* window = FindPictureWindow(work.windowId))
            window->ReloadItemPicture(work.control, work.item);
    // Reached on each path, also when no window was found, so the request does not run again.
    QnDeleteCurrentTcb();
}

void ReloadPictureCharaTcbTcb() {
    const auto& work = CurrentWork<PictureWork>();
    // The id must be in the list before a window is looked up: 255 passes, while 107 leads
    // straight to the deletion.
    if (std::find(std::begin(kPictureWindows), std::end(kPictureWindows), work.windowId) !=
        std::end(kPictureWindows))
        if (PictureWindow* window = FindPictureWindow(work.windowId)) window->RenderPicture(work.flag);
    QnDeleteCurrentTcb();
}

}  // namespace

tagQN_TCB* CreateReloadItemThumbnailsTcb(std::int32_t windowId, std::int32_t control,
                                         const KQ_ItemIDPack& item) {
    tagQN_TASK* task = FindGameTask(GameState::Slot2DObjectTask);
    return task ? task->CreateTcbWith<ItemPictureWork>(u"ReloadItemThumbnailsTcb", kWindowTcbPriority,
                                                       ReloadItemThumbnailsTcb,
                                                       ItemPictureWork{windowId, control, item})
                : nullptr;
}

tagQN_TCB* CreateReloadPictureCharaTcb(std::int32_t windowId, std::int32_t flag) {
    tagQN_TASK* task = FindGameTask(GameState::SlotRendWin);
    return task ? task->CreateTcbWith<PictureWork>(u"ReloadPictureCharaTcbTcb", kWindowTcbPriority,
                                                   ReloadPictureCharaTcbTcb, PictureWork{windowId, flag})
                : nullptr;
}
