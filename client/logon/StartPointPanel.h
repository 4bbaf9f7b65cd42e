#pragma once

#include <array>
#include <cstdint>

#include "client/logon/LoginButton.h"
#include "client/logon/PanelSheet.h"
#include "client/logon/SequencePanel.h"
#include "client/ui/animation/BrvPlayer.h"

class CUiRadioButton;
class CUiRadioGroup;

// A city a new character can start in: four a faction, each on one of the radios 201 to 204.
struct StartCity {
    std::uint16_t nationality;
    std::uint16_t locationId;
    const char16_t* name;
    // The selected-city sequence's id in the animation library.
    std::uint32_t animation;
    std::uint32_t radio;
    const char16_t* sheet;
};

// The eight cities in their order.
extern const std::array<StartCity, 8> kStartCities;
// LocationID 0 for nationality 1, 4 for 2, 8 (none) for any other.
std::uint16_t DefaultStartLocation(std::int32_t nationality);
inline constexpr std::uint16_t kNoStartLocation = 8;

// Window 108 (code 10): the city of the new character's faction where it starts, over the faction's map
// with a picture of the chosen city. The choice is stored as the creation record's LocationID, so going
// back and forth keeps it.
class StartPointPanel : public SequencePanel {
  public:
    static constexpr std::int32_t kId = 108;

    explicit StartPointPanel(LogonScene& scene) : SequencePanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;
    void Reset() override;
    void Refresh() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    void DrawAnimations() override;
    void DrawButtons() override;
    void DrawSpriteSheet() override;

    // The LocationID of the checked radio among the cities of the creation panel's faction; 8 when no
    // radio is checked or no city matches.
    std::uint16_t GetCheckedLocation() const;
    // The city whose picture shows, null before any.
    const StartCity* ShownCity() const { return shown_; }

    LoginButton& Back() { return back_; }
    LoginButton& Next() { return next_; }

  protected:
    void OnOpen(bool forward) override;
    void ActiveStep() override;
    bool TakeStep(std::int32_t pending) override;
    void OnTaken(std::int32_t code) override;

  private:
    // The bound radio of the id (201 to 204), or null.
    CUiRadioButton* Radio(std::uint32_t id) const;
    bool IsChecked(std::uint32_t radio) const;
    void ShowRadiosOf(std::int32_t nationality);
    void ShowCity(const StartCity& city);
    void StoreChoice();

    static constexpr std::array<std::uint32_t, 4> kRadios = {201, 202, 203, 204};

    std::array<CUiRadioButton*, kRadios.size()> radios_{};
    CUiRadioGroup* group_ = nullptr;
    CBrvPlayer cityAnimation_;
    LoginButton back_, next_;
    std::array<PanelSheet, 2> factionSheets_;
    std::array<PanelSheet, kStartCities.size()> citySheets_;
    const PanelSheet* factionSheet_ = nullptr;
    const StartCity* shown_ = nullptr;
};
