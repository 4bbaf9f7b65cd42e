#pragma once

#include <cstdint>
#include <string>

// The logon scene's course: panels, the Com task and the error box post request codes, and the running
// panel takes them. Only one code can be pending; posting overwrites it.
class LogonScene {
  public:
    void SetRequest(std::int32_t code) { pending_ = code; }
    std::int32_t GetRequest() const { return pending_; }
    // The pending code becomes the current one.
    std::int32_t TakeRequest() {
        current_ = pending_;
        pending_ = 0;
        return current_;
    }
    std::int32_t GetCurrent() const { return current_; }
    void SetDirection(std::int32_t forward) { direction_ = forward; }
    std::int32_t GetDirection() const { return direction_; }

    // The character chosen on the selection panel.
    std::int32_t selectedPlayerId = -1;
    // Cleared when a system error box interrupts the logon.
    std::int32_t activeFlag = 1;
    // What the error panel shows.
    std::u16string errorText;

  private:
    std::int32_t current_ = 0;
    std::int32_t pending_ = 0;
    std::int32_t direction_ = 1;
};

// The scene of the game state's "Logon" task; null while there is none.
LogonScene* GetLogonScene();
// With a text: the error panel shows it and request 6 is posted; without: request 7 (the list is in).
void ShowLogonError(const std::u16string* text);
void SetLogonSelectedPlayer(std::int32_t playerId);
