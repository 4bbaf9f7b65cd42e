/*
 * Drives the option pages through their own controls against a faked screen and checks what
 * reaches the settings. ToggleOptions loads the settings and the screen's state into the controls
 * of the pages, shown or hidden; clicks then change controls only, until button 211 (OK) stores
 * them, sets `changed` and applies them through the shell port. The settings object is global, so
 * the fixture destroys it before and after a test. Control ids repeat between pages with other
 * meanings: 217 is a check box on the game page but a slider on the graphics page, so a lookup
 * needs both page and id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/OptionSettings.h"
#include "client/core/ShellPort.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/sheetwindows/KeyConfigPage.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/sheetwindows/OptionPage202.h"
#include "client/sheetwindows/OptionPages.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiFactories.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "qn/formats/DeviceValues.h"
#include "tests/support/ScopedPort.h"

namespace {

// The screen the pages read: its modes, the one shown and whether it is full screen; and how often the
// settings were applied.
class FakeScreen : public ShellPort {
  public:
    std::uint32_t DisplayModeCount() const override { return static_cast<std::uint32_t>(modes.size()); }
    std::vector<tagQN_DISPLAYMODE> DisplayModes() const override { return modes; }
    std::int32_t CurrentDisplayMode() const override { return current; }
    bool IsFullScreen() const override { return fullScreen; }
    void ApplyOptionSettings() override { ++applied; }

    // The position in this vector is the mode number: the list rows carry it as their data and
    // fullScreenResolution stores it. The last format is one for which the list shows 0 bits.
    std::vector<tagQN_DISPLAYMODE> modes = {{800, 600, 60, D3DFMT_X8R8G8B8},
                                            {1024, 768, 60, D3DFMT_R8G8B8},
                                            {640, 480, 60, D3DFMT_R5G6B5},
                                            {1280, 1024, 60, D3DFMT_L8 + 1}};
    // Not 0, so that a list following the screen (1) can be told from the choice the Default
    // button makes (0).
    std::int32_t current = 1;
    bool fullScreen = false;
    int applied = 0;
};

// The eight pages of the sample layouts, made as the registry makes them and hidden.
class OptionPagesTest : public gamewindowtest::GameWindowTest {
  protected:
    // Settings left by an earlier test are dropped before the first page opens, so every test
    // starts from newly made ones. The pages are hidden at the end because ToggleOptions closes a
    // shown page instead of loading the settings.
    OptionPagesTest() : shell_(&screen) {
        DestroyOptionSettings();
        LoadSampleUi();
        game = &Open<OptionWindow>();
        graphics = &Open<OptionPage202>();
        sound = &Open<OptionPage203>();
        Open<OptionPage204>();
        keys = &Open<KeyConfigPage>();
        Open<OptionPage206>();
        Open<OptionPage207>();
        Open<OptionPage208>();
        for (std::int32_t id = 201; id <= 208; ++id) Registry().GetWindow(id)->ShowEx(false, false, false);
    }
    ~OptionPagesTest() override { DestroyOptionSettings(); }

    OptionSettings& Settings() { return *GetOptionSettings(); }
    // Gives -1 after recording the failure when the id is no slider; no real step is -1, so the
    // caller's comparison fails too and the test goes on without touching a null pointer.
    std::int32_t Step(const GameWindow& page, std::uint32_t id) {
        const auto* bar = dynamic_cast<const CUiScrollBar*>(page.FindChild(id));
        EXPECT_NE(bar, nullptr) << "no slider " << id;
        return bar ? bar->GetPos() : -1;
    }
    bool Checked(const GameWindow& page, std::uint32_t id) {
        const auto* box = dynamic_cast<const CUiCheckButton*>(page.FindChild(id));
        EXPECT_NE(box, nullptr) << "no check box " << id;
        return box && box->GetCheck();
    }
    // The id must name a check box of this page: the cast is dereferenced without a test, unlike
    // in Checked.
    CUiCheckButton& Box(const GameWindow& page, std::uint32_t id) {
        return *dynamic_cast<CUiCheckButton*>(page.FindChild(id));
    }
    CUiListBox& Resolutions() {
        return *dynamic_cast<CUiListBox*>(graphics->FindChild(OptionPage202::kResolutions));
    }
    // Reads the mode number from the selected row's data and not from the row's position; -1
    // stands for no selection.
    std::int32_t SelectedMode() {
        const std::int32_t row = Resolutions().GetCurSel();
        return row >= 0 ? static_cast<std::int32_t>(Resolutions().GetItem(row)->data) : -1;
    }
    // IsShown adds 0 or 1 for each page. At most one page should be up at a time, so 0 means the
    // option window is closed.
    int ShownPages() {
        int shown = 0;
        for (std::int32_t id = 201; id <= 208; ++id) shown += Registry().GetWindow(id)->IsShown();
        return shown;
    }
    void Press(const GameWindow& page, std::uint32_t id) { Click(*page.FindChild(id)); }

    FakeScreen screen;
    OptionWindow* game = nullptr;
    OptionPage202* graphics = nullptr;
    OptionPage203* sound = nullptr;
    KeyConfigPage* keys = nullptr;

  private:
    // Declared after `screen`, whose address it takes: members are destroyed in reverse order, so
    // the port goes before the screen it points to.
    ScopedPort<ShellPort> shell_;
};

TEST_F(OptionPagesTest, DefaultPutsThePagesDefaultsIntoEveryPageAndStoresNothing) {
    // Everything set up here differs from what Default gives, so the checks after the press cannot
    // pass on values that were merely loaded. For example, 30.0 loads as step 16 while Default
    // shows step 0.
    Settings().utteranceDisplayTime.value = 30.0f;
    for (auto member :
         {&OptionSettings::enablePartyChat, &OptionSettings::showWelcomeWindow,
          &OptionSettings::showCrimeWarning, &OptionSettings::showBuySellConfirm,
          &OptionSettings::enableCommunity, &OptionSettings::enableTeam, &OptionSettings::enableTrade,
          &OptionSettings::showPlayerStatus, &OptionSettings::cityTitleAnimation})
        Settings().*member = 0;
    Settings().townQuality.value = 0.0f;
    Settings().bgmVolume.value = -3600.0f;
    Settings().soundPosition3D = 1;
    // Loading ticks the full screen box, so the cleared box further down is the work of Default.
    screen.fullScreen = true;
    game->ToggleOptions();
    ASSERT_TRUE(game->IsShown());
    EXPECT_EQ(Step(*game, 214), 16);
    EXPECT_FALSE(Checked(*game, 217));

    // 209 is the Default button. It is pressed on the game page, yet the graphics and sound pages,
    // hidden all the while, must change as well.
    Press(*game, 209);
    EXPECT_EQ(Step(*game, 214), 0);
    for (std::uint32_t id = 215; id <= 222; ++id) EXPECT_TRUE(Checked(*game, id)) << id;
    const std::map<std::uint32_t, std::int32_t> graphicsSteps = {{214, 8}, {220, 0},  {223, 0}, {217, 12},
                                                                 {226, 8}, {232, 12}, {235, 12}};
    for (const auto& [id, step] : graphicsSteps) EXPECT_EQ(Step(*graphics, id), step) << id;
    EXPECT_FALSE(Checked(*graphics, OptionPage202::kFullScreen));
    EXPECT_FALSE(Resolutions().IsEnabled());
    EXPECT_EQ(SelectedMode(), 0) << "the mode whose value is 0";
    EXPECT_TRUE(Checked(*graphics, 236));
    EXPECT_EQ(Step(*sound, 214), 16);
    EXPECT_EQ(Step(*sound, 217), 16);
    EXPECT_FALSE(Checked(*sound, 220));
    EXPECT_TRUE(Checked(*sound, 219)) << "normal 3D sound";

    // The box for this setting is ticked by now while the stored value is still 0: controls and
    // settings stay apart until OK is pressed.
    EXPECT_EQ(Settings().showBuySellConfirm, 0) << "Default stores nothing";
    EXPECT_EQ(Settings().soundPosition3D, 1);
    EXPECT_EQ(screen.applied, 0);
    EXPECT_EQ(Settings().changed, 0);
}

TEST_F(OptionPagesTest, TheResolutionListShowsEveryModeWithTheBitsOfItsFormat) {
    ASSERT_EQ(Resolutions().GetCount(), 4);
    // The bits are those of the whole pixel, unused ones included: X8R8G8B8 counts as 32 although
    // its colours take 24.
    const char16_t* rows[] = {u"800 x 600 pixel  32bit color", u"1024 x 768 pixel  24bit color",
                              u"640 x 480 pixel  16bit color", u"1280 x 1024 pixel  0bit color"};
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Resolutions().GetItem(i)->text, rows[i]);
        EXPECT_EQ(Resolutions().GetItem(i)->data, static_cast<std::uintptr_t>(i));
    }
}

// Setting and screen disagree on purpose in both cases. The box has to follow the screen, and OK
// then overwrites the setting with what the box shows.
TEST_F(OptionPagesTest, TheFullScreenBoxShowsTheScreensRealModeAndOkStoresIt) {
    struct Case {
        const char* what;
        bool screenFullScreen;
        std::int32_t setting;
    };
    const Case cases[] = {{"windowed, though the settings say full screen", false, 1},
                          {"full screen, though the settings say windowed", true, 0}};
    for (const Case& c : cases) {
        screen.fullScreen = c.screenFullScreen;
        Settings().fullScreen = c.setting;
        // The first round's OK leaves this at 1, so without the reset the second round's check
        // would prove nothing.
        Settings().changed = 0;
        game->ToggleOptions();
        EXPECT_EQ(Checked(*graphics, OptionPage202::kFullScreen), c.screenFullScreen) << c.what;
        EXPECT_EQ(Resolutions().IsEnabled(), c.screenFullScreen) << c.what;
        EXPECT_EQ(SelectedMode(), screen.current) << c.what;
        Press(*game, 211);
        EXPECT_EQ(Settings().fullScreen, c.screenFullScreen ? 1 : 0) << c.what;
        // The mode is stored in the windowed case too, where the list is disabled but still has
        // row 1 selected.
        EXPECT_EQ(Settings().fullScreenResolution, screen.current) << c.what;
        EXPECT_EQ(Settings().changed, 1) << c.what;
        EXPECT_EQ(ShownPages(), 0) << "OK closes the option window: " << c.what;
    }
    // One for each OK; opening the window and loading the controls apply nothing.
    EXPECT_EQ(screen.applied, 2);
}

// The fake screen is windowed, so the box starts clear and the three clicks tick, clear and tick
// it. Row 2 is chosen after the first click and must survive the list being disabled and enabled
// again, since OK stores it at the end.
TEST_F(OptionPagesTest, ClickingTheFullScreenBoxEnablesTheResolutionList) {
    game->ToggleOptions();
    game->SwitchToPage(OptionPage202::kId);
    ASSERT_TRUE(graphics->IsShown());
    Click(Box(*graphics, OptionPage202::kFullScreen));
    EXPECT_TRUE(Resolutions().IsEnabled());
    Resolutions().SetCurSel(2);
    Click(Box(*graphics, OptionPage202::kFullScreen));
    EXPECT_FALSE(Resolutions().IsEnabled());
    Click(Box(*graphics, OptionPage202::kFullScreen));
    Press(*graphics, 211);
    EXPECT_EQ(Settings().fullScreen, 1);
    EXPECT_EQ(Settings().fullScreenResolution, 2);
}

// 5.0 is the low end of the range and 30.0 lies at step 16. A value beyond either end is not moved
// to the nearest end: 99.0 gives step 0, not the last step.
TEST_F(OptionPagesTest, ValuesOutsideTheirRangeShowAsStepZero) {
    const struct {
        float value;
        std::int32_t step;
    } cases[] = {{5.0f, 0}, {30.0f, 16}, {99.0f, 0}, {-1.0f, 0}};
    for (const auto& c : cases) {
        Settings().utteranceDisplayTime.value = c.value;
        game->ToggleOptions();
        EXPECT_EQ(Step(*game, 214), c.step) << c.value;
        // Closes the window again; otherwise the next round's toggle would hide it instead of
        // loading the new value.
        game->ToggleOptions();
    }
}

TEST_F(OptionPagesTest, RevertPutsBackWhatWasLoadedAndOkStoresTheControls) {
    // Starting at step 4 leaves room both ways: two steps up to 6, and more steps down than the
    // range has.
    Settings().bgmVolume.value = Settings().bgmVolume.ValueForStep(4);
    Settings().showCrimeWarning = 0;
    game->ToggleOptions();
    Press(*game, 213);  // the message time one step up
    Click(Box(*game, 216));
    game->SwitchToPage(OptionPage203::kId);
    ASSERT_TRUE(sound->IsShown());
    EXPECT_FALSE(game->IsShown());
    Press(*sound, 213);
    Press(*sound, 213);
    EXPECT_EQ(Step(*sound, 214), 6);
    EXPECT_EQ(Step(*game, 214), 1) << "switching tabs keeps the other page's controls";

    // 210 is the Revert button. Pressed on the sound page, it also restores the hidden game page:
    // the message time returns from step 1 to 0 and the box clicked above is cleared.
    Press(*sound, 210);
    EXPECT_EQ(Step(*sound, 214), 4);
    EXPECT_EQ(Step(*game, 214), 0);
    EXPECT_FALSE(Checked(*game, 216));

    // Five presses from step 4 go 3, 2, 1, 0, and the fifth has no step left to take.
    Press(*sound, 212);
    Press(*sound, 212);
    Press(*sound, 212);
    Press(*sound, 212);
    Press(*sound, 212);
    EXPECT_EQ(Step(*sound, 214), 0) << "a step below the range is not set";
    Box(*game, 216).SetCheck(true, false);  // the hidden page's box, as the player left it
    Press(*sound, 211);
    // Step 0 of the music volume is -3600, so OK has stored the slider's end and not the value
    // loaded at step 4.
    EXPECT_EQ(Settings().bgmVolume.value, -3600.0f);
    EXPECT_EQ(Settings().showCrimeWarning, 1);
    EXPECT_EQ(Settings().changed, 1);
    EXPECT_EQ(ShownPages(), 0);
}

// The position set on the game page must pass to the page that replaces it, so that the window
// seems to stay where it was dragged.
TEST_F(OptionPagesTest, ATabPutsItsPageInTheShownPagesPlace) {
    game->ToggleOptions();
    game->SetPosition(70, 40);
    Click(*game->FindChild(205));
    EXPECT_FALSE(game->IsShown());
    ASSERT_TRUE(keys->IsShown());
    EXPECT_EQ(keys->GetScreenRect().x, 70);
    EXPECT_EQ(keys->GetScreenRect().y, 40);
    EXPECT_EQ(Registry().ActiveWindow(), keys);
    // Called on the game page, which is hidden by now: the toggle has to look at all the pages, or
    // it would open page 201 beside the key page.
    game->ToggleOptions();
    EXPECT_EQ(ShownPages(), 0) << "the menu's option button hides whichever page is shown";
}

TEST_F(OptionPagesTest, TheMenusOptionButtonOpensPage201WithTheSettingsLoadedAndClosesAnyPage) {
    // The sample bar has no buttons: the option button put on it.
    MainMenuWindow& menu = Open<MainMenuWindow>();
    UiCreateButton(&menu, 1, MainMenuWindow::kOptionButton, 0, u"", 0, 0, 20, 20, -1);
    menu.OnAttached();
    Settings().utteranceDisplayTime.value = 30.0f;
    menu.ToggleOptionWindow();
    ASSERT_TRUE(game->IsShown());
    EXPECT_EQ(Step(*game, 214), 16);
    EXPECT_EQ(Registry().ActiveWindow(), game);
    game->SwitchToPage(OptionPage203::kId);
    menu.ToggleOptionWindow();
    EXPECT_EQ(ShownPages(), 0);
}

}  // namespace
