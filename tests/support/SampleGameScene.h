#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/UiFaceFile.h"
#include "qn/formats/ModelFile.h"
#include "tests/support/SampleResources.h"

class CUiLayout;

// What the game scene of the sample set draws: the space background's models and the main menu bar
// (window 249) in its own face, each in a flat colour the tests know.
namespace testsupport {

inline constexpr uint32_t kSampleStarMapColour = 0xFF102048;
inline constexpr uint32_t kSampleSunColour = 0xFFFFE070;
inline constexpr uint32_t kSampleEarthColour = 0xFF2070D0;
inline constexpr uint32_t kSampleMoonColour = 0xFFB0B0A0;
// The star map and the moon are wrapped in textures of the models' texture folder: the star map's the
// night's colour with stars in theirs, one texel each; the moon's its grey with darker seas. The moon is
// drawn three times its file's size.
inline constexpr char kSampleTextureFolder[] = "resource/TEXTURE/TEX_0001/";
inline constexpr char kSampleStarTexture[] = "starmap.dds";
inline constexpr uint32_t kSampleStarTextureWidth = 1024, kSampleStarTextureHeight = 512;
inline constexpr uint32_t kSampleStars = 1500;
inline constexpr uint32_t kSampleStarColour = 0xFFF8F8FF;
inline constexpr char kSampleMoonTexture[] = "moon.dds";
inline constexpr uint32_t kSampleMoonSeaColour = 0xFF808078;
inline constexpr float kSampleMoonRadius = 40.0f;
inline constexpr uint32_t kSampleMainMenuColour = 0xFFC08020;

// The main menu bar lies at the screen's top left.
inline constexpr int16_t kSampleMainMenuWidth = 320, kSampleMainMenuHeight = 48;
inline constexpr uint32_t kSampleMainMenuFace = 2490;

// The ground areas' sky: a ball of one light blue round the back-scene camera, as the star map is in
// space ("OBJECT/terrain/EARTHSKY_BASE.DET").
inline constexpr uint32_t kSampleSkyColour = 0xFF90C0F0;
void AddEarthSky(SampleFiles& files);

// A model attribute of one flat colour over the indices, the vertices' and the material's own light, so
// that it shows whether lighting is on or off.
QnModelAttribute FlatLook(uint32_t colour, uint32_t indexCount);
// The model file of the frames, as the set stores it.
std::string ModelFileBytes(const std::vector<QnModelFrame>& frames);

// The star map, the sun and the earth and moon balls the space background loads, under "OBJECT/terrain/".
void AddSpaceBackground(SampleFiles& files);

// A face of one flat 16 x 16 texture stretched over the whole control.
CUiFaceEntry WholeWindowFace(uint32_t faceId, const char16_t* texture);

// The main menu bar's face: its texture ("SPRITE/menu.dds", flat in the bar's colour) stretched over the
// whole window.
inline constexpr char16_t kSampleMainMenuTexture[] = u"menu.dds";
CUiFaceEntry MainMenuFace();
// Window 249's layout: the bar at (0, 0) in its face.
std::unique_ptr<CUiLayout> MainMenuLayout();
// The bar with its fourteen buttons 200 to 213 side by side, each kSampleMenuButtonWidth wide from
// kSampleMenuButtonLeft, captioned with its last two digits, in the button face when one is given.
inline constexpr int16_t kSampleMenuButtonLeft = 6, kSampleMenuButtonTop = 10;
inline constexpr int16_t kSampleMenuButtonWidth = 22, kSampleMenuButtonHeight = 28;
std::unique_ptr<CUiLayout> MainMenuBarLayout(uint32_t buttonFace = 0);

// The windows the main menu bar opens on foot (the character sheet, the map views, the skill sheet, the
// journal, the member list, the backpack, the option pages and the help window) lie in a light face of
// their own ("SPRITE/window.dds", kSampleWindowFace) on which their labels and captions read in the ink;
// their tabs and switches are in the welcome notice's check box face, their buttons in the logout
// window's button face. Each opens below the bar at the screen's left.
inline constexpr uint32_t kSampleWindowFace = 2470;
inline constexpr uint32_t kSampleWindowColour = 0xFFE8E0C8;
inline constexpr char16_t kSampleWindowTexture[] = u"window.dds";
inline constexpr int16_t kSampleMenuWindowTop = kSampleMainMenuHeight;
// A window the bar's button opens, its size, and one caption it shows, in the window's coordinates, on
// the background of the colour (the window's face, or the face of the control it captions). A window
// that builds only the nodes it knows has its caption at node 100, which each of them builds.
struct SampleMenuWindow {
    uint32_t button;
    SampleWindow window;
    SampleButton caption;
    uint32_t captionBackground;
};
inline constexpr SampleMenuWindow kSampleMenuWindows[] = {
    {200, {254, 440, 300}, {213, 220, 10, 90, 20, u"Name"}, kSampleWindowColour},
    {206, {265, 300, 400}, {100, 10, 330, 60, 20, u"Total"}, kSampleWindowColour},
    {207, {247, 400, 260}, {204, 10, 12, 44, 20, u"Show"}, kSampleWindowColour},
    {208, {250, 300, 300}, {201, 10, 250, 64, 32, u"Delete"}, kSampleLogoutButtonColour},
    {209, {242, 320, 300}, {100, 10, 30, 60, 20, u"Money"}, kSampleWindowColour},
    {211, {201, 560, 460}, {240, 10, 40, 180, 20, u"Message time"}, kSampleWindowColour},
    {213, {209, 480, 300}, {212, 130, 8, 100, 20, u"Help"}, kSampleWindowColour},
};
// The option pages' tabs 201 to 208 side by side along the top, each captioned with its page; the sound
// page's first slider's caption and the key page's first assign button, captioned with its action.
inline constexpr int16_t kSampleOptionTabLeft = 4, kSampleOptionTabTop = 4, kSampleOptionTabStep = 68;
inline constexpr int16_t kSampleOptionTabWidth = 66, kSampleOptionTabHeight = 20;
inline constexpr SampleButton kSampleSoundPageCaption = {241, 10, 40, 180, 20, u"Music"};
inline constexpr SampleButton kSampleKeyPageCaption = {214, 10, 34, 130, 30, u"Move Front"};
constexpr const SampleMenuWindow& SampleMenuWindowOf(uint32_t window) {
    for (const SampleMenuWindow& entry : kSampleMenuWindows)
        if (entry.window.id == window) return entry;
    return kSampleMenuWindows[0];
}

// The map windows 260 to 264 without a face (the sample set's game layouts give them the windows' face), each
// kSampleMapWindow in size and at most kSampleMapWindowMaximum each way: the tab bar (a radio group and its
// global, area and zone buttons) and the size button along the top, the 3D maps' picture (kSampleMapPicture)
// and reset button, the X, Y and Z labels of 262 and 264, the latitude and longitude labels of 261 and 263,
// and the picture gauges of 263 (200) and 264 (201), ten steps each.
inline constexpr SampleWindow kSampleMapWindow = {260, 320, 280};
inline constexpr int16_t kSampleMapWindowMaximum = 2000;
inline constexpr SampleButton kSampleMapPicture = {200, 10, 30, 260, 220, u""};
void AddMapWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts);
// The sample 2D map, the record at offset 0 of "resource/DATA/dat_0001/2DMapData.ADF": map 41, two flat
// 32 x 32 tiles side by side ("map_tile_a.dds", "map_tile_b.dds"), the background tile "map_sea.dds",
// 128 km across from (0, 0); its list "resource/DATA/DAT_0006/earth_map.lst". The map windows' pointer,
// "pointer.dds", is flat as well.
inline constexpr std::int32_t kSampleEarthMap = 41;
inline constexpr int16_t kSampleMapTile = 32;
inline constexpr uint32_t kSampleMapTileColours[] = {0xFFD04040, 0xFF40D040};
inline constexpr uint32_t kSampleMapSeaColour = 0xFF2040A0;
inline constexpr uint32_t kSampleMapPointerColour = 0xFFF0F040;

