#pragma once
// The start program's ten message texts and the box that shows one.
#include <cstdint>
#include <string_view>

namespace updater {

enum class StartError : std::uint8_t {
    kRunFromTemporaryFolder = 1,
    kAlreadyRunning = 2,
    kLibraryNotFound = 3,
    kLibraryNotLoaded = 4,
    kLibraryNotReleased = 5,
    kLibraryWithoutEntry = 6,
    kUnexpectedAnswer = 7,
    kDownloadedLibraryMissing = 8,
    kCopyFailed = 9,
    kUpdaterKeepsAskingAgain = 10,
};

// The text of an id, with its "%s" places still open.
std::u16string_view StartErrorText(StartError id);

// A box without owner, the caption given, the warning icon and one OK button; the text's "%s" places are
// filled with the two values in turn, the whole cut to 511 characters.
void ShowStartError(StartError id, std::u16string_view caption, std::u16string_view first = {},
                    std::u16string_view second = {});

}  // namespace updater
