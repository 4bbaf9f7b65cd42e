/*
 * Holds the client's options twice, as typed members and as key and value texts, and moves them
 * between the two and the option file. Load fills only the texts and Apply carries them into the
 * members; Save first writes the members over the texts, then writes all the texts out. Apply
 * therefore has to run between Load and Save, or the loaded values of the known keys are lost. A
 * table of keys drives both directions, and texts under other keys stay and are saved again.
 */
#include "client/core/OptionSettings.h"

#include <memory>
#include <optional>

#include "client/core/LongLived.h"
#include "client/core/ShellPort.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/string/QnString.h"
#include "qn/string/QnToken.h"

namespace {

// A row has exactly one of range and integer set, and the code tells the two kinds apart by which
// one is null. Steps, from and to count only for a range, and from may be the larger end.
struct KeyInfo {
    const char16_t* name;
    const char16_t* comment;
    OptionRange OptionSettings::*range;  // null for integer options
    int32_t OptionSettings::*integer;    // null for range options
    int32_t steps;
    float from;
    float to;
    int32_t byDefault;  // the default step of a range, the default value of an integer
};

using S = OptionSettings;
// Range, Integer and IsRangeKey index this table directly by Key, so the rows must stand in the
// order of that enumeration. The number in a range row is a step, not a value: MachineQuality's
// default 12 of 17 steps between 0 and 1 means 12 / 16 = 0.75.
constexpr KeyInfo kKeys[S::KeyCount] = {
    {u"TownQuality", u"#都市の描画品質 [0 - 16]\r\n", &S::townQuality, nullptr, 17, 0.0f, 0.029f, 8},
    {u"BGMVolume", u"#BGM音量 [0 - 16]\r\n", &S::bgmVolume, nullptr, 17, -3600.0f, 0.0f, 16},
    {u"SoundEffectVolume", u"#SE音量 [0 - 16]\r\n", &S::soundEffectVolume, nullptr, 17, 62.0f, 100.0f, 16},
    {u"EnablePartyChat", u"#パーティーチャット使用 [0:不可 1:可]\r\n", nullptr, &S::enablePartyChat, 0, 0, 0,
     1},
    {u"Full-screen", u"#フルスクリーンのON/OFF [0:OFF 1:ON]\r\n", nullptr, &S::fullScreen, 0, 0, 0, 0},
    {u"Full-screenResolution", u"#フルスクリーン時解像度設定 [0 - 機種依存]\r\n", nullptr,
     &S::fullScreenResolution, 0, 0, 0, 0},
    {u"CityTitleAnimation", u"#街突入時アニメーションのON/OFF [0:OFF 1:ON]\r\n", nullptr,
     &S::cityTitleAnimation, 0, 0, 0, 1},
    {u"3DSoundPosition", u"#3Dサウンドポジションの状態 [0:normal 1:reverse]\r\n", nullptr,
     &S::soundPosition3D, 0, 0, 0, 0},
    {u"MachineQuality", u"#乗り物の描画品質 [0 - 16]\r\n", &S::machineQuality, nullptr, 17, 0.0f, 1.0f, 12},
    {u"UtteranceDisplayTime", u"#メッセージ表示時間 [0 - 16]\r\n", &S::utteranceDisplayTime, nullptr, 17,
     5.0f, 30.0f, 0},
    {u"TownDisplayAmount", u"#街表示量 [0 - 20]\r\n", &S::townDisplayAmount, nullptr, 21, 16.0f, 36.0f, 8},
    {u"ShowWelcomeWindow", u"#ウェルカムウィンドウ表示 [0:OFF 1:ON]\r\n", nullptr, &S::showWelcomeWindow, 0,
     0, 0, 1},
    {u"ShowCrimeWarning", u"#犯罪警告表示 [0:OFF 1:ON]\r\n", nullptr, &S::showCrimeWarning, 0, 0, 0, 1},
    {u"ShowBuySellConfirm", u"#売買確認表示 [0:OFF 1:ON]\r\n", nullptr, &S::showBuySellConfirm, 0, 0, 0, 1},
    {u"WindowInactiveAlpha", u"#非アクティブウィンドウ透過度 [0 - 16]\r\n", &S::windowInactiveAlpha, nullptr,
     17, 100.0f, 0.0f, 12},
    {u"WindowFixAlpha", u"#張り付きウィンドウ透過度 [0 - 16]\r\n", &S::windowFixAlpha, nullptr, 17, 100.0f,
     0.0f, 12},
    {u"EnableCommunity", u"#コミュニティ勧誘 [0:不可 1:可]\r\n", nullptr, &S::enableCommunity, 0, 0, 0, 1},
    {u"EnableTeam", u"#部隊勧誘 [0:不可 1:可]\r\n", nullptr, &S::enableTeam, 0, 0, 0, 1},
    {u"EnableTrade", u"#トレード要求 [0:不可 1:可]\r\n", nullptr, &S::enableTrade, 0, 0, 0, 1},
    {u"ShowPlayerStatus", u"#周囲のプレイヤーステータス表示のON/OFF [0:OFF 1:ON]\r\n", nullptr,
     &S::showPlayerStatus, 0, 0, 0, 1},
};
// DebugInfo has no row in the table, so GetComment hands out its comment separately and Apply
// passes it to ApplyDebugInfo.
constexpr const char16_t* kDebugInfoComment =
    u"#デバッグモード時　fps等の情報文字列表示切替 [0:OFF 1:ON]\r\n";

// The two ranges without a key: 0.0 to 1.0 in 17 steps, at step 0.
constexpr int32_t kUnkeyedSteps = 17;

// The match is exact, upper and lower case included; null for a key without a row.
const KeyInfo* FindKey(std::u16string_view key) {
    for (const auto& info : kKeys)
        if (key == info.name) return &info;
    return nullptr;
}

// The full-width space U+3000 counts as a blank too, as it is easily typed in Japanese text.
bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

// fgets' buffer: a line comes in chunks of at most 255 bytes.
constexpr int kLineBufferBytes = 256;

std::u16string FormatNumber(int32_t number) {
    tagQN_STRING text;
    text.swprintf(u"%d", number);
    return text.str();
}

uint32_t ParseNumber(std::u16string_view value) { return tagQN_STRING(value).Dword(10); }

// Key and value of a "key = value" line, split at the first "=" outside double quotes.
bool SplitAtEquals(const std::u16string& line, std::u16string& key, std::u16string& value) {
    // One more than the line's length, so even a token as long as the whole line fits with its
    // terminator.
    std::u16string token(line.size() + 1, u'\0');
    const char16_t* position = QnExtractToken(line.c_str(), u"=", u"\"\"", token.data(), token.size());
    if (!position) return false;
    // Copying through c_str() stops at the terminator and leaves the unused rest of the buffer
    // behind.
    key = token.c_str();
    position = QnExtractToken(position, u"=", u"\"\"", token.data(), token.size());
    if (!position) return false;
    value = token.c_str();
    return true;
}

// The line ends a line reader drops.
void DropLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
}

