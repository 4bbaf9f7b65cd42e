/*
 * Sends typed text through PrepareChatText with the chat commands installed as its port, then
 * checks the own player's state and the chat lines that result.
 */
#include "client/hud/ChatCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/ChatText.h"
#include "client/hud/tests/HudFixture.h"
#include "client/player/PlayerObject.h"
#include "tests/support/ScopedPort.h"

namespace {

// The chat text reaching the registry through its port, as the shell installs it.
struct ChatCommandsTest : hudtest::HudTest {
    ChatCommands commands;
    // Declared after the commands, so it is destroyed before the object it points to.
    ScopedPort<ChatCommandPort> installed{&commands};
};

TEST_F(ChatCommandsTest, ATypedCommandRunsInTheRegistryWithTheChannelOfItsInput) {
    struct Case {
        std::int32_t channel;
        std::vector<ChatLine> said;
    };
    const Case cases[] = {
        {0, {{u"hi ", 0, false, true, 5}}},
        {4, {{u"hi ", 4, false, true, 5}}},
    };
    for (const Case& c : cases) {
        chat.clear();
        // Reset for each case, so a 7 left by the previous one cannot pass for this one's result.
        own->statusValue = -1;
        std::u16string out;
        EXPECT_FALSE(PrepareChatText(u"/GESTURE 7 hi", true, true, out, c.channel));
        EXPECT_EQ(own->statusValue, 7) << c.channel;
        EXPECT_EQ(chat, c.said) << c.channel;
    }
}

TEST_F(ChatCommandsTest, AnUnknownPlaceholderStaysAsTyped) {
    std::u16string out;
    ASSERT_TRUE(PrepareChatText(u"at <nowhere> now", true, true, out, 0));
    EXPECT_EQ(out, u"at <nowhere> now");
}

}  // namespace
