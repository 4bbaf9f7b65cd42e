#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "client/core/MessageBoxPort.h"
#include "client/gamewindow/GameWindow.h"

class MessageWindow;

// The message boxes waiting to be answered, the first one shown. It is a game window without id that
// never joins the UI manager; it holds the boxes, the UI manager owns them.
class MessageWindowQueue : public GameWindow {
  public:
    // Null is refused (false). The first box is shown and activated at once; every box goes to the end.
    bool Push(MessageWindow* window);
    // Unlinks the box; when it was queued, the first box left is shown and activated.
    void Remove(MessageWindow* window);
    // Every box closed, no callback called.
    void Clear();
    // Every box hidden without its close sound; they stay queued.
    void HideAll();
    std::size_t Count() const { return boxes_.size(); }

    // The box on screen, or null.
    const MessageWindow* Shown() const;
    // A press of the button on the box on screen.
    void Answer(std::int32_t button);
    // Whether a queued box answers through the callback.
    bool HoldsAnswer(MessageBoxCallback callback) const;

  private:
    void ShowFirst();

    std::list<MessageWindow*> boxes_;
};

// The registry's queue, made when there is none.
MessageWindowQueue& GetMessageWindowQueue();
