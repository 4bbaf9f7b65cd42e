/*
 * Keeps the single registry through which the client creates, finds, resets and closes its
 * windows. CreateWindows runs each table row's factory and hands the result to the UI manager,
 * which owns it from then on; later lookups search the manager's list by id and cast to the type
 * asked for, so a missing window and one of another type both give null. The queue and the tips
 * are made on first use. The free functions at the end wrap these lookups and do nothing, or
 * return a neutral value, when no window matches.
 */
#include <memory>

#include "client/core/GameWindowIds.h"
#include "client/core/LongLived.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowTable.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/WindowTips.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutRegistry.h"

namespace {

// A function-local static is constructed at the first call, so the slot is ready whichever code
// asks first.
LongLivedSlot<GameWindowRegistry>& Instance() {
    static LongLivedSlot<GameWindowRegistry> registry;
    return registry;
}

struct CursorShape {
    std::uint16_t shape;
    std::int16_t cellX, cellY, hotX, hotY;
};

// In the order they are defined; each shape is stored by its number.
constexpr CursorShape kCursorShapes[] = {{0, 0, 0, 2, 20},    {2, 0, 32, 16, 16},  {3, 32, 32, 16, 16},
                                         {1, 64, 32, 16, 16}, {4, 96, 32, 16, 16}, {5, 0, 96, 16, 16}};
// Cells are 32 by 32 pixels in a 128-pixel square texture: shape 4 starts at x 96 and ends exactly
// at the right edge, 128.
constexpr std::int16_t kCursorSize = 32;
constexpr std::uint32_t kCursorTextureSize = 128;

CUiManager* Manager() { return CUiManager::Existing(); }

}  // namespace

GameWindowRegistry::GameWindowRegistry() = default;
// The manager holds a plain pointer to this object's cursor set. It is cleared here so it cannot
// dangle, but only while it still points to this set.
GameWindowRegistry::~GameWindowRegistry() {
    if (CUiManager* manager = Manager(); manager && manager->cursorSet == &cursors_)
        manager->cursorSet = nullptr;
}

GameWindowRegistry& GameWindowRegistry::GetInstance() {
    LongLivedSlot<GameWindowRegistry>& registry = Instance();
    if (!registry) registry.reset(new GameWindowRegistry);
    return *registry;
}

GameWindowRegistry* GameWindowRegistry::Existing() { return Instance().get(); }

// The queue is cleared while Existing() still returns the registry. The manager goes last because
// the registry's destructor looks at its cursor set.
void GameWindowRegistry::Destroy() {
    LongLivedSlot<GameWindowRegistry>& registry = Instance();
    if (registry && registry->queue_) registry->queue_->Clear();
    registry.reset();
    CUiManager::DestroyInstance();
}

// Changes the table only: windows already created keep their class until CreateWindows runs again.
// An id without a row changes nothing.
void GameWindowRegistry::SetWindowFactory(std::int32_t id, GameWindowFactory factory) {
    for (GameWindowRow& row : GameWindowTable())
        if (row.id == id) row.factory = factory;
}

void GameWindowRegistry::CreateWindows() {
    Queue().Clear();
    CUiManager& manager = CUiManager::GetInstance();
    manager.dragHook = PickWorldAtCursor;
    for (const GameWindowRow& row : GameWindowTable()) {
        std::unique_ptr<GameWindow> window = row.factory(row.id);
        // The window is built and positioned before the move, since the local pointer is empty
        // once the manager has taken it.
        window->Create();
        if (row.id == window_id::kMainMenu) window->SetPosition(0, 0);
        manager.AddWindow(std::move(window));
    }
}

void GameWindowRegistry::ResetWindows() {
    CUiManager& manager = CUiManager::GetInstance();
    const CUiWindow* menu = manager.FindWindowById(window_id::kMainMenu);
    // With a menu 24 pixels high the other windows move to y 24; without a menu they move to 0.
    const int16_t y = menu ? menu->GetScreenRect().height : 0;
    for (CUiWindow* window = manager.Windows().Front(); window; window = manager.Windows().Next(window)) {
        if (window == menu) continue;
        // A listed window that is not a GameWindow has nothing to reset but is still moved.
        if (auto* game = dynamic_cast<GameWindow*>(window)) game->Reset();
        window->SetPosition(0, y);
    }
    if (queue_) queue_->Clear();
    GetClientSession()->GetSwapItemState()->phase = 0;
}

void GameWindowRegistry::HideAll() {
    if (CUiManager* manager = Manager()) {
        for (CUiWindow* window = manager->Windows().Front(); window; window = manager->Windows().Next(window))
            window->ShowEx(false, false, true);
    }
    if (queue_) queue_->HideAll();
}

