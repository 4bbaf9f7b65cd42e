#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/model/preview/ModelPreviewCache.h"
#include "client/ui/UiCursorSet.h"
#include "client/ui/UiWindow.h"

class ItemTip;
class MessageWindow;
class MessageWindowQueue;
class StatusTip;

// A window of the running game. Its window id is its control id and the id of the layout that builds it.
// A new window is hidden. Create builds it from its layout and then runs the attached hook, so the window
// can look up the controls it keeps; Reset returns it to its initial contents and Refresh refills it from
// the player data.
class GameWindow : public CUiWindow {
  public:
    // A window without id (the message-window queue).
    GameWindow() : GameWindow(-1) {}
    explicit GameWindow(std::int32_t id);

    using CUiWindow::Create;
    virtual void Create();
    virtual void Reset() {}
    virtual void Refresh() {}
    // Asks for the window's pictures to be rebuilt in the next frame ("ReloadThumbnailsTcb"), which then
    // calls ReloadThumbnails; a window with item pictures rebuilds them there.
    virtual void RequestThumbnailReload();
    virtual void ReloadThumbnails() {}
    // A window that waits for a request or an answer of the player counts as busy for the window gates.
    virtual bool IsBusy() const { return false; }
    // The title and the message line of a window that has them (the trade window).
    virtual void SetTitleText(const std::u16string& /*text*/) {}
    virtual void SetMessageText(const std::u16string& /*text*/) {}
    // A window with a log text (the team members, the conversations) appends the line to it.
    virtual void AppendLogText(const std::u16string& /*line*/) {}
    // The window that shows the radar's range (the machine sheet) takes it in metres.
    virtual void SetRadarRange(std::int32_t /*metres*/) {}
    // The mode the hangar window waits in; 0 for every other window.
    virtual std::int32_t PendingMode() const { return 0; }

    std::int32_t Id() const { return static_cast<std::int32_t>(GetId()); }
    bool IsShown() const { return IsVisible(); }
    void Show() { ShowEx(true, true, true); }
    void Hide() { ShowEx(false, true, true); }
    // Moves the window so that it sits in the middle of the back buffer; a window larger than the screen
    // gets a negative position.
    void CenterOnScreen();
};

// Makes the window of a row of the creation table.
using GameWindowFactory = std::unique_ptr<GameWindow> (*)(std::int32_t id);

// The one object that creates every game window at each entry into the game and finds them by id for the
// rest of the client. The UI manager owns the windows and their order; the registry looks each up in the
// manager's list. It owns the cursor pictures, the message-window queue, the two shared tips and the
// item-picture cache.
class GameWindowRegistry {
  public:
    static GameWindowRegistry& GetInstance();
    // The registry, or null when there is none (none is made).
    static GameWindowRegistry* Existing();
    // The registry with its queue, then the UI manager.
    static void Destroy();

    ~GameWindowRegistry();

    // The 88 windows in table order, each created and added to the UI manager; the queue made or cleared.
    void CreateWindows();
    // Every window but the main menu reset and moved below it; the queue cleared; no trade going on.
    void ResetWindows();
    // Every window and every queued box hidden without the close sound.
    void HideAll();
    // The picture cache emptied, the tips deleted, the queue cleared and every window deleted.
    void CloseAll();
    // The six cursor shapes from "cursor.dds", handed to the UI manager.
    void InitCursors();

    // The window of the id, or null (never created, or deleted).
    GameWindow* GetWindow(std::int32_t id) const;
    template <class W>
    W* Get(std::int32_t id) const {
        return dynamic_cast<W*>(GetWindow(id));
    }
    GameWindow* GetShownWindow(std::int32_t id) const;
    // Brings the window to the front with the focus; null leaves no window active.
    void ActivateWindow(CUiWindow* window);
    // The front window while one is active, or null.
    GameWindow* ActiveWindow() const;
    void EnableInput();

    // Hand a box to the queue; nothing before the queue exists.
    void PushMessageWindow(MessageWindow* window);
    void RemoveMessageWindow(MessageWindow* window);
    // The queue, made when there is none yet.
    MessageWindowQueue& Queue();
    MessageWindowQueue* ExistingQueue() const { return queue_.get(); }

    StatusTip& GetStatusTip();
    ItemTip& GetItemTip();

    CUiCursorSet& Cursors() { return cursors_; }
    // The windows' item pictures; emptied when every window closes and when the device is restored.
    ModelPreviewCache& PreviewCache() { return previewCache_; }

    // The window class of a row of the table, for the folders above this one; a row keeps a plain game
    // window that builds its id's layout until its class is named.
    static void SetWindowFactory(std::int32_t id, GameWindowFactory factory);

  private:
    GameWindowRegistry();

    CUiCursorSet cursors_;
    std::unique_ptr<MessageWindowQueue> queue_;
    std::unique_ptr<StatusTip> statusTip_;
    std::unique_ptr<ItemTip> itemTip_;
    ModelPreviewCache previewCache_;
};

// Whether the UI manager's list holds the window (it has not been deleted); compares addresses only.
bool IsInUiManager(const CUiWindow* window);
// The front window of the UI manager, or null.
GameWindow* GetTopGameWindow();
void ResetGameWindows();
// The routine the UI manager asks what a drag starting at a point carries: the world object under it.
void PickWorldAtCursor(std::int16_t x, std::int16_t y);

// Shorthands over the registry for the steps that touch a window only when it exists.
void RefreshWindow(std::int32_t id);
void HideWindow(std::int32_t id);
bool IsWindowShown(std::int32_t id);
void RefreshWindowIfShown(std::int32_t id);
