#include "client/logon/InfoTexts.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/string/QnToken.h"
#include "qn/time/QnClock.h"

namespace {

constexpr int kTextPiece = 1024;
constexpr int kListPiece = 260;
constexpr std::int64_t kWeekDays = 7;
constexpr int kYearBase = 1900;

// Days since 1970-01-01 of a proleptic Gregorian date; months outside 1-12 and days outside the month
// carry over as a calendar would.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year += (month - 1 >= 0 ? (month - 1) / 12 : (month - 12) / 12);
    month = ((month - 1) % 12 + 12) % 12 + 1;
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The engine's line reader keeps the line end: without it each line would show twice spaced, and a CR as
// a glyph.
std::u16string_view WithoutLineEnd(const char16_t* piece) {
    std::u16string_view line(piece);
    while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r')) line.remove_suffix(1);
    return line;
}

// A lone CR inside a list line (a file edited on an old system) would show as a glyph in the entry.
std::u16string WithoutCarriageReturns(std::u16string_view text) {
    std::u16string kept(text);
    std::erase(kept, u'\r');
    return kept;
}

tagQN_FILE* OpenInfoFile(const char16_t* file) {
    return QN::g_pGlobal->pFile->CreateFileObject(file, kQnGenericRead, kQnOpenExisting, 0, 1);
}

std::tm LocalNow() {
    const std::time_t now = QnGetClock().WallTime();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

bool ReadInfoText(const char16_t* file, tagQN_STRING& target) {
    target.Release();
    tagQN_FILE* in = OpenInfoFile(file);
    if (!in) return false;
    std::u16string text;
    char16_t piece[kTextPiece];
    while (in->fgetws(piece, kTextPiece)) {
        text += WithoutLineEnd(piece);
        text += u'\n';
    }
    QN::g_pGlobal->pFile->DeleteFileObject(in);
    target = tagQN_STRING(std::move(text));
    return true;
}

bool ParseInfoDate(const char16_t* text, std::tm* time) {
    if (!text || !time) return false;
    int parts[3] = {};
    bool anyRead = false;
    const char16_t* position = text;
    for (int& part : parts) {
        char16_t token[kListPiece] = {};
        position = position ? QnExtractToken(position, u"/", u"\"\"", token, kListPiece) : nullptr;
        if (!position) break;
        const std::u16string_view digits(token);
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
            continue;
        part = tagQN_STRING(token).Long();
        anyRead = true;
    }
    time->tm_year = parts[0] - kYearBase;
    time->tm_mon = parts[1] - 1;
    time->tm_mday = parts[2];
    return anyRead;
}

char16_t InfoMarkFor(const std::tm& dated, const std::tm& now) {
    if (dated.tm_year + kYearBase == 0) return kInfoMarkOld;
    // Both at the same time of day: the whole days between them decide.
    const std::int64_t age = DaysFromCivil(now.tm_year + kYearBase, now.tm_mon + 1, now.tm_mday) -
                             DaysFromCivil(dated.tm_year + kYearBase, dated.tm_mon + 1, dated.tm_mday);
    return age >= kWeekDays ? kInfoMarkOld : kInfoMarkNew;
}

bool ReadInfoList(const char16_t* file, std::vector<InfoEntry>& list) {
    list.clear();
    tagQN_FILE* in = OpenInfoFile(file);
    if (!in) return false;
    char16_t piece[kListPiece];
    while (in->fgetws(piece, kListPiece)) {
        // Date and title are the line's first two TAB-separated tokens, a double-quoted one keeping the TABs
        // inside it; a line that starts with TAB has an empty date rather than the title in its place.
        const std::u16string line(WithoutLineEnd(piece));
        char16_t date[kListPiece] = {}, title[kListPiece] = {};
        const char16_t* rest = line.c_str();
        if (!line.starts_with(u'\t')) rest = QnExtractToken(rest, u"\t", u"\"\"", date, kListPiece);
        if (rest) QnExtractToken(rest, u"\t", u"\"\"", title, kListPiece);
        const std::u16string dateText = WithoutCarriageReturns(date);
        const std::u16string titleText = WithoutCarriageReturns(title);
        if (dateText.empty() && titleText.empty()) continue;
        InfoEntry entry;
        entry.time = LocalNow();
        const std::tm now = entry.time;
        entry.date = tagQN_STRING(dateText);
        entry.title = tagQN_STRING(titleText);
        // An undated or unreadable line is left at year 0 and so is marked old.
        ParseInfoDate(entry.date.c_str(), &entry.time);
        entry.mark = tagQN_STRING(std::u16string(1, InfoMarkFor(entry.time, now)));
        list.push_back(std::move(entry));
    }
    QN::g_pGlobal->pFile->DeleteFileObject(in);
    return true;
}
