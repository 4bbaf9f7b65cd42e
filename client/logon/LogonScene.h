#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/logon/InfoTexts.h"
#include "client/playerdata/LooksPart.h"
#include "client/protocol/PlayerRecords.h"
#include "qn/string/QnString.h"

class CXm3DObject;
struct tagQNF_ANIMELEMENT;

// The logon scene's course: panels, the Com task and the error box post request codes, and the running
// panel takes them. Only one code can be pending; posting overwrites it.
class LogonScene {
  public:
    LogonScene();
    ~LogonScene();
    LogonScene(const LogonScene&) = delete;
    LogonScene& operator=(const LogonScene&) = delete;

    void SetRequest(std::int32_t code) { pending_ = code; }
    std::int32_t GetRequest() const { return pending_; }
    // The pending code becomes the current one.
    std::int32_t TakeRequest() {
        current_ = pending_;
        pending_ = 0;
        return current_;
    }
    std::int32_t GetCurrent() const { return current_; }
    // 1 forward (the next panel comes in from the right), 0 back.
    void SetDirection(std::int32_t forward) { direction_ = forward; }
    std::int32_t GetDirection() const { return direction_; }

    // The creation record as a new character starts: no name, sex 1, nationality 1, status 170, 0, 0,
    // location 8, no looks.
    void ResetCreation();

    // Every character of the typed password overwritten, then emptied: after the login request is built,
    // on teardown and when the scene goes.
    void WipePassword();

    // The character shown in the creation previews and its walk motion, held while a preview panel is shown.
    std::unique_ptr<CXm3DObject> previewModel;
    tagQNF_ANIMELEMENT* previewMotion = nullptr;
    std::vector<LooksPart> looks;
    tagQN_STRING accountName;
    // A plain buffer rather than an engine string, so that its every character can be overwritten.
    std::u16string password;
    // The character being created.
    KQ_CreatePlayerInfo creation;
    // The character chosen on the selection panel.
    std::int32_t selectedPlayerId = -1;
    // Cleared when a system error box interrupts the logon: no panel shows itself while it is 0.
    std::int32_t activeFlag = 1;
    // What the error panel shows.
    std::u16string errorText;
    // The dated lists, read with the windows, for the authorisation panel's tooltip.
    std::vector<InfoEntry> newsTitles;
    std::vector<InfoEntry> releaseTitles;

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
