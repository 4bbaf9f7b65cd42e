#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "client/playerdata/KQC_PlayerUtility.h"
#include "client/session/kqc_Freedom.h"

// The layer that makes the session's messages change the client's picture of its own player: replies
// and notifications, once their records are read, update the items, money, looks, skills and caches of
// the player data; the account's player list is kept here and a chosen player is applied to the session
// and the player data. The player cache asks through this class for what it lacks of other players.
// Main thread only.
class PlayerSession : public kqc_Freedom, public KQC_PlayerUtility, public PlayerInfoRequester {
  public:
    // Player slots of an account.
    static constexpr std::size_t kPlayerSlots = 2;
    // The three ranges of the space-item search.
    static constexpr std::size_t kSearchRanges = 3;
    static constexpr std::array<std::uint32_t, kSearchRanges> kSearchRadii = {400, 4000, 8000};

    // unused1 and unused2 are taken for the callers' sake; connections goes to the session's connect
    // queue.
    PlayerSession(
        std::uint32_t unused1, std::uint32_t unused2, std::uint32_t connections,
        std::string_view protocolKey = {},
        std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable = devUZI::chrScrambleTable::Default());
    ~PlayerSession() override;

    // The player cache's questions about other players.
    bool RequestSimplePlayerInfo(std::uint32_t playerId) override;
    bool RequestPlayerLooks(std::uint32_t playerId) override;

    // The account's player list: rebuilt by the user-information reply, entries filled by the
    // player-information replies.
    bool NotifyUserInfo(KQ_User& record) override;
    bool NotifyPlayerInfo(KQ_LoginPlayerInfo& record) override;
    bool NotifyGCPlayerInfo(KQ_LoginPlayerInfo& record) override;

    const std::vector<KQ_LoginPlayerInfo>& PlayerList() const { return playerList_; }
    // The first entry with the player id (an empty slot has -1), or null.
    const KQ_LoginPlayerInfo* FindPlayerEntry(std::uint32_t playerId) const;
    // Overwrites the first occupied entry with the record's player id: 1, or 0 when none matches.
    std::int32_t UpdatePlayerEntry(const KQ_LoginPlayerInfo& record);
    // The first occupied entry without a name, -1 when there is none.
    std::uint32_t FindUnnamedPlayer() const;
    // Makes the entry the session's player and the player data's own player: 1, or 0 when the id is not
    // in the list (nothing changes then).
    std::int32_t ApplyPlayerEntry(std::uint32_t playerId);

    // What the account status allows, from the account-attribute table.
    bool HasAccountAttribute1() const { return HasAccountAttribute(1); }
    bool HasAccountAttribute3() const { return HasAccountAttribute(3); }
    bool HasAccountAttribute5() const { return HasAccountAttribute(5); }
    // 1 when the account status lets the player use items of the template, else 0.
    std::int32_t IsItemUsableInState(std::uint32_t templateId) const;

    // The space-item search state.
    const Vect3DB& SearchCentre(std::size_t range) const { return searchCentres_[range]; }
    std::uint32_t SearchRadius(std::size_t range) const { return searchRadii_[range]; }

  private:
    bool HasAccountAttribute(std::uint32_t attribute) const;
    void RebuildPlayerList(const KQ_User& user);

    std::vector<KQ_LoginPlayerInfo> playerList_;
    std::array<Vect3DB, kSearchRanges> searchCentres_{};
    std::array<std::uint32_t, kSearchRanges> searchRadii_{};
};
