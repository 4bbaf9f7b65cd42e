/*
 * Checks that code acting on a window by id reaches an ability through the registry's typed
 * lookup, and copes with a window that lacks it. Each table row runs twice, first with a plain
 * GameWindow of the id and then with an AbleWindow of the same id. The row's call must give its
 * neutral answer in the first run, and its real answer or recorded text in the second.
 */
#include "client/gamewindow/WindowAbilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/RadarWindow.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "tests/support/Text.h"

namespace {

// A window with every ability, keeping what it is told.
class AbleWindow : public GameWindow,
                   public BusyWindow,
                   public TitledWindow,
                   public MessageLineWindow,
                   public LogTextWindow,
                   public RadarRangeWindow,
                   public PendingModeWindow {
  public:
    using GameWindow::GameWindow;
    bool IsBusy() const override { return true; }
    void SetTitleText(const std::u16string& text) override { told += u"title " + text; }
    void SetMessageText(const std::u16string& text) override { told += u"message " + text; }
    void AppendLogText(const std::u16string& line) override { told += u"log " + line; }
    void SetRadarRange(std::int32_t metres) override {
        told += u"radar " + testsupport::Wide(std::to_string(metres));
    }
    std::int32_t PendingMode() const override { return 3; }
    // Text is appended, never replaced, so an ability called twice in one run shows up as doubled
    // text and fails the comparison.
    std::u16string told;
};

class WindowAbilitiesTest : public gamewindowtest::GameWindowTest {};

template <class Ability>
bool Has(std::int32_t id) {
    // Find gives null when the window of that id does not have the ability, even though the window
    // itself is registered.
    return GameWindowRegistry::GetInstance().Find<Ability>(id) != nullptr;
}

// Each former hook of every window, asked of the window of its id that has the ability (it answers) and of
// a plain window of that id (nothing happens; the neutral answer).
TEST_F(WindowAbilitiesTest, EachAbilityIsAskedOnlyOfAWindowThatHasIt) {
    const struct Case {
        const char* hook;
        std::int32_t id;
        std::function<bool(std::int32_t id)> found;
        // Calls that return no answer use the comma operator to yield 0, so one signature serves
        // all rows; those rows are judged by the told text.
        std::function<std::int32_t()> ask;
        std::int32_t answerWithout;
        std::int32_t answerWith;
        // Empty for the rows that only ask a question. The log row expects a line feed after
        // hello, which the posting function adds.
        std::u16string told;
    } cases[] = {
        {"IsBusy (the bank's gate)", 266, Has<BusyWindow>, [] { return IsExclusiveWindowActive(); }, 0, 1,
         u""},
        {"SetTitleText", 271, Has<TitledWindow>, [] { return SetWindowTitle(271, u"Aki"), 0; }, 0, 0,
         u"title Aki"},
        {"SetMessageText", 271, Has<MessageLineWindow>,
         [] { return SetWindowMessageLine(271, u"Now Trading"), 0; }, 0, 0, u"message Now Trading"},
        {"AppendLogText", 295, Has<LogTextWindow>, [] { return PostTeamLogMessage(u"hello"), 0; }, 0, 0,
         u"log hello\n"},
        {"SetRadarRange", 253, Has<RadarRangeWindow>,
         [] {
             // The range is set by a real radar window, which passes it on to window 253. It is
             // added inside the call because the loop closes the windows before each run.
             static_cast<RadarWindow*>(testsupport::AddGameWindow(std::make_unique<RadarWindow>()))
                 ->ApplyRange(RadarWindow::kFirstRangeButton);
             return 0;
         },
         0, 0, u"radar 0"},
        {"PendingMode", 244, Has<PendingModeWindow>, [] { return PendingModeOf(244); }, 0, 3, u""},
    };
    for (const Case& c : cases) {
        // Both runs use the same id, so the windows of the previous run must be closed before the
        // next one is added.
        Registry().CloseAll();
        GameWindow* plain = testsupport::AddGameWindow(std::make_unique<GameWindow>(c.id));
        EXPECT_FALSE(c.found(c.id)) << c.hook << ": a plain window has no such ability";
        EXPECT_EQ(c.ask(), c.answerWithout) << c.hook << " of a plain window";
        // Proves that a window was registered under the id, so the neutral answer came from the
        // missing ability and not from a missing window.
        EXPECT_EQ(Registry().GetWindow(c.id), plain) << c.hook;

        Registry().CloseAll();
        auto* able = static_cast<AbleWindow*>(testsupport::AddGameWindow(std::make_unique<AbleWindow>(c.id)));
        EXPECT_TRUE(c.found(c.id)) << c.hook;
        EXPECT_EQ(c.ask(), c.answerWith) << c.hook << " of a window that has it";
        EXPECT_EQ(able->told, c.told) << c.hook;
    }
}

}  // namespace