// Reads the file line by line. A line longer than the line buffer is joined from its chunks, so its
// rest is never taken for a line of its own; the line end is dropped. A zero byte ends nothing but
// itself: it is dropped, and the rest of its chunk (the line end included) stays.
template <class OnLine>
int32_t ReadLines(const std::u16string& name, OnLine onLine) {
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        files ? files->CreateFileObject(name.c_str(), kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return 0;
    char chunk[kLineBufferBytes];
    std::string line;
    bool more = true;
    while (more) {
        chunk[0] = '\0';
        // The move of the file position gives the number of bytes read. The length of the chunk as
        // a C string would stop at a zero byte and lose what follows it.
        const uint32_t before = file->Tell();
        more = file->fgets(chunk, sizeof chunk) != nullptr;
        for (uint32_t i = 0; more && i < file->Tell() - before; ++i) {
            if (chunk[i] != '\0') line += chunk[i];
        }
        // A chunk without a line feed is only part of a line. A line of 300 bytes arrives as 255
        // and then the rest, and is handed on after the second chunk. At the end of the file more
        // is false, so a last line without a line end still gets through.
        if (more && (line.empty() || line.back() != '\n')) continue;
        DropLineEnd(line);
        // The conversion waits for the joined line, since a chunk may end in the middle of a
        // multi-byte character.
        if (!line.empty()) onLine(tagQN_STRING::FromMultiByte(line).str());
        line.clear();
    }
    files->DeleteFileObject(file);
    return 1;
}

// Replaces the whole file; answers 0 when it cannot be opened or when its release reports failure.
int32_t WriteText(const std::u16string& name, const std::u16string& text) {
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        files ? files->CreateFileObject(name.c_str(), kQnGenericWrite, kQnCreateAlways, 0, 1) : nullptr;
    if (!file) return 0;
    std::string bytes = tagQN_STRING(text).ToMultiByte();
    // Cuts the bytes at the first zero, so no terminator ends up in the file.
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return files->DeleteFileObject(file) ? 1 : 0;
}

// Constant initialisation makes the slot usable even from the constructors of other static
// objects; the options themselves are made on the first Get.
constinit LongLivedSlot<OptionSettings> g_optionSettings;

}  // namespace

