#pragma once

#include <ctime>
#include <vector>

#include "qn/string/QnString.h"

// One line of a dated list ("./INFO/news_t.dat", "./INFO/release_t.dat"): its date and title, separated
// by a TAB, and the mark that tells whether it is less than a week old.
struct InfoEntry {
    std::tm time{};
    tagQN_STRING mark;
    tagQN_STRING date;
    tagQN_STRING title;
};

inline constexpr char16_t kInfoMarkNew = u'\u07C1';
inline constexpr char16_t kInfoMarkOld = u'\u07C0';

// The whole file as one text, each line ended by one "\n" (the line end the file had is dropped). False,
// with an empty text, when the file cannot be opened.
bool ReadInfoText(const char16_t* file, tagQN_STRING& target);
// One entry per line whose date or title is not empty, dated against the clock's calendar time. False,
// with an empty list, when the file cannot be opened. A line longer than 259 characters is read in pieces,
// each an entry of its own.
bool ReadInfoList(const char16_t* file, std::vector<InfoEntry>& list);
// "year/month/day" into the calendar fields (years since 1900, month 0-11, day); a missing or non-numeric
// part counts as 0. True when at least one part was read; false, the fields still set from zeros, when none
// was, and false without a text or a target.
bool ParseInfoDate(const char16_t* text, std::tm* time);
// The mark of an entry dated so, seen at now: old from seven whole days back on. A date of year 0 (an
// empty or unreadable text) is old.
char16_t InfoMarkFor(const std::tm& dated, const std::tm& now);

// The six files the logon scene reads.
inline constexpr char16_t kGuidelineText[] = u"./INFO/guideline.dat";
inline constexpr char16_t kInformationText[] = u"./INFO/infomation.dat";
inline constexpr char16_t kNewsText[] = u"./INFO/news.dat";
inline constexpr char16_t kReleaseText[] = u"./INFO/release.dat";
inline constexpr char16_t kNewsTitles[] = u"./INFO/news_t.dat";
inline constexpr char16_t kReleaseTitles[] = u"./INFO/release_t.dat";
