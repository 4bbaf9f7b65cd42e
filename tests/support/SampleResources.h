#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CUiLayout;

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
// The font table's font 4, smaller than the default 16 pixels.
inline constexpr int32_t kSampleSmallFont = 4;
inline constexpr uint32_t kSampleSmallFontPixels = 10;
inline constexpr uint32_t kRefusedLoginText = 6;
// The row the logon shows when the login server does not take the connection.
inline constexpr uint32_t kLoginServerDownText = 2;
// The row the game shows when the game server closes the connection.
inline constexpr uint32_t kGameServerLostText = 76;
// The row the logon shows when the login server takes the connection but does not answer the login.
inline constexpr uint32_t kLoginServerSilentText = 4;

// The rows the client raises on the loopback roads (the login, the selection, the game's login, the game
// and the logout), each with a sentence that says what happened; every other row names its code.
struct SampleErrorSentence {
    uint32_t code;
    const char16_t* text;
};
inline constexpr SampleErrorSentence kSampleErrorSentences[] = {
    {1, u"The login server cannot be reached."},
    {kLoginServerDownText, u"The login server cannot be reached."},
    {3, u"The connection to the login server was lost."},
    {kLoginServerSilentText, u"The login server does not answer."},
    {5, u"The login server's answer cannot be read."},
    {kRefusedLoginText, u"The account or the password is not known."},
    {13, u"The connection to the login server was lost."},
    {14, u"The login server does not send the account's characters."},
    {15, u"The login server's list of characters cannot be read."},
    {16, u"The login server knows no such account."},
    {17, u"The connection to the server was lost."},
    {18, u"The login server does not send the character."},
    {19, u"The login server's character cannot be read."},
    {20, u"The login server refused to send the character."},
    {29, u"The connection to the login server was lost."},
    {30, u"The login server does not answer the reservation."},
    {31, u"The login server's reservation cannot be read."},
    {32, u"The login server refused the reservation."},
    {33, u"The game server cannot be reached."},
    {34, u"The game server cannot be reached."},
    {35, u"The connection to the game server was lost."},
    {36, u"The game server does not answer the login."},
    {37, u"The game server's answer cannot be read."},
    {38, u"The game server refused the login."},
    {39, u"The connection to the game server was lost."},
    {40, u"The game server does not answer the registration."},
    {41, u"The game server's answer cannot be read."},
    {42, u"The game server refused the registration."},
    {43, u"The connection to the game server was lost."},
    {47, u"The connection to the game server was lost."},
    {61, u"The communication server cannot be reached."},
    {62, u"The communication server refused the login."},
    {64, u"The communication server is not found."},
    {65, u"The communication server does not answer the login."},
    {67, u"The communication server does not answer."},
    {68, u"The connection to the game server was lost."},
    {69, u"The game server does not answer the registration."},
    {70, u"The game server's answer cannot be read."},
    {71, u"The game server refused the registration."},
    {kGameServerLostText, u"The connection to the game server was lost."},
    {81, u"The connection to the game server was lost."},
    {83, u"The connection to the game server was lost."},
    {86, u"The servers are about to stop."},
    {87, u"The connection to the info server was lost."},
    {94, u"The game server ended the session."},
    {96, u"The game server ended the session."},
    {97, u"The communication server ended the session."},
    {122, u"The game server does not send the character."},
    {123, u"The game server's character cannot be read."},
    {124, u"The game server refused to send the character."},
    {132, u"The game server ended the session."},
};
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
// The logout window in a light face of its own ("SPRITE/logout.dds") and its buttons in another
// ("SPRITE/logout_button.dds"), so their captions show in the ink.
inline constexpr uint32_t kSampleLogoutFace = 2450, kSampleLogoutButtonFace = 2451;
inline constexpr uint32_t kSampleLogoutColour = 0xFFE0E4F0, kSampleLogoutButtonColour = 0xFFF8E8C8;

// The system message window (window 0), which every error that ends a session shows: a light plate in
// its own face, stretched by the window across the screen's width and centred on its height, with its
// text (200) and its accept button (201, in a face of its own), in the window's coordinates as the layout
// puts them (the window moves them right by half the width it gains). Behind it the darkening sheet fills
// the screen's middle 800 x 600 and the frame sheet draws a band a little taller than the window.
inline constexpr SampleWindow kSampleSystemMessageWindow = {0, 480, 160};
inline constexpr SampleButton kSampleSystemMessageText = {200, 24, 24, 432, 72, u""};
inline constexpr SampleButton kSampleSystemMessageButton = {201, 200, 112, 80, 32, u"OK"};
inline constexpr uint32_t kSampleSystemMessageColour = 0xFFE8E8F0;
inline constexpr uint32_t kSampleSystemButtonColour = 0xFFE0B030;
inline constexpr uint32_t kSampleDarkeningColour = 0xFF303030;
inline constexpr uint32_t kSampleSystemFrameColour = 0xFF7070B0;
inline constexpr int16_t kSampleSystemFrameBand = 8;

// The travel windows: the autopilot 274 (destination list 200, its empty label 201, the file and bookmark
// buttons 203 and 204, go 205 and close 206), the launch window 277 (routes 200, unused label 201, go 202,
// close 203) and the coordinate list 200 (bookmarks 200, count 201, name 202, delete 203, add 204), each a
// dark plate with white rows. The ground autopilot file holds kSampleAutopilotRows for faction "TS" and a
// row of the other faction, which the window never shows.
inline constexpr SampleWindow kSampleAutopilotWindow = {274, 260, 240};
inline constexpr SampleButton kSampleAutopilotList = {200, 10, 30, 240, 120, u""};
inline constexpr SampleButton kSampleAutopilotGo = {205, 20, 196, 80, 32, u"Go"};
inline constexpr SampleButton kSampleAutopilotClose = {206, 160, 196, 80, 32, u"Close"};
inline constexpr const char16_t* kSampleAutopilotRows[] = {u"Harbour", u"North Mine", u"Old Camp"};
inline constexpr int16_t kSampleTravelRowHeight = 20;

// The commerce windows' layouts (shop buy 269 and sell 270, trade 271, quest hand-in 272, transfer 273) with
// every control the windows bind but the shop-type picture and the slider: the sample set has them, and the
// windows' tests load them beside their own.
void AddCommerceWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts);
// The storage windows' layouts: the hangar 244, the camp placement 297, the loot window 287, the bank 266
// with its money amounts 267 (withdraw) and 268 (deposit).
void AddStorageWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts);
// The chat and team windows' layouts: the chat bar 246, the member list 250, the conversations 251 and 252
// and the team pages 291 to 296, with every control the windows bind.
void AddCommunityWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts);
// The same layouts straight into the UI's layout registry (for tests without the sample files).
void RegisterCommunityWindowLayouts();
// Writes the set under the folder (made where missing); false when a file cannot be written.
bool WriteSampleResources(const std::filesystem::path& folder);

}  // namespace testsupport
