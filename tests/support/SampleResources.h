#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

// The sample resource set: what the title and logon scenes and the game windows read, written by the
// project's own writers so that the program runs without an installation. Paths are relative to the
// program's folder; the map's order makes the set's bytes the same on every run.
using SampleFiles = std::map<std::string, std::string>;
SampleFiles SampleResourceFiles();

// The flat colour of each sample texture, for tests that look at the pictures.
inline constexpr uint32_t kSamplePlateColour = 0xFF203060;
inline constexpr uint32_t kSampleButtonColour = 0xFF30A040;
inline constexpr uint32_t kSampleFaceColour = 0xFF606060;
// The connecting panel's timer: a picture of its own colour and size, centred where the panel plays it.
inline constexpr uint32_t kSampleTimerColour = 0xFFC06020;
inline constexpr int16_t kSampleTimerWidth = 48, kSampleTimerHeight = 48;

// The error-message table's rows (codes 0 to 199) and the text a refused login shows.
inline constexpr uint32_t kSampleErrorMessages = 200;
inline constexpr uint32_t kRefusedLoginText = 6;
// The sample space area: the zone where the sample character stands.
inline constexpr uint16_t kSampleSpaceArea = 47;

// The sample logout window (245) and its two buttons, in the window's coordinates: a close of the program's
// window in the game shows it centred on the screen.
struct SampleWindow {
    uint32_t id;
    int16_t width, height;
};
struct SampleButton {
    uint32_t id;
    int16_t x, y, width, height;
    const char16_t* text;
};
inline constexpr SampleWindow kSampleLogoutWindow = {245, 240, 120};
inline constexpr SampleButton kSampleLogoutButton = {200, 24, 72, 80, 32, u"Log out"};
inline constexpr SampleButton kSampleCancelButton = {201, 136, 72, 80, 32, u"Cancel"};

// Writes the set under the folder (made where missing); false when a file cannot be written.
bool WriteSampleResources(const std::filesystem::path& folder);

}  // namespace testsupport