// The game windows' mouse cursor: every shape cut from "SPRITE/cursor.dds" (128 x 128), flat in its own
// colour, so that it is not taken for the clear colour.
inline constexpr uint32_t kSampleCursorColour = 0xFF40C0C0;
// The busy cursor, which shows while a server's answer is awaited (after Login, through the logout, at the
// hand-over into the game), is its own 32 x 32 cell of the texture, in an orange of its own.
inline constexpr uint32_t kSampleBusyCursorColour = 0xFFE07020;
inline constexpr int16_t kSampleBusyCursorX = 0, kSampleBusyCursorY = 96, kSampleBusyCursorSize = 32;

// The welcome notice (window 290), which the game scene shows modal as it starts: a plate in its own
// face ("SPRITE/notice.dds", flat in the notice's colour), centred by the window itself, with the check box
// that switches the notice off and the button that closes it, in the window's coordinates. The window is
// wide enough for the number it draws at (578, 30).
inline constexpr uint32_t kSampleNoticeColour = 0xFF8040A0;
inline constexpr uint32_t kSampleNoticeFace = 2900;
inline constexpr char16_t kSampleNoticeTexture[] = u"notice.dds";
inline constexpr SampleWindow kSampleNoticeWindow = {290, 720, 160};
inline constexpr SampleButton kSampleNoticeCheckBox = {200, 24, 112, 200, 24, u"Do not show this again"};
inline constexpr SampleButton kSampleNoticeButton = {201, 616, 108, 80, 32, u"Close"};
inline constexpr char16_t kSampleNoticeText[] = u"Welcome to the sample world.";
// Its text starts this far inside the face, on both axes (the face's text offset), clear of its edges.
inline constexpr int16_t kSampleNoticeTextMargin = 24;
CUiFaceEntry NoticeFace();
// The close button in a face of its own, light so that its caption reads ("SPRITE/notice_button.dds").
inline constexpr uint32_t kSampleNoticeButtonFace = 2902;
inline constexpr uint32_t kSampleNoticeButtonColour = 0xFFF0E0F8;
inline constexpr char16_t kSampleNoticeButtonTexture[] = u"notice_button.dds";
CUiFaceEntry NoticeButtonFace();
// The notice's number: its digits cut from "SPRITE/notification.dds" (512 x 512) and drawn with the state
// block "STATE/font_window.rss" (alpha blending), eight 16 x 24 cells. The texture holds the digits 0 to 9
// in 16 x 24 cells from (368, 112), eight a row, each digit's glyph in the digits' colour on a cell of its
// own colour; the rest of it is the digits' colour.
inline constexpr uint32_t kSampleNoticeDigitsColour = 0xFFF0F0A0;
inline constexpr uint32_t kSampleNoticeCellColour = 0xFF283048;
inline constexpr int16_t kSampleNoticeCellWidth = 16, kSampleNoticeCellHeight = 24;
inline constexpr int16_t kSampleNoticeDigitsWidth = 8 * kSampleNoticeCellWidth,
                         kSampleNoticeDigitsHeight = kSampleNoticeCellHeight;

}  // namespace testsupport
