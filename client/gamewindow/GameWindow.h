#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/model/preview/ModelPreviewCache.h"

// A window of the running game, found by its fixed window id. Derived windows add their own state and
// operations; Reset returns a window to its initial contents and Refresh refills it from the player
// data.
class GameWindow {
  public:
    explicit GameWindow(std::int32_t id) : id_(id) {}
    virtual ~GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    std::int32_t Id() const { return id_; }
    bool IsShown() const { return shown_; }
    virtual void Show() { shown_ = true; }
    virtual void Hide() { shown_ = false; }
    virtual void Reset() {}
    virtual void Refresh() {}
    // Whether the window has the input focus (it is the registry's active window).
    bool HasFocus() const;

  private:
    std::int32_t id_;
    bool shown_ = false;
};

// The game's windows by id. It holds the windows that were created for the game scene; a window that was
// not created is not found.
class GameWindowRegistry {
  public:
    static GameWindowRegistry& GetInstance();

    // Takes the window in; one of the same id is replaced.
    GameWindow* Add(std::unique_ptr<GameWindow> window);
    GameWindow* GetWindow(std::int32_t id) const;
    // The window of the id when it is of the type W.
    template <class W>
    W* Get(std::int32_t id) const {
        return dynamic_cast<W*>(GetWindow(id));
    }
    // The window when it exists and is shown.
    GameWindow* GetShownWindow(std::int32_t id) const;
    void CloseAll();
    // Removes every window (the game scene ends), and the item pictures.
    void Destroy() {
        active_ = nullptr;
        windows_.clear();
        previewCache_.Clear();
    }
    // Brings the window to the front with the focus; null removes the focus.
    void ActivateWindow(GameWindow* window) { active_ = window; }
    GameWindow* ActiveWindow() const { return active_; }
    // The windows' item pictures; emptied when every window closes and when the device is restored.
    ModelPreviewCache& PreviewCache() { return previewCache_; }

  private:
    std::vector<std::unique_ptr<GameWindow>> windows_;
    GameWindow* active_ = nullptr;
    ModelPreviewCache previewCache_;
};

// Shorthands over the registry for the steps that touch a window only when it exists.
void RefreshWindow(std::int32_t id);
void HideWindow(std::int32_t id);
bool IsWindowShown(std::int32_t id);
