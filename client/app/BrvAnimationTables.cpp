/*
 * Builds the two tables that pair an animation set's id with the path of its .asq file, one for
 * the logon screens and one for the HUD. Each table is put together from name lists by helpers
 * that join prefix, name and extension, taking ids either from the list or by counting up. The
 * accessors build their table on the first call and afterwards return the same rows.
 */
#include "client/app/BrvAnimationTables.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

struct Named {
    const char16_t* name;
    uint32_t id;
};

// prefix + name + ".asq" for each name, with its own id.
void AddNamed(std::vector<CBrvSetRow>& rows, const char16_t* prefix, std::initializer_list<Named> names) {
    // The prefix becomes a string first, because two character pointers cannot be added. "logon/"
    // with "countdown" gives "logon/countdown.asq" under 0x5341.
    for (const Named& n : names) rows.push_back({n.id, std::u16string(prefix) + n.name + u".asq"});
}
// prefix + name + ".asq" for each name, the ids consecutive from the first.
void AddRun(std::vector<CBrvSetRow>& rows, const char16_t* prefix, uint32_t first,
            std::initializer_list<const char16_t*> names) {
    // A name's position decides its id, so inserting one in the middle shifts all that follow.
    for (const char16_t* name : names) rows.push_back({first++, std::u16string(prefix) + name + u".asq"});
}

// The order fixes the ids: for "accept", default is 0x5001 and invframein, the eighth, is 0x5008.
constexpr std::initializer_list<const char16_t*> kButtonStates = {
    u"default", u"click", u"over", u"frameout", u"framein", u"invdefault", u"invframeout", u"invframein"};

std::vector<CBrvSetRow> MakeLogonSets() {
    std::vector<CBrvSetRow> rows;
    const Named buttons[] = {{u"accept", 0x5001}, {u"back", 0x5011},   {u"create", 0x5031},
                             {u"delete", 0x5041}, {u"finish", 0x5051}, {u"history", 0x5061},
                             {u"login", 0x5071},  {u"news", 0x5081},   {u"next", 0x5091},
                             {u"OK", 0x5101},     {u"quit", 0x5111},   {u"start", 0x5121},
                             {u"deny", 0x5129}};
    for (const Named& button : buttons) {
        const std::u16string prefix = u"logon/button_" + std::u16string(button.name) + u"_";
        // The deny button's states after its default go on from 0x5130.
        uint32_t id = button.id;
        for (const char16_t* state : kButtonStates) {
            rows.push_back({id, prefix + state + u".asq"});
            // For deny, default takes 0x5129, click jumps to 0x5130 and invframein ends at 0x5136.
            // The second half of the test makes the jump happen once; after it the id rises by
            // one, as for the other buttons.
            id = (button.id == 0x5129 && id == 0x5129) ? 0x5130 : id + 1;
        }
    }
    AddNamed(rows, u"logon/selected_",
             {{u"sydney", 0x5239},
              {u"canberra", 0x5235},
              {u"melbourne", 0x5237},
              {u"adelaide", 0x5231},
              {u"perth", 0x5238},
              {u"darwin", 0x5236},
              {u"brisbane", 0x5234},
              {u"southerncross", 0x5240}});
    AddNamed(rows, u"logon/",
             {{u"countdown", 0x5341},
              {u"cursor_ibeam", 0x5342},
              {u"string_empty", 0x5344},
              {u"effect_timer", 0x5343}});
    return rows;
}

std::vector<CBrvSetRow> MakeHudSets() {
    std::vector<CBrvSetRow> rows;
    const std::initializer_list<const char16_t*> marks = {u"lock_enemy",   u"lock_friend",  u"scan_enemy",
                                                          u"scan_friend",  u"scan_unknown", u"target_enemy",
                                                          u"target_friend"};
    // Seven marks fill ids 1 to 7 here and 8 to 14 in the next run. An eighth mark would make the
    // first run reach 8, which the second already uses.
    AddRun(rows, u"target/TSF_", 1, marks);
    AddRun(rows, u"target/VORN_", 8, marks);
    AddNamed(rows, u"alert/bar_",
             {{u"notice", 0x1003},
              {u"caution", 0x1002},
              {u"warning", 0x1004},
              {u"alert", 0x1001},
              {u"warning_locked", 0x1005},
              {u"empty", 0x1006},
              {u"information", 0x1007}});
    // These ids have gaps, with no row for 0x1104 or 0x1106, so each is written out and not
    // counted up.
    AddNamed(rows, u"alert/caution_",
             {{u"battery", 0x1101},
              {u"cartridge", 0x1102},
              {u"energypack", 0x1103},
              {u"propelant", 0x1105},
              {u"overweight311", 0x1107}});
    AddNamed(rows, u"alert/warning_",
             {{u"attackfriend", 0x1201},
              {u"fataldamage", 0x1202},
              {u"locked", 0x1203},
              {u"sympatheticdetonation", 0x1205},
              {u"weaponunavailable", 0x1206}});
    AddNamed(rows, u"alert/empty_",
             {{u"battery", 0x1301}, {u"cartridge", 0x1302}, {u"energypack", 0x1303}, {u"propelant", 0x1305}});
    AddRun(rows, u"alert/information_", 0x1401,
           {u"reloading", u"reloaded", u"replacing", u"replaced", u"message", u"autocruising"});
    const std::initializer_list<const char16_t*> kinds = {u"enemy", u"friend", u"locked", u"unknown"};
    // The four kinds take 0x2011 to 0x2014 here and 0x2021 to 0x2024 in the next run.
    AddRun(rows, u"target/TSF_rangetriangle_", 0x2011, kinds);
    AddRun(rows, u"target/VORN_rangeline_", 0x2021, kinds);
    const std::initializer_list<const char16_t*> sides = {u"enemy", u"friend", u"unknown"};
    AddRun(rows, u"distination/TS_distination_", 0x3001, sides);
    AddRun(rows, u"distination/VORN_distination_", 0x3011, sides);
    AddRun(rows, u"behavior/behavior_", 0x7001,
           {u"develop_apparel", u"develop_dismantle", u"develop_improve", u"develop_rawmaterial",
            u"develop_repair", u"develop_vehicle", u"develop_weapon", u"mine", u"repair_er"});
    // The run above ends at 0x7009 and counting on would give 0x700A, so this row names its id
    // itself.
    AddNamed(rows, u"behavior/behavior_", {{u"repair_shop", 0x7010}});
    return rows;
}

}  // namespace

const std::vector<CBrvSetRow>& LogonAnimationSets() {
    // A function-local static is initialised once, even if threads make the first call together,
    // and the returned reference stays valid until the program's statics are destroyed.
    static const std::vector<CBrvSetRow> rows = MakeLogonSets();
    return rows;
}

const std::vector<CBrvSetRow>& HudAnimationSets() {
    static const std::vector<CBrvSetRow> rows = MakeHudSets();
    return rows;
}
