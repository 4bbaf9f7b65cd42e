#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/gamewindow/CharacterFilter.h"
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
    // The common form of RequestThumbnailReload for the windows with item pictures: a reload next frame
    // while the window is shown; a hidden window schedules nothing.
    void ScheduleThumbnailReload();
    std::int32_t Id() const { return static_cast<std::int32_t>(GetId()); }
    bool IsShown() const { return IsVisible(); }
    void Show() { ShowEx(true, true, true); }
    void Hide() { ShowEx(false, true, true); }
    // Moves the window so that it sits in the middle of the back buffer; a window larger than the screen
    // gets a negative position.
    void CenterOnScreen();

  protected:
    // For the attached hook: the control of the node when it is a T. Otherwise null, and one log line
    // naming the window, the node and the kind expected, so that a layout fault is never silent (the hook
    // runs at the creation and again when the manager takes the window: a node is reported once).
    template <class T>
    T* Bind(std::uint32_t nodeId) {
        CUiControl* control = FindChild(nodeId);
        if (auto* bound = dynamic_cast<T*>(control)) return bound;
        LogBindFailure(nodeId, control != nullptr, typeid(T).name());
        return nullptr;
    }
    // The same for a node the layout may leave out: only a control of another kind is logged.
    template <class T>
    T* BindIfPresent(std::uint32_t nodeId) {
        return FindChild(nodeId) ? Bind<T>(nodeId) : nullptr;
    }

  private:
    void LogBindFailure(std::uint32_t nodeId, bool found, const char* expected);

    std::vector<std::uint32_t> reportedNodes_;
};

// Makes the window of a row of the creation table.
using GameWindowFactory = std::unique_ptr<GameWindow> (*)(std::int32_t id);

// The one object that creates every game window at each entry into the game and finds them by id for the
// rest of the client. The UI manager owns the windows and their order; the registry looks each up in the
// manager's list. It owns the cursor pictures, the message-window queue, the two shared tips, the
// item-picture cache and the character filters of chat text and of character names.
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
    // Leaving a scene: every window closed as CloseAll does, and the UI's layouts and faces cleared.
    void CloseAllAndClearFaces();
    // The six cursor shapes from "cursor.dds", handed to the UI manager.
    void InitCursors();

    // The window of the id, or null (never created, or deleted).
    GameWindow* GetWindow(std::int32_t id) const;
    // The window of the id when it is a T (a window class or one of its abilities), else null.
    template <class T>
    T* Find(std::int32_t id) const {
        return dynamic_cast<T*>(GetWindow(id));
    }
    GameWindow* GetShownWindow(std::int32_t id) const;
    // The shown window of the id when it is a T, else null.
    template <class T>
    T* FindShown(std::int32_t id) const {
        return dynamic_cast<T*>(GetShownWindow(id));
    }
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
    CharacterFilter& ChatFilter() { return chatFilter_; }
    CharacterFilter& NameFilter() { return nameFilter_; }
    // The colour the game marks what is highlighted with: white at the logon, the world's own green in
    // the game, orange while the game state's flag 0x1 is set.
    void SetHighlightColour(std::uint32_t colour) { highlightColour_ = colour; }
    std::uint32_t HighlightColour() const { return highlightColour_; }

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
    CharacterFilter chatFilter_;
    CharacterFilter nameFilter_;
    std::uint32_t highlightColour_ = 0xFFFFFFFF;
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
// The title and the message line of the window of the id, when it has them.
void SetWindowTitle(std::int32_t id, const std::u16string& text);
void SetWindowMessageLine(std::int32_t id, const std::u16string& text);
// The mode the window of the id waits in; 0 when it has none or is not a window with a pending mode.
std::int32_t PendingModeOf(std::int32_t id);
