/*
 * Checks that changing to the human form installs the registered control routines, one set for the
 * own player and another for the other players.
 */
#include <gtest/gtest.h>

#include "client/machine/NoBodyControl.h"
#include "client/model/HumanModel.h"
#include "client/player/HumanControl.h"
#include "client/player/PlayerFormChange.h"
#include "tests/support/PlayerWorld.h"

namespace {

using testsupport::PlayerWorld;

// The players' TCBs load the human form and the form switch installs the registered sets.
class HumanFormSwitchTest : public PlayerWorld {};

TEST_F(HumanFormSwitchTest, TheFormSwitchInstallsTheOwnAndTheOtherHumanSets) {
    // Both kinds of set are registered before the players ask for the form, since the switch can
    // install only what is registered by then.
    RegisterNoBodyControlSets();
    RegisterHumanControlSets();
    PlayerObject* own = Own();
    PlayerObject* other = Other(40);
    own->requestedForm = other->requestedForm = PlayerObject::kHumanForm;
    // Gives the form change at most ten frames and stops once the other player has it. The own
    // player is looked at only afterwards, so it has to be done by then too.
    for (int frame = 0; frame < 10 && other->installedForm != PlayerObject::kHumanForm; ++frame) Frame();
    ASSERT_EQ(own->installedForm, PlayerObject::kHumanForm);
    ASSERT_EQ(other->installedForm, PlayerObject::kHumanForm);
    // Gives the installed sets a frame to run before their states are compared.
    Frame();

    struct Expected {
        PlayerObject* player;
        PlayerRoutine slots[5];
        PlayerRoutine state;  // no ground here: the own player falls
    };
    for (const Expected& e :
         {Expected{own,
                   {HumanOwnStatusDispatch, nullptr, RunHumanActionSlots, HumanOwnTurnStep, HumanOwnMoveStep},
                   HumanOwnFall},
          Expected{other,
                   {HumanOtherStatusDispatch, nullptr, HumanOtherFollowStep, HumanOtherTurnStep,
                    HumanOtherMoveStep},
                   HumanOtherIdle}}) {
        for (int slot = 0; slot < 5; ++slot) {
            // The own player's slot 1 is the form switch's, not the set's.
            if (slot == 1) continue;
            EXPECT_EQ(e.player->controlRoutines[PlayerObject::kHumanLayer][slot], e.slots[slot])
                << "slot " << slot;
        }
        EXPECT_EQ(e.player->GetActionSlot(PlayerObject::kHumanLayer, 2).routine, e.state);
        // Two motion slots are needed because a gesture plays in slot 1 beside the body's motion
        // in slot 0.
        EXPECT_EQ(e.player->humanModel->GetMotionSlotCount(), 2u);
    }
}

}  // namespace
