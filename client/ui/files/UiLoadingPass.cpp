/*
 * Replaces the UI data of the previous scene with that of the next. The layout registry is emptied
 * before any file is read because it keeps the first entry of an id: leftovers would win over the
 * new files, and for the same reason the common layouts load before the scene's. A file that fails
 * ends the call early, with what was loaded so far left in place and the manager's faces and
 * sounds not touched here.
 */
#include "client/ui/files/UiLoadingPass.h"

#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiSpriteSheetRegistry.h"

namespace {
// The close button, the see-through toggle and the list boxes' extra button.
constexpr uint32_t kCloseFace = 2200;
constexpr uint32_t kSeeThroughFace = 2350;
constexpr uint32_t kListExtraFace = 2355;
}  // namespace

bool UiLoadScene(const char16_t* sceneFaceFile, const char16_t* sceneLayoutFile) {
    CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
    layouts.Clear();
    CUiSpriteSheetRegistry::GetInstance().Clear();
    if (!UiLoadFacePass(sceneFaceFile)) return false;
    CUiLayoutLoader loader;
    if (!loader.Load(layouts, kLayoutCommonFile) || !loader.Load(layouts, sceneLayoutFile)) return false;
    CUiManager& manager = CUiManager::GetInstance();
    manager.SetFrameButtonSpriteSet(0, kCloseFace);
    manager.SetFrameButtonSpriteSet(2, kSeeThroughFace);
    manager.SetFrameButtonSpriteSet(6, kListExtraFace);
    // The see-through toggle plays sound 2 when it switches on and 3 when it switches off.
    manager.SetDefaultSound(2, u"KQSE01035.rsr");
    manager.SetDefaultSound(3, u"KQSE01036.rsr");
    manager.SetDefaultSound(4, u"KQSE01037.rsr");
    return true;
}