// The tips are made anew by the next GetStatusTip or GetItemTip, so a reference obtained before
// this call must not be kept. The queue object itself stays, only emptied.
void GameWindowRegistry::CloseAll() {
    previewCache_.Clear();
    statusTip_.reset();
    itemTip_.reset();
    if (queue_) queue_->Clear();
    if (CUiManager* manager = Manager()) manager->RemoveAllWindows();
}

void GameWindowRegistry::CloseAllAndClearFaces() {
    // The windows go first, so none is left in the manager when the layouts and faces are cleared.
    CloseAll();
    CUiLayoutRegistry::GetInstance().Clear();
    CUiManager::GetInstance().GetFaceRegistry().Clear();
}

void GameWindowRegistry::InitCursors() {
    for (const CursorShape& c : kCursorShapes)
        cursors_.Define(c.shape, u"cursor.dds", kCursorTextureSize, kCursorTextureSize, c.cellX, c.cellY,
                        kCursorSize, kCursorSize, u"font_window.rss", c.hotX, c.hotY);
    cursors_.colour = 0xFFFFFFFF;
    CUiManager::GetInstance().cursorSet = &cursors_;
}

GameWindow* GameWindowRegistry::GetWindow(std::int32_t id) const {
    CUiManager* manager = Manager();
    // A negative id must stop here: cast to unsigned, -1 would become 0xFFFFFFFF, the id that
    // windows constructed without one carry.
    if (!manager || id < 0) return nullptr;
    return dynamic_cast<GameWindow*>(manager->FindWindowById(static_cast<std::uint32_t>(id)));
}

GameWindow* GameWindowRegistry::GetShownWindow(std::int32_t id) const {
    GameWindow* window = GetWindow(id);
    return window && window->IsShown() ? window : nullptr;
}

void GameWindowRegistry::ActivateWindow(CUiWindow* window) {
    CUiManager::GetInstance().ActivateWindow(window);
}

GameWindow* GameWindowRegistry::ActiveWindow() const { return GetTopGameWindow(); }

void GameWindowRegistry::EnableInput() { CUiManager::GetInstance().EnableInput(); }

void GameWindowRegistry::PushMessageWindow(MessageWindow* window) {
    // Uses the member rather than Queue(), which would create the queue.
    if (queue_) queue_->Push(window);
}

void GameWindowRegistry::RemoveMessageWindow(MessageWindow* window) {
    if (queue_) queue_->Remove(window);
}

MessageWindowQueue& GameWindowRegistry::Queue() {
    if (!queue_) queue_ = std::make_unique<MessageWindowQueue>();
    return *queue_;
}

StatusTip& GameWindowRegistry::GetStatusTip() {
    if (!statusTip_) statusTip_ = std::make_unique<StatusTip>();
    return *statusTip_;
}

ItemTip& GameWindowRegistry::GetItemTip() {
    if (!itemTip_) itemTip_ = std::make_unique<ItemTip>();
    return *itemTip_;
}

bool IsInUiManager(const CUiWindow* window) {
    const CUiManager* manager = CUiManager::Existing();
    if (!manager) return false;
    const CUiPtrList<CUiWindow>& windows = manager->Windows();
    for (const CUiWindow* listed = windows.Front(); listed; listed = windows.Next(listed))
        if (listed == window) return true;
    return false;
}

GameWindow* GetTopGameWindow() {
    CUiManager* manager = CUiManager::Existing();
    return manager ? dynamic_cast<GameWindow*>(manager->GetTopWindow()) : nullptr;
}

void ResetGameWindows() { GameWindowRegistry::GetInstance().ResetWindows(); }

void RefreshWindow(std::int32_t id) {
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id)) window->Refresh();
}

void HideWindow(std::int32_t id) {
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id)) window->Hide();
}

bool IsWindowShown(std::int32_t id) {
    return GameWindowRegistry::GetInstance().GetShownWindow(id) != nullptr;
}

void RefreshWindowIfShown(std::int32_t id) {
    // RefreshWindow alone also refills a hidden window.
    if (IsWindowShown(id)) RefreshWindow(id);
}

std::int32_t PendingModeOf(std::int32_t id) {
    // The lookup does not ask whether the window is shown, so a hidden window still reports its
    // mode.
    const auto* window = GameWindowRegistry::GetInstance().Find<PendingModeWindow>(id);
    return window ? window->PendingMode() : 0;
}

void SetWindowTitle(std::int32_t id, const std::u16string& text) {
    if (auto* window = GameWindowRegistry::GetInstance().Find<TitledWindow>(id)) window->SetTitleText(text);
}

void SetWindowMessageLine(std::int32_t id, const std::u16string& text) {
    if (auto* window = GameWindowRegistry::GetInstance().Find<MessageLineWindow>(id))
        window->SetMessageText(text);
}
