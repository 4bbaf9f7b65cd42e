#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text forms shared by the sprite animation's files: the keyword line grammar, the value readers and
// the line reader.

// Line buffers of the readers: keyword files take lines of up to 258 bytes, the sound list up to 259; a
// longer line arrives in pieces, each taken as a line.
constexpr int kBrvKeywordLineBuffer = 259;
constexpr int kBrvSoundLineBuffer = 260;
// Text values become at most this many UTF-16 units (a buffer of 260 with its terminator).
constexpr std::size_t kBrvMaxTextUnits = 259;

// One keyword line, as read (line end included): 1 with the text before the first '=' as the key and the
// rest as the value; 0 for a line of at most 2 bytes, one starting with ';', one empty once carriage
// returns, line feeds and tabs are cut from both ends, or one without '='. Spaces are kept in both parts.
int BrvSplitKeyValue(const char* line, std::size_t length, std::string& key, std::string& value);

// The non-empty pieces of the text between tabs (runs of tabs count as one).
std::vector<std::u16string> BrvSplitTabs(std::u16string_view text);

// The C conversions, bounded to the text: leading white space, a sign and the digits that follow; no
// digits read as 0, a value beyond 32 bits as the nearest 32-bit value.
int32_t BrvParseInt(std::string_view text);
int32_t BrvParseInt(std::u16string_view text);
// A decimal (or "inf", "nan") real; no number reads as 0, one beyond a float's range as infinity.
float BrvParseReal(std::string_view text);
// "%x": white space, a sign, an optional "0x", hexadecimal digits kept in 32 bits; no value without a
// digit (the field then keeps its value).
std::optional<uint32_t> BrvParseHex(std::string_view text);
// A real truncated toward zero, NaN as 0 and values beyond 32 bits as the nearest 32-bit value.
int32_t BrvTruncate(float value);

// Narrow text of the files (code page 932) as UTF-16, cut to kBrvMaxTextUnits.
std::u16string BrvWiden(std::string_view text);
// Whether a file name read from a data file may be opened under the animation folder: not empty, and no
// absolute path, drive letter, ".." step or NUL.
bool BrvIsPlainName(std::u16string_view name);

// Hands every line of the file, read through the engine in pieces of at most bufferSize - 1 bytes with
// the line end kept, to onLine; false when the file cannot be opened.
bool BrvForEachLine(const char16_t* path, int bufferSize,
                    const std::function<void(std::string_view)>& onLine);