OptionSettings::OptionSettings() {
    for (OptionRange* range :
         {&townQuality, &bgmVolume, &soundEffectVolume, &unkeyedRange1, &unkeyedRange2, &machineQuality,
          &utteranceDisplayTime, &townDisplayAmount, &windowInactiveAlpha, &windowFixAlpha})
        range->Reset();
    for (const auto& info : kKeys) {
        if (info.integer) this->*info.integer = info.byDefault;
    }
    // Init leaves value alone, so it is set afterwards, from the finished range. BGMVolume's step
    // 16 gives -3600 + 3600 / 16 * 16 = 0, the upper end.
    for (const auto& info : kKeys) {
        if (!info.range) continue;
        OptionRange& range = this->*info.range;
        range.Init(info.steps, info.from, info.to);
        range.value = range.ValueForStep(info.byDefault);
    }
    for (OptionRange* range : {&unkeyedRange1, &unkeyedRange2}) {
        range->Init(kUnkeyedSteps, 0.0f, 1.0f);
        range->value = range->ValueForStep(0);
    }
}

// Valid only for a key for which IsRangeKey is true; in an integer row the member pointer is null.
OptionRange& OptionSettings::Range(Key key) { return this->*kKeys[key].range; }

// The counterpart for the keys for which IsRangeKey is false.
int32_t& OptionSettings::Integer(Key key) { return this->*kKeys[key].integer; }

bool OptionSettings::IsRangeKey(Key key) const { return kKeys[key].range != nullptr; }

// Stores a pair only if it would survive a save and a load; a refused pair leaves the key's
// earlier entry in place. An accepted one replaces it, so of two valid lines with the same key in
// a file the later one wins.
bool OptionSettings::SetEntry(std::u16string_view key, std::u16string_view value) {
    if (!WritesBack(key, value)) return false;
    std::u16string k(key);
    entries_.erase(k);
    entries_.emplace(std::move(k), std::u16string(value));
    return true;
}

const char16_t* OptionSettings::GetComment(std::u16string_view key) {
    if (const KeyInfo* info = FindKey(key)) return info->comment;
    return key == u"DebugInfo" ? kDebugInfoComment : nullptr;
}

