#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The names of the teams the nameplates show, by team id, and the request that asks the server for a
// name not known yet. An entry with an empty name waits for the answer.
class TeamNames {
  public:
    static TeamNames& GetInstance();

    // Null when the map has no entry for the team.
    const std::u16string* Lookup(uint32_t teamId) const;
    // Enters the team again with an empty name.
    void ClearEntry(uint32_t teamId);
    void Set(uint32_t teamId, std::u16string name) { names_[teamId] = std::move(name); }
    void Clear() { names_.clear(); }

    // Asks the server for the team's name; nothing is sent without a sender.
    void RequestTeamName(uint32_t teamId) const {
        if (requestTeamName) requestTeamName(teamId);
    }
    std::function<void(uint32_t)> requestTeamName;

  private:
    std::map<uint32_t, std::u16string> names_;
};
