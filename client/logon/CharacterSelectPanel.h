#pragma once

#include <array>

#include "client/logon/LoginButton.h"
#include "client/logon/PanelSheet.h"
#include "client/logon/SequencePanel.h"
#include "client/ui/animation/BrvPlayer.h"

class CUiControl;
class CUiRadioButton;
class CUiRadioGroup;

// Window 105: the account's two character slots (radio group 200, radios 201 and 202, name labels 203 and
// 204). From here the user starts the game with a character (code 14), creates one in the empty slot (8),
// deletes one (12) or goes back to the authorisation (5). Which twin of each button pair shows follows the
// selection: with the empty slot selected delete and start are inactive, with a character create is.
class CharacterSelectPanel : public SequencePanel {
  public:
    static constexpr std::int32_t kId = 105;
    static constexpr std::int32_t kEmptySlotAnimation = 0x5344;

    struct Slot {
        CUiControl* label = nullptr;
        CUiRadioButton* radio = nullptr;
        std::int32_t playerId = -1;
        CBrvPlayer empty;
    };

    explicit CharacterSelectPanel(LogonScene& scene) : SequencePanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The slots from the first two entries of the session's player list.
    void FillSlots();

    void DrawAnimations() override;
    void DrawButtons() override;
    void DrawSpriteSheet() override { sheet_.Draw(X(), Y()); }

    const Slot& GetSlot(std::size_t i) const { return slots_[i]; }
    LoginButton& Back() { return back_; }
    LoginButton& Delete() { return delete_; }
    LoginButton& DeleteTwin() { return deleteTwin_; }
    LoginButton& CreateButton() { return create_; }
    LoginButton& CreateTwin() { return createTwin_; }
    LoginButton& Start() { return start_; }
    LoginButton& StartTwin() { return startTwin_; }

  protected:
    // The slots filled, one selected, the buttons into frame-in, the music on (forward only) and the
    // creation record reset.
    void OnOpen(bool forward) override;
    void ActiveStep() override;
    bool TakeStep(std::int32_t pending) override;
    void OnTaken(std::int32_t code) override;

  private:
    void SelectOnOpen();
    // Each pair's button of the selection into the state, its twin hidden.
    void ShowButtonsFor(std::int32_t state);
    void CreateAction();
    void StartAction();
    void DeleteAction();
    void BackAction();

    LoginButton back_, delete_, deleteTwin_, create_, createTwin_, start_, startTwin_;
    PanelSheet sheet_;
    std::array<Slot, 2> slots_;
    CUiRadioGroup* group_ = nullptr;
};
