#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "client/core/OptionRange.h"

// The user's display, sound and interface options and their file "./kqoption.cfg".
//
// The file is code-page-932 text: for every entry in ascending key order, the key's comment line, then
// "key = value" and an empty line, all lines ending in CR LF. Range options store their step, the
// others their number. Load keeps every entry of the file (unknown keys too) and leaves the members
// alone; Apply takes the entries into the members; Save writes the members and the kept entries back.
class OptionSettings {
  public:
    // Entry keys of the file, in the order of the key table (the order in which members are stored).
    enum Key : int32_t {
        TownQuality,
        BGMVolume,
        SoundEffectVolume,
        EnablePartyChat,
        FullScreen,
        FullScreenResolution,
        CityTitleAnimation,
        SoundPosition3D,
        MachineQuality,
        UtteranceDisplayTime,
        TownDisplayAmount,
        ShowWelcomeWindow,
        ShowCrimeWarning,
        ShowBuySellConfirm,
        WindowInactiveAlpha,
        WindowFixAlpha,
        EnableCommunity,
        EnableTeam,
        EnableTrade,
        ShowPlayerStatus,
        KeyCount
    };

    OptionSettings();

    void SetFileName(std::u16string_view name) { fileName_ = name; }
    const std::u16string& FileName() const { return fileName_; }

    // Null reads or writes the stored file name. 1 on success, 0 when no name is known or the file
    // cannot be opened (Load) or created (Save).
    int32_t Load(const char16_t* fileName);
    int32_t Save(const char16_t* fileName);

    // Stores the pair, replacing an entry of the same key. A pair that Save could not write so that Load
    // reads it back unchanged (a line break or zero inside, a "=" or '"' in the key, blanks the reader trims
    // or cuts at, a leading "#", characters code page 932 lacks) is refused: false, nothing stored.
    bool SetEntry(std::u16string_view key, std::u16string_view value);
    // Whether Save writes the pair so that Load reads it back unchanged.
    static bool WritesBack(std::u16string_view key, std::u16string_view value);
    void StoreMembers();
    void BuildText(std::u16string& out);
    // The comment line of one of the twenty keys or of "DebugInfo"; null for any other key.
    static const char16_t* GetComment(std::u16string_view key);
    void Apply();
    // 1 when the key is one of the twenty and its member was set, 0 for any other key.
    int32_t ApplyEntry(std::u16string_view key, std::u16string_view value);
    bool ApplyDebugInfo(std::u16string_view key) const { return key == u"DebugInfo"; }
    static void Trim(std::u16string& text);
    // The key and value of a file line as Load takes them: false for a line Load skips.
    static bool ParseLine(const std::u16string& line, std::u16string& key, std::u16string& value);
    void SetResolutionIndex(int32_t index);

    const std::map<std::u16string, std::u16string>& Entries() const { return entries_; }
    OptionRange& Range(Key key);
    int32_t& Integer(Key key);
    bool IsRangeKey(Key key) const;

    // Members, in declaration order: ten ranges (two without a key), then twelve integers.
    OptionRange townQuality;
    OptionRange bgmVolume;
    OptionRange soundEffectVolume;
    OptionRange unkeyedRange1;
    OptionRange unkeyedRange2;
    OptionRange machineQuality;
    OptionRange utteranceDisplayTime;
    OptionRange townDisplayAmount;
    OptionRange windowInactiveAlpha;
    OptionRange windowFixAlpha;
    int32_t enablePartyChat;
    int32_t fullScreen;
    int32_t cityTitleAnimation;
    int32_t soundPosition3D;
    int32_t showWelcomeWindow;
    int32_t showCrimeWarning;
    int32_t showBuySellConfirm;
    int32_t fullScreenResolution;
    int32_t enableCommunity;
    int32_t enableTeam;
    int32_t enableTrade;
    int32_t showPlayerStatus;
    // Set by the option page when it applies changes; leaving the game saves only when it is 1.
    int32_t changed = 0;

  private:
    std::map<std::u16string, std::u16string> entries_;
    std::u16string fileName_;
};

OptionSettings* GetOptionSettings();
void DestroyOptionSettings();
