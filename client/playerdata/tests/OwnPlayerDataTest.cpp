/*
 * Checks that the own-player queries use the session's data, and give zero or empty answers
 * without a session port. The session is destroyed first so the last check can tell that asking
 * created none.
 */
#include "client/playerdata/OwnPlayerData.h"

#include <gtest/gtest.h>

#include "client/core/SessionPort.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"

namespace {

TEST(OwnPlayerDataTest, IsTheSessionsDataAndEmptyWithoutASession) {
    EXPECT_EQ(&OwnPlayerData(), static_cast<const KQC_PlayerUtility*>(GetClientSession()));
    DestroyClientSession();

    SessionPort& installed = SessionPort::Get();
    SessionPort::Install(nullptr);
    EXPECT_EQ(HasBodyItem(), 0);
    EXPECT_EQ(GetMaxStack(500000), 0) << "no master data";
    EXPECT_EQ(SessionPort::Get().OwnPlayerId(), SessionPort::kNoPlayer);
    EXPECT_TRUE(SessionPort::Get().ServerNames().serverGroup.empty());
    EXPECT_FALSE(HasClientSession()) << "asking without the session port makes no session";
    // The port is shared, so later tests need it back.
    SessionPort::Install(&installed);
}

}  // namespace