// Keeps only the first run of characters without blanks, not merely the text without its outer
// blanks: "  12 abc" becomes "12". Text made of blanks alone becomes empty.
void OptionSettings::Trim(std::u16string& text) {
    size_t start = 0;
    while (start < text.size() && IsTrimmed(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !IsTrimmed(text[end])) ++end;
    text = text.substr(start, end - start);
}

void OptionSettings::StoreMembers() {
    for (const auto& info : kKeys) {
        // Ranges are saved as steps, so a value between two steps is stored as the step it
        // truncates to.
        int32_t number =
            info.range ? (this->*info.range).StepForValue((this->*info.range).value) : this->*info.integer;
        SetEntry(info.name, std::u16string(FormatNumber(number)));
    }
}

void OptionSettings::BuildText(std::u16string& out) {
    StoreMembers();
    out.clear();
    for (const auto& [key, value] : entries_) {
        // The comment carries its own line break and so stands on the line above its entry. Its
        // leading "#" makes ParseLine pass over it at the next load.
        if (const char16_t* comment = GetComment(key)) out += comment;
        out += key;
        out += u" = ";
        out += value;
        out += u"\r\n\r\n";
    }
}

void OptionSettings::Apply() {
    for (const auto& [key, value] : entries_) {
        // ApplyEntry answers 0 only for a key without a row in the table.
        if (ApplyEntry(key, value) == 0) ApplyDebugInfo(key);
    }
}

// Answers 1 for every key in the table, even when a range's text is no number and its value
// therefore stays as it was.
int32_t OptionSettings::ApplyEntry(std::u16string_view key, std::u16string_view value) {
    const KeyInfo* info = FindKey(key);
    if (!info) return 0;
    // The resolution is an index into the display modes of this machine, so it goes through a
    // check that the other integers do not need.
    if (info->integer == &OptionSettings::fullScreenResolution) {
        SetResolutionIndex(static_cast<int32_t>(ParseNumber(value)));
    } else if (info->integer) {
        this->*info->integer = static_cast<int32_t>(ParseNumber(value));
    } else if (tagQN_STRING(value).IsNumber()) {
        OptionRange& range = this->*info->range;
        // The text is a step: "8" for TownDisplayAmount gives 16 + 20 / 20 * 8 = 24. A step past
        // the end, such as "99", gives the range's from.
        range.value = range.ValueForStep(static_cast<int32_t>(ParseNumber(value)));
    }
    return 1;
}

void OptionSettings::SetResolutionIndex(int32_t index) {
    // The unsigned comparison also turns negative indexes into 0, and with no display modes the
    // result is 0 as well.
    fullScreenResolution = static_cast<uint32_t>(index) < ShellPort::Get().DisplayModeCount() ? index : 0;
}

bool OptionSettings::ParseLine(const std::u16string& line, std::u16string& key, std::u16string& value) {
    if (!SplitAtEquals(line, key, value)) return false;
    Trim(key);
    Trim(value);
    // The emptiness tests come first because front() needs at least one character. Since the key
    // is already trimmed, an indented "#" marks a comment line too.
    return !key.empty() && !value.empty() && key.front() != u'#';
}

// Plays one save and load through in memory and compares the result with the pair. A key such as
// "a b" fails, because Trim would read it back as "a".
bool OptionSettings::WritesBack(std::u16string_view key, std::u16string_view value) {
    // The entry's line as Save writes it, read as Load reads it.
    const std::u16string line = std::u16string(key) + u" = " + std::u16string(value);
    const std::optional<std::string> bytes = platform::EncodeCp932(line);
    // Text that code page 932 cannot hold is refused, as is a line feed, which would split the
    // line, and a zero byte, which the reader drops. The explicit length 2 keeps the zero in the
    // search set, where a plain literal would end before it.
    if (!bytes || bytes->find_first_of(std::string_view("\n\0", 2)) != std::string::npos) return false;
    std::string read = *bytes;
    // The reader strips carriage returns at the line's end, so a value ending in one comes back
    // changed and is refused.
    DropLineEnd(read);
    std::u16string readKey, readValue;
    return ParseLine(tagQN_STRING::FromMultiByte(read).str(), readKey, readValue) && readKey == key &&
           readValue == value;
}

// A null name means the stored file name. The answer is 1 once the file could be opened, even if
// none of its lines gave an entry; entries already held stay unless a line replaces them.
int32_t OptionSettings::Load(const char16_t* fileName) {
    std::u16string name = fileName ? std::u16string(fileName) : fileName_;
    if (name.empty()) return 0;
    return ReadLines(name, [this](const std::u16string& line) {
        std::u16string key, value;
        if (ParseLine(line, key, value)) SetEntry(key, value);
    });
}

int32_t OptionSettings::Save(const char16_t* fileName) {
    changed = 0;
    std::u16string name = fileName ? std::u16string(fileName) : fileName_;
    if (name.empty()) return 0;
    std::u16string text;
    // Refreshes the entries from the members, so the file gets the current options and not the
    // texts last loaded.
    BuildText(text);
    return WriteText(name, text);
}

OptionSettings* GetOptionSettings() { return &g_optionSettings.Get(); }

// Ends the object without saving it. Pointers from GetOptionSettings are invalid afterwards, and
// the next call there makes a new object with the defaults.
void DestroyOptionSettings() { g_optionSettings.reset(); }
