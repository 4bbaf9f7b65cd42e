// The sample resource set: the same bytes on every run, and every kind of file it holds read back by the
// reader the program uses on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "client/app/BrvAnimationTables.h"
#include "client/gamewindow/MapDataFiles.h"
#include "client/gamewindow/NotificationWindow.h"
#include "client/hud/WordFilter.h"
#include "client/logon/ConnectingPanel.h"
#include "client/logon/InfoTexts.h"
#include "client/logon/LoginButton.h"
#include "client/masterdata/TemplateReadTask.h"
#include "client/masterdata/TemplateRegistry.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiSpriteSheet.h"
#include "client/ui/widgets/UiAnimEditBox.h"
#include "client/world/coords/AreaTable.h"
#include "platform/text/Utf8.h"
#include "qn/file/QnResourceFile.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/FontTable.h"
#include "qn/formats/ModelFile.h"
#include "qn/formats/StateBlockText.h"
#include "tests/support/MemoryFiles.h"
#include "tests/support/SampleCaptions.h"
#include "tests/support/SampleControlFaces.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SampleGroundNpcs.h"
#include "tests/support/SampleResources.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::SampleFiles;
using testsupport::SampleResourceFiles;

// The set's names are UTF-8 and the loaders take UTF-16. Callers pass c_str() of the returned
// temporary, which lives until the end of the full expression and so through the loader's call.
std::u16string Wide(const std::string& name) { return platform::Utf8ToUtf16(name); }

// The sample controls' ink.
constexpr uint32_t kInk = 0xFF101010;

// The set in the engine's file layer, as the program's folder holds it.
class SampleResourcesTest : public testing::Test {
  protected:
    // The set is declared before the memory files, so both are ready when the body runs. The view
    // carries the string's length, so a zero byte inside a binary file does not end it early.
    SampleResourcesTest() : set(SampleResourceFiles()) {
        for (const auto& [name, bytes] : set) memory.files.AddFile(name, std::string_view(bytes));
    }
    // The layout registry is a singleton that outlives a test. Without this a layout loaded by one
    // test could satisfy a lookup in the next.
    ~SampleResourcesTest() override { CUiLayoutRegistry::DestroyInstance(); }

    // The names of the set ending so.
    std::vector<std::string> Named(std::string_view ending) const {
        // The comparison minds case: asked for ".SBD", it passes over a name ending in ".sbd".
        std::vector<std::string> names;
        for (const auto& entry : set)
            if (entry.first.ends_with(ending)) names.push_back(entry.first);
        return names;
    }

    // Maps a file's path to its bytes. Tests take references and spans into these strings, so the
    // set stays unchanged while a test runs.
    SampleFiles set;
    testsupport::ScopedMemoryFiles memory;
};

TEST_F(SampleResourcesTest, TwoRunsGiveTheSameBytesOnDiskAsInMemory) {
    // The constructor has built the set once already, so this second build in the same process
    // compares names and bytes together. Anything in the builders that depended on the clock or on
    // unseeded chance would show here.
    EXPECT_EQ(SampleResourceFiles(), set);
    testsupport::TempFolder folder;
    ASSERT_TRUE(testsupport::WriteSampleResources(folder.Path()));
    ASSERT_TRUE(testsupport::WriteSampleResources(folder.Path())) << "a second run writes over the first";
    // The files are read after the second write, so a writer that appended instead of replacing
    // would leave them at twice their length and fail here.
    for (const auto& [name, bytes] : set) {
        // Binary mode keeps line ends as they are on any platform. A file that cannot be opened
        // reads as an empty string, which differs from any bytes the set holds for it unless those
        // are empty too.
        std::ifstream in(folder.Path() / name, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, bytes) << name;
    }
}

TEST_F(SampleResourcesTest, TheFacesLayoutsAndSheetsReadBack) {
    // The common faces are the controls' default and the system message window's and its button's; the
    // game's face files hold the main menu bar's face, the welcome notice's, the logout window's, the
    // travel windows', the option sliders' track and thumb, and the face of the windows the bar opens.
    const struct {
        const char16_t* file;
        // The number of entries in the whole file, not the number of face ids. A face built by a
        // shared function counts by that function's size, so a piece added there moves the
        // expectation with it. An entry added to a file in another way needs the plain 3 or 9
        // changed.
        size_t faces;
    } faceFiles[] = {
        {kFaceCommonFile, 3},
        {kFaceLogonFile, 3 + testsupport::EditFrameFace().size() + testsupport::GaugeFace().size() +
                             testsupport::RadioFace().size() + testsupport::CheckBoxFace().size()},
        {kFaceTsFile, 9 + testsupport::CheckBoxFace().size() + testsupport::TravelButtonFace().size()},
        {kFaceVornFile, 9 + testsupport::CheckBoxFace().size() + testsupport::TravelButtonFace().size()}};
    for (const auto& [file, faces] : faceFiles) {
        // A new tree for each file keeps the count to that file's entries. The checks go on after
        // a failure, so one unreadable file does not hide the others.
        CUiFaceTree tree;
        EXPECT_TRUE(CUiFaceLoader().Load(tree, file)) << platform::Utf16ToUtf8(file);
        EXPECT_EQ(tree.Entries().size(), faces) << platform::Utf16ToUtf8(file);
    }
    // All four files go into the one registry, so the ids below are found whichever file holds
    // them. Window 249 is in both nations' files, so this also loads an id that is already
    // registered. The tests for a single nation's file empty the registry first.
    CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
    for (const char16_t* file : {kLayoutCommonFile, kLayoutLogonFile, kLayoutTsFile, kLayoutVornFile})
        EXPECT_TRUE(CUiLayoutLoader().Load(layouts, file)) << platform::Utf16ToUtf8(file);
    for (uint32_t id :
         {0u,   100u, 101u, 102u, 103u, 104u, 105u, 106u, 107u, 108u, 109u, 110u, 111u, 112u, 5000u,
          249u, 290u, 242u, 243u, 279u, 280u, 281u, 282u, 283u, 247u, 209u, 212u, 213u, 218u, 200u,
          274u, 277u, 253u, 254u, 255u, 257u, 258u, 244u, 266u, 267u, 268u, 287u, 297u, 265u, 210u,
          211u, 201u, 202u, 203u, 204u, 205u, 206u, 207u, 208u, 284u, 285u, 286u, 299u})
        EXPECT_NE(layouts.FindLayout(id), nullptr) << "window " << id;
    // Window 101 carries the account and password boxes (200 and 201) and the gauge (203) that are
    // looked at more closely below.
    const CUiLayout* authorisation = layouts.FindLayout(101);
    ASSERT_NE(authorisation, nullptr);
    for (uint32_t control : {200u, 201u, 202u, 203u})
        EXPECT_NE(authorisation->FindNode(control), nullptr) << "control " << control;
    // The account and password boxes in their frame: its border's eight pieces, one pixel each, in every
    // state, and no body over the text.
    for (uint32_t box : {200u, 201u})
        EXPECT_EQ(authorisation->FindNode(box)->spriteSet, testsupport::kSampleEditFrameFace) << box;
    CUiFaceTree logonFaces;
    ASSERT_TRUE(CUiFaceLoader().Load(logonFaces, kFaceLogonFile));
    // Four states by eight pieces make 32 lookups, by face, state and piece. Stopping at the first
    // missing entry matters because the lines after it read through the iterator.
    for (uint16_t state = 0; state < 4; ++state) {
        for (uint32_t piece = 1; piece <= 8; ++piece) {
            const auto found =
                logonFaces.Entries().find({testsupport::kSampleEditFrameFace, state, uint16_t(piece)});
            ASSERT_NE(found, logonFaces.Entries().end()) << "state " << state << " piece " << piece;
            EXPECT_EQ(found->second.frameType, 3u);
            EXPECT_EQ(found->second.width, testsupport::kSampleEditFrameWidth);
            EXPECT_EQ(found->second.texture, testsupport::kSampleEditFrameTexture);
        }
        // In a frame of type 3 piece 0 is the middle and 1 to 8 are the edges and corners, so an
        // entry here would paint over what is typed in the box.
        EXPECT_FALSE(logonFaces.Entries().contains({testsupport::kSampleEditFrameFace, state, uint16_t(0)}));
    }

    // The gauge's range has a picture for each step, each in its own texture; the radio buttons show one
    // picture for their three unchecked states and another for their three checked ones.
    const auto* gauge = dynamic_cast<const CUiGaugeNode*>(authorisation->FindNode(203));
    // The cast gives null both for a missing node and for a node of another type, so this one
    // check covers the two cases.
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->spriteSet, testsupport::kSampleGaugeFace);
    EXPECT_EQ(gauge->rangeMin, 0);
    EXPECT_EQ(gauge->rangeMax, 5);
    // A set keeps one copy of equal names. The range 0 to 5 has six steps, so six names must
    // remain; if steps 2 and 3 shared a texture, five would.
    std::set<std::u16string> gaugeTextures;
    for (uint16_t step = 0; step <= 5; ++step) {
        const auto found = logonFaces.Entries().find({testsupport::kSampleGaugeFace, step, uint16_t(0)});
        ASSERT_NE(found, logonFaces.Entries().end()) << "step " << step;
        gaugeTextures.insert(found->second.texture);
    }
    EXPECT_EQ(gaugeTextures.size(), 6u);
    const CUiLayout* selection = layouts.FindLayout(105);
    ASSERT_NE(selection, nullptr);
    for (uint32_t radio : {201u, 202u})
        EXPECT_EQ(selection->FindNode(radio)->spriteSet, testsupport::kSampleRadioFace) << radio;
    CUiFaceTree gameFaces;
    ASSERT_TRUE(CUiFaceLoader().Load(gameFaces, kFaceTsFile));
    const struct {
        // Held by reference, so both trees must outlive the table. The radio buttons' face is in
        // the logon file and the check boxes' is looked up in a game file.
        const CUiFaceTree& tree;
        uint32_t face;
        const char16_t *off, *on;
    } checks[] = {{logonFaces, testsupport::kSampleRadioFace, testsupport::kSampleRadioOffTexture,
                   testsupport::kSampleRadioOnTexture},
                  {gameFaces, testsupport::kSampleCheckBoxFace, testsupport::kSampleCheckOffTexture,
                   testsupport::kSampleCheckOnTexture}};
    for (const auto& check : checks)
        for (uint16_t state = 0; state < 6; ++state) {
            const auto found = check.tree.Entries().find({check.face, state, uint16_t(0)});
            ASSERT_NE(found, check.tree.Entries().end()) << check.face << " picture " << state;
            // The state number doubles as the picture's index. Pictures 0, 1 and 3 are the
            // unchecked ones and 2, 4 and 5 the checked ones, so picture 3 expects the off texture
            // and picture 4 the on texture.
            const bool checked = state == 2 || state == 4 || state == 5;
            EXPECT_EQ(found->second.texture, checked ? check.on : check.off)
                << check.face << " picture " << state;
        }

    // The expected place and size come from the same constants the sample is described with, so
    // moving a control there needs no change here.
    const CUiLayout* systemMessage = layouts.FindLayout(testsupport::kSampleSystemMessageWindow.id);
    ASSERT_NE(systemMessage, nullptr);
    EXPECT_EQ(systemMessage->width, testsupport::kSampleSystemMessageWindow.width);
    for (const testsupport::SampleButton control :
         {testsupport::kSampleSystemMessageText, testsupport::kSampleSystemMessageButton}) {
        const CUiLayoutNode* node = systemMessage->FindNode(control.id);
        ASSERT_NE(node, nullptr) << "control " << control.id;
        EXPECT_EQ(node->x, control.x);
        EXPECT_EQ(node->y, control.y);
    }

    // The system message window's two sheets, each one sprite: the darkening over the middle 800 x 600,
    // the frame a band round the window.
    const std::string folder = "resource/DATA/DAT_0003/";
    for (const auto& [name, height] :
         {std::pair{"SPRITE_DARKENMASK.SBD", 600},
          std::pair{"SPRITE_SYSTEMMESSAGE.SBD", testsupport::kSampleSystemMessageWindow.height +
                                                    2 * testsupport::kSampleSystemFrameBand}}) {
        // A new sheet for each file, so the count of sprites is that file's own. The frame's
        // expected height is the window's with a band above and one below: a band of 10 round a
        // window 200 high would make 220.
        CUiSpriteSheet sheet;
        ASSERT_TRUE(CUiSpriteSheetLoader().Load(sheet, Wide(folder + name).c_str())) << name;
        ASSERT_EQ(sheet.sprites.size(), 1u) << name;
        EXPECT_EQ(sheet.sprites[0].boxWidth, 800) << name;
        EXPECT_EQ(sheet.sprites[0].boxHeight, height) << name;
    }

    // The two sheets checked above hold a single sprite, so they are taken out before the rule of
    // four sprites is applied to the rest. A new sheet under another name counts as a logon panel
    // here and changes the expected eight.
    std::vector<std::string> sheets = Named(".SBD");
    std::erase_if(sheets, [](const std::string& name) {
        return name.ends_with("DARKENMASK.SBD") || name.ends_with("SYSTEMMESSAGE.SBD");
    });
    EXPECT_EQ(sheets.size(), 8u) << "one a logon panel";
    for (const std::string& name : sheets) {
        CUiSpriteSheet sheet;
        EXPECT_TRUE(CUiSpriteSheetLoader().Load(sheet, Wide(name).c_str())) << name;
        ASSERT_EQ(sheet.sprites.size(), 4u) << name << ": the plate's four borders";
        EXPECT_EQ(sheet.sprites[0].boxWidth, 800);
        EXPECT_EQ(sheet.sprites[0].texture, u"plate.dds");
    }
}

TEST_F(SampleResourcesTest, TheMainMenuBarLiesAtTheTopLeftInAFaceOfTheGameFaceFiles) {
    for (const char16_t* file : {kLayoutTsFile, kLayoutVornFile}) {
        // The registry is emptied before each nation's file, so a window found afterwards can have
        // come from that file alone. The reference has to be fetched again after this, as the old
        // instance is gone.
        CUiLayoutRegistry::DestroyInstance();
        CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
        ASSERT_TRUE(CUiLayoutLoader().Load(layouts, file)) << platform::Utf16ToUtf8(file);
        const CUiLayout* menu = layouts.FindLayout(249);
        ASSERT_NE(menu, nullptr) << platform::Utf16ToUtf8(file);
        EXPECT_EQ(menu->x, 0);
        EXPECT_EQ(menu->y, 0);
        EXPECT_EQ(menu->width, testsupport::kSampleMainMenuWidth);
        EXPECT_EQ(menu->height, testsupport::kSampleMainMenuHeight);
        EXPECT_EQ(menu->spriteSet, testsupport::kSampleMainMenuFace);
    }
    for (const char16_t* file : {kFaceTsFile, kFaceVornFile}) {
        CUiFaceTree tree;
        // A later lookup reads this tree, so a file that fails to load ends the test here instead
        // of reporting a missing face.
        ASSERT_TRUE(CUiFaceLoader().Load(tree, file)) << platform::Utf16ToUtf8(file);
        // The enabled state's first piece, the one a one-picture window draws over its whole box.
        const auto found = tree.Entries().find({testsupport::kSampleMainMenuFace, 0, 0});
        ASSERT_NE(found, tree.Entries().end()) << platform::Utf16ToUtf8(file);
        EXPECT_EQ(found->second.frameType, 0u);
        EXPECT_EQ(found->second.texture, testsupport::kSampleMainMenuTexture);
        // A face names its texture without a folder, so the sprite folder is put in front. The
        // lookup goes by the exact name, and a texture spelled in another case would count as
        // missing.
        EXPECT_TRUE(set.contains("SPRITE/" + platform::Utf16ToUtf8(found->second.texture)));
    }
}

// The windows the bar opens on foot, the option pages and the map views lie in the windows' face, which
// each nation's face file holds as one picture of its flat texture; each window has its caption where the
// sample says, a label on the face or a button in the logout window's button face.
TEST_F(SampleResourcesTest, TheWindowsTheMenuBarOpensLieInTheWindowsFaceWithTheirCaptions) {
    for (const char16_t* faces : {kFaceTsFile, kFaceVornFile}) {
        CUiFaceTree tree;
        ASSERT_TRUE(CUiFaceLoader().Load(tree, faces));
        const auto found = tree.Entries().find({testsupport::kSampleWindowFace, 0, 0});
        ASSERT_NE(found, tree.Entries().end()) << platform::Utf16ToUtf8(faces);
        EXPECT_EQ(found->second.frameType, 0u);
        EXPECT_EQ(found->second.texture, testsupport::kSampleWindowTexture);
    }
    for (const char16_t* file : {kLayoutTsFile, kLayoutVornFile}) {
        // Adds the file's name to any failure in this round of the loop, so the messages below
        // need to name just the window.
        SCOPED_TRACE(platform::Utf16ToUtf8(file));
        CUiLayoutRegistry::DestroyInstance();
        CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
        ASSERT_TRUE(CUiLayoutLoader().Load(layouts, file));
        // Ids 201 to 208 are the option pages, whose controls the next test goes through. Here it
        // is enough that the window exists and lies in the shared face.
        for (uint32_t id : {201u, 202u, 203u, 204u, 205u, 206u, 207u, 208u, 260u, 261u, 262u, 263u, 264u}) {
            const CUiLayout* layout = layouts.FindLayout(id);
            ASSERT_NE(layout, nullptr) << "window " << id;
            EXPECT_EQ(layout->spriteSet, testsupport::kSampleWindowFace) << "window " << id;
        }
        // These windows are described by the sample's own table, so a row added there is checked
        // here without a change to the test.
        for (const testsupport::SampleMenuWindow& entry : testsupport::kSampleMenuWindows) {
            const CUiLayout* layout = layouts.FindLayout(entry.window.id);
            ASSERT_NE(layout, nullptr) << "window " << entry.window.id;
            EXPECT_EQ(layout->spriteSet, testsupport::kSampleWindowFace) << "window " << entry.window.id;
            EXPECT_EQ(layout->width, entry.window.width) << "window " << entry.window.id;
            EXPECT_EQ(layout->height, entry.window.height) << "window " << entry.window.id;
            const CUiLayoutNode* caption = layout->FindNode(entry.caption.id);
            ASSERT_NE(caption, nullptr) << "window " << entry.window.id;
            EXPECT_EQ(caption->text, entry.caption.text) << "window " << entry.window.id;
            EXPECT_EQ(caption->x, entry.caption.x) << "window " << entry.window.id;
            EXPECT_EQ(caption->y, entry.caption.y) << "window " << entry.window.id;
            // The colour behind the caption tells which kind of control it is. On the window's own
            // colour it is a plain label with no face, so face 0 is expected; on any other colour
            // it is a button in the logout window's button face.
            const bool onTheFace = entry.captionBackground == testsupport::kSampleWindowColour;
            EXPECT_EQ(caption->spriteSet, onTheFace ? 0u : testsupport::kSampleLogoutButtonFace)
                << "window " << entry.window.id;
        }
    }
}

// Every control a newcomer reads on the option pages says what it is: each page's eight tabs and frame
// buttons, each switch, and each slider by a label left of it on its row; the key page's assign buttons
// name their actions.
TEST_F(SampleResourcesTest, EveryControlOfTheOptionPagesIsCaptioned) {
    CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
    ASSERT_TRUE(CUiLayoutLoader().Load(layouts, kLayoutTsFile));
    for (uint32_t id = 201; id <= 208; ++id) {
        SCOPED_TRACE("page " + std::to_string(id));
        const CUiLayout* page = layouts.FindLayout(id);
        ASSERT_NE(page, nullptr);
        // Buttons 209 to 211 are on each of the eight pages. The key page, 205, has a fourth one,
        // 212.
        std::vector<uint32_t> frame = {209, 210, 211};
        if (id == 205) frame.push_back(212);
        for (uint32_t control = 201; control <= 208; ++control) {
            // The tabs have ids 201 to 208, the same numbers as the pages themselves, but they are
            // looked up inside a page and so do not clash with the windows' ids.
            const auto* tab = dynamic_cast<const CUiRadioButtonNode*>(page->FindNode(control));
            ASSERT_NE(tab, nullptr) << "tab " << control;
            EXPECT_FALSE(tab->text.empty()) << "tab " << control;
            EXPECT_EQ(tab->spriteSet, testsupport::kSampleCheckBoxFace) << "tab " << control;
        }
        for (uint32_t control : frame) {
            const CUiLayoutNode* button = page->FindNode(control);
            ASSERT_NE(button, nullptr) << "button " << control;
            EXPECT_FALSE(button->text.empty()) << "button " << control;
            EXPECT_EQ(button->spriteSet, testsupport::kSampleLogoutButtonFace) << "button " << control;
        }
        for (const auto& child : page->children) {
            // Radio buttons are left out by the second cast, because the tabs among them have been
            // checked by id above. What remains are the switches.
            if (dynamic_cast<const CUiCheckButtonNode*>(child.get()) &&
                !dynamic_cast<const CUiRadioButtonNode*>(child.get()))
                EXPECT_FALSE(child->text.empty()) << "switch " << child->id;
            if (!dynamic_cast<const CUiScrollBarNode*>(child.get())) continue;
            // A slider has no text of its own, so a label on the same page must stand for it: the
            // same y exactly, some text, and at least 20 pixels between them. A label at x 40 and
            // 100 wide ends at 140, so its slider may start at 160 or further right.
            const bool captioned =
                std::any_of(page->children.begin(), page->children.end(), [&](const auto& other) {
                    return dynamic_cast<const CUiLabelNode*>(other.get()) && other->y == child->y &&
                           other->x + other->width <= child->x - 20 && !other->text.empty();
                });
            EXPECT_TRUE(captioned) << "slider " << child->id;
        }
    }
    const CUiLayout* keys = layouts.FindLayout(205);
    ASSERT_NE(keys, nullptr);
    // The ids are those of three assign buttons spread over the page, so a table of actions that
    // slipped by a row would put a wrong text on them.
    for (const auto& [button, action] :
         {std::pair{214u, u"Move Front"}, {236u, u"Battle Mode"}, {254u, u"Shield"}}) {
        const CUiLayoutNode* node = keys->FindNode(button);
        ASSERT_NE(node, nullptr) << button;
        EXPECT_EQ(node->text, std::u16string_view(action)) << button;
    }
}

// The balls drawn in their colour carry it in every vertex; the star map and the moon are white under
// their texture, which the models' texture folder holds: the star map's the night with stars, the moon's
// its grey with seas, in those colours alone.
TEST_F(SampleResourcesTest, TheSpaceBackgroundModelsReadInTheirColoursOrUnderTheirTextures) {
    const struct {
        const char16_t* file;
        // Has two uses. Without a texture it is the colour of the model's vertices; with one it is
        // the main colour of the texture, and the vertices are white.
        uint32_t colour;
        const char* texture;
        uint32_t speck;  // the texture's second colour
    } cases[] = {{u"./OBJECT/terrain/STARMAP_BASE.DET", testsupport::kSampleStarMapColour,
                  testsupport::kSampleStarTexture, testsupport::kSampleStarColour},
                 {u"./OBJECT/terrain/SUN_SPACE.DET", testsupport::kSampleSunColour, nullptr, 0},
                 {u"./OBJECT/terrain/EARTHBALL.DET", testsupport::kSampleEarthColour, nullptr, 0},
                 {u"./OBJECT/terrain/EARTHSKY_BASE.DET", testsupport::kSampleSkyColour, nullptr, 0},
                 {u"./OBJECT/terrain/MOONBALL.DET", testsupport::kSampleMoonColour,
                  testsupport::kSampleMoonTexture, testsupport::kSampleMoonSeaColour}};
    // Keeps the models for the check of the star map's size after the loop, which takes the first
    // one. The star map therefore has to stay first in the table.
    std::vector<std::vector<QnModelFrame>> models;
    for (const auto& c : cases) {
        const std::string name = platform::Utf16ToUtf8(c.file);
        const auto bytes = QnReadResourceFile(QnPathSlot::Object, c.file);
        ASSERT_TRUE(bytes) << name;
        const auto frames = ReadModelFile(*bytes);
        ASSERT_TRUE(frames) << name;
        ASSERT_EQ(frames->size(), 1u) << name;
        ASSERT_EQ(frames->front().meshes.size(), 1u) << name;
        const QnModelMesh& mesh = frames->front().meshes.front();
        ASSERT_FALSE(mesh.vertices.empty()) << name;
        // The sun has no texture, so its vertices must hold the sun's colour. The moon has one, so
        // its vertices must be 0xFFFFFFFF, which leaves the texture's colours as they are when the
        // two are multiplied.
        const uint32_t vertexColour = c.texture ? 0xFFFFFFFF : c.colour;
        for (const QnModelVertex& vertex : mesh.vertices) ASSERT_EQ(vertex.colour, vertexColour) << name;
        ASSERT_EQ(mesh.attributes.size(), 1u) << name;
        // The single attribute must cover all the indices. With a smaller count, part of the ball
        // would be left out of the drawing.
        EXPECT_EQ(mesh.attributes[0].indexCount, mesh.indices.size()) << name;
        models.push_back(*frames);
        if (!c.texture) {
            EXPECT_TRUE(mesh.attributes[0].textures.empty()) << name << ": drawn in its colour alone";
            continue;
        }
        ASSERT_EQ(mesh.attributes[0].textures, std::vector<std::string>{c.texture}) << name;
        // This rests on the order of the vertices: the last one is taken as the end of the last
        // ring, where both texture coordinates reach 1. A builder that ordered them otherwise
        // would need another vertex here.
        const float lastU = mesh.vertices.back().uv[0], lastV = mesh.vertices.back().uv[1];
        EXPECT_EQ(lastU, 1.0f) << name << ": the texture once round";
        EXPECT_EQ(lastV, 1.0f) << name << ": from pole to pole";
        // The lookup throws if the set has no such name, and the test then fails at this point.
        // The reference is into the set, and the span made from it below reads those bytes without
        // copying them.
        const std::string& texture = set.at(testsupport::kSampleTextureFolder + std::string(c.texture));
        const auto image =
            ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(texture.data()), texture.size()));
        ASSERT_TRUE(image) << c.texture;
        const std::vector<uint32_t>& pixels = image->levels.at(0).argb;
        // Counting both colours and comparing the sum with the size shows that no third colour
        // occurs: of 100 pixels, 90 of one and 9 of the other would leave one unexplained. The two
        // checks after that keep the main colour in the majority and the second one clearly
        // present.
        const auto base = std::size_t(std::count(pixels.begin(), pixels.end(), c.colour));
        const auto specks = std::size_t(std::count(pixels.begin(), pixels.end(), c.speck));
        EXPECT_EQ(base + specks, pixels.size()) << c.texture << " in two colours";
        EXPECT_GT(base, pixels.size() / 2) << c.texture;
        EXPECT_GT(specks, 100u) << c.texture;
    }
    const auto& starTexture = set.at(testsupport::kSampleTextureFolder + std::string("starmap.dds"));
    const auto starImage =
        ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(starTexture.data()), starTexture.size()));
    ASSERT_TRUE(starImage);
    const std::vector<uint32_t>& sky = starImage->levels.at(0).argb;
    // Stars that fall on the same texel are counted once, so the count may lie below the number of
    // stars, but by less than a tenth. For 1000 stars more than 900 texels must be lit. The
    // product is formed before the division, so little is lost to whole numbers.
    EXPECT_GT(std::count(sky.begin(), sky.end(), testsupport::kSampleStarColour),
              std::ptrdiff_t(testsupport::kSampleStars * 9 / 10))
        << "the stars scattered, few on the same texel";
    // The star map surrounds the back-scene camera, inside its far plane of 5000.
    const QnModelFrame& stars = models.front().front();
    // A box that reaches past -100 and past 100 on all three axes has the origin well inside it,
    // which is what surrounding a camera at the origin needs.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(stars.boxMin[axis], -100.0f);
        EXPECT_GT(stars.boxMax[axis], 100.0f);
        EXPECT_LT(stars.boxMax[axis], 5000.0f);
    }
}

// Each nation's game layouts hold the logout window with its two buttons, which the close of the program's
// window in the game shows.
TEST_F(SampleResourcesTest, BothGameLayoutFilesHoldTheLogoutWindowAndItsButtons) {
    for (const char16_t* file : {kLayoutTsFile, kLayoutVornFile}) {
        CUiLayoutRegistry::DestroyInstance();
        CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
        ASSERT_TRUE(CUiLayoutLoader().Load(layouts, file)) << platform::Utf16ToUtf8(file);
        const CUiLayout* logout = layouts.FindLayout(testsupport::kSampleLogoutWindow.id);
        ASSERT_NE(logout, nullptr) << platform::Utf16ToUtf8(file);
        // The size and the buttons' places are compared with the same constants for both nations,
        // so the two files have to agree with each other as well.
        EXPECT_EQ(logout->width, testsupport::kSampleLogoutWindow.width);
        EXPECT_EQ(logout->height, testsupport::kSampleLogoutWindow.height);
        for (const testsupport::SampleButton& button :
             {testsupport::kSampleLogoutButton, testsupport::kSampleCancelButton}) {
            const CUiLayoutNode* node = logout->FindNode(button.id);
            ASSERT_NE(node, nullptr) << "control " << button.id;
            // FindNode answers with the base type, so the cast is what shows that the node is a
            // button and not, say, a label with the same id and text.
            EXPECT_NE(dynamic_cast<const CUiButtonNode*>(node), nullptr) << "control " << button.id;
            EXPECT_EQ(node->x, button.x);
            EXPECT_EQ(node->y, button.y);
            EXPECT_EQ(node->text, button.text);
            EXPECT_EQ(node->spriteSet, testsupport::kSampleLogoutButtonFace) << "control " << button.id;
        }
        EXPECT_EQ(logout->spriteSet, testsupport::kSampleLogoutFace);
    }
}

// The welcome notice the game scene shows modal: in a face of each nation's face file, so that it is seen,
// wide enough for its number, and with the check box and the close button its window looks up, inside it.
TEST_F(SampleResourcesTest, BothGameLayoutFilesHoldTheWelcomeNoticeInItsFaceWithItsControls) {
    const testsupport::SampleWindow window = testsupport::kSampleNoticeWindow;
    for (const char16_t* file : {kLayoutTsFile, kLayoutVornFile}) {
        CUiLayoutRegistry::DestroyInstance();
        CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
        ASSERT_TRUE(CUiLayoutLoader().Load(layouts, file)) << platform::Utf16ToUtf8(file);
        const CUiLayout* notice = layouts.FindLayout(NotificationWindow::kId);
        ASSERT_NE(notice, nullptr) << platform::Utf16ToUtf8(file);
        // The width is held to a lower bound below as well: digits from x 578, eight of them at 16
        // pixels, end at 706, and a narrower notice would cut the number off.
        EXPECT_EQ(notice->width, window.width);
        EXPECT_EQ(notice->height, window.height);
        EXPECT_EQ(notice->spriteSet, testsupport::kSampleNoticeFace);
        // The eight digits, 16 pixels each, drawn from (578, 30).
        EXPECT_GE(notice->width, NotificationWindow::kDigitsX + 8 * 16);
        const struct {
            testsupport::SampleButton control;
            // The id the window's code looks for, kept apart from the sample's own id. If the two
            // part, the layout would still load, but the window would not find its control.
            uint32_t expectedId;
            bool checkBox;
        } controls[] = {{testsupport::kSampleNoticeCheckBox, NotificationWindow::kCheckBox, true},
                        {testsupport::kSampleNoticeButton, NotificationWindow::kButton, false}};
        for (const auto& [control, expectedId, checkBox] : controls) {
            EXPECT_EQ(control.id, expectedId);
            const CUiLayoutNode* node = notice->FindNode(control.id);
            ASSERT_NE(node, nullptr) << "control " << control.id;
            // Comparing the cast's outcome with the flag tests both ways: the check box must be a
            // check button, and the close button must not be one. The next check asks that both
            // are buttons, a kind the check button belongs to.
            EXPECT_EQ(dynamic_cast<const CUiCheckButtonNode*>(node) != nullptr, checkBox)
                << "control " << control.id;
            EXPECT_NE(dynamic_cast<const CUiButtonNode*>(node), nullptr) << "control " << control.id;
            EXPECT_EQ(node->x, control.x);
            EXPECT_EQ(node->y, control.y);
            EXPECT_EQ(node->width, control.width);
            EXPECT_EQ(node->height, control.height);
            EXPECT_EQ(node->text, control.text);
            EXPECT_EQ(node->spriteSet,
                      checkBox ? testsupport::kSampleCheckBoxFace : testsupport::kSampleNoticeButtonFace)
                << "control " << control.id << " in a face of its own";
            // The right and bottom edges may touch the notice's edges but not pass them.
            EXPECT_TRUE(node->x >= 0 && node->y >= 0 && node->x + node->width <= window.width &&
                        node->y + node->height <= window.height)
                << "control " << control.id << " inside the notice";
        }
    }
    // Its number's digits, cut from a 512 x 512 texture and drawn with a state block that reads.
    const std::string& digits = set.at("SPRITE/notification.dds");
    const auto image = ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()));
    ASSERT_TRUE(image && !image->levels.empty());
    EXPECT_EQ(image->levels[0].width, 512u);
    EXPECT_EQ(image->levels[0].height, 512u);
    // Read through the engine's file layer by its path slot, not taken from the set, so the slot's
    // lookup is covered too.
    const auto block = QnReadResourceFile(QnPathSlot::StateBlock, u"STATE/font_window.rss");
    ASSERT_TRUE(block);
    const auto settings =
        ParseStateBlockText(std::string_view(reinterpret_cast<const char*>(block->data()), block->size()));
    ASSERT_TRUE(settings);
    // Parsing without an error is not enough here: at least one setting must have come out of the
    // text.
    EXPECT_FALSE(settings->empty());

    for (const char16_t* file : {kFaceTsFile, kFaceVornFile}) {
        // The tree starts empty for each nation, so both files must hold the notice's face and its
        // button's face themselves.
        CUiFaceTree tree;
        ASSERT_TRUE(CUiFaceLoader().Load(tree, file)) << platform::Utf16ToUtf8(file);
        const auto found = tree.Entries().find({testsupport::kSampleNoticeFace, 0, 0});
        ASSERT_NE(found, tree.Entries().end()) << platform::Utf16ToUtf8(file);
        EXPECT_EQ(found->second.frameType, 0u) << "one picture over the whole window";
        EXPECT_EQ(found->second.texture, testsupport::kSampleNoticeTexture);
        EXPECT_TRUE(set.contains("SPRITE/" + platform::Utf16ToUtf8(found->second.texture)));
        // The window's text starts where its face's first picture is offset to: inside the notice, clear
        // of its edges and above its controls.
        EXPECT_EQ(found->second.offsetX, testsupport::kSampleNoticeTextMargin);
        EXPECT_EQ(found->second.offsetY, testsupport::kSampleNoticeTextMargin);
        // One line of 16 pixels starting at the offset must end above the check box. With an
        // offset of 20 the line ends at 36, so the box would have to start at 37 or lower down.
        EXPECT_LT(found->second.offsetY + 16, testsupport::kSampleNoticeCheckBox.y);
        const auto button = tree.Entries().find({testsupport::kSampleNoticeButtonFace, 0, 0});
        ASSERT_NE(button, tree.Entries().end()) << "the close button's face";
        EXPECT_EQ(button->second.texture, testsupport::kSampleNoticeButtonTexture);
    }
}

// The cursors' texture is the cursor's colour but for the busy cursor's cell, which the client cuts at
// (0, 96), 32 x 32, and which is orange, so that the waits for a server show it.
TEST_F(SampleResourcesTest, TheBusyCursorHasACellOfItsOwnColour) {
    const std::string& bytes = set.at("SPRITE/cursor.dds");
    const auto image = ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image);
    const QnImage& picture = image->levels.at(0);
    ASSERT_EQ(picture.width, 128u);
    ASSERT_EQ(picture.height, 128u);
    for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x) {
            // The bottom-left cell. The picture is 128 high, so y from 96 gives the 32 rows 96 to
            // 127 without an upper bound: (31, 96) is in the cell and (32, 96) is not.
            const bool busy = x < 32 && y >= 96;
            // Stops at the first wrong pixel, whose place the message gives. Going on could report
            // up to 128 x 128 = 16384 failures for one wrong colour.
            ASSERT_EQ(picture.argb[size_t(y) * picture.width + x],
                      busy ? testsupport::kSampleBusyCursorColour : testsupport::kSampleCursorColour)
                << x << ", " << y;
        }
}

TEST_F(SampleResourcesTest, TheTexturesAreFlatInTheirKnownColours) {
    // Pairs a file with the colour that fills it. Drawing tests can tell which picture they see by
    // its colour, so a texture given a new colour in the sample's constants is followed here,
    // while a renamed file has to be renamed in this table.
    const struct {
        const char* file;
        uint32_t colour;
    } cases[] = {{"SPRITE/plate.dds", testsupport::kSamplePlateColour},
                 {"SPRITE/button.dds", testsupport::kSampleButtonColour},
                 {"SPRITE/face.dds", testsupport::kSampleFaceColour},
                 {"SPRITE/menu.dds", testsupport::kSampleMainMenuColour},
                 {"SPRITE/notice.dds", testsupport::kSampleNoticeColour},
                 {"SPRITE/timer.dds", testsupport::kSampleTimerColour},
                 {"SPRITE/caret.dds", testsupport::kSampleCaretColour},
                 {"SPRITE/notice_button.dds", testsupport::kSampleNoticeButtonColour},
                 {"SPRITE/editframe.dds", testsupport::kSampleEditFrameColour},
                 {"SPRITE/radio_off.dds", testsupport::kSampleRadioOffColour},
                 {"SPRITE/logout.dds", testsupport::kSampleLogoutColour},
                 {"SPRITE/check_off.dds", testsupport::kSampleCheckOffColour},
                 {"SPRITE/check_on.dds", testsupport::kSampleCheckOnColour},
                 {"SPRITE/logout_button.dds", testsupport::kSampleLogoutButtonColour},
                 {"SPRITE/radio_on.dds", testsupport::kSampleRadioOnColour},
                 {"SPRITE/gauge_0.dds", testsupport::kSampleGaugeColours[0]},
                 {"SPRITE/gauge_1.dds", testsupport::kSampleGaugeColours[1]},
                 {"SPRITE/gauge_2.dds", testsupport::kSampleGaugeColours[2]},
                 {"SPRITE/gauge_3.dds", testsupport::kSampleGaugeColours[3]},
                 {"SPRITE/gauge_4.dds", testsupport::kSampleGaugeColours[4]},
                 {"SPRITE/gauge_5.dds", testsupport::kSampleGaugeColours[5]},
                 {"SPRITE/map_sea.dds", testsupport::kSampleMapSeaColour},
                 {"SPRITE/map_tile_a.dds", testsupport::kSampleMapTileColours[0]},
                 {"SPRITE/map_tile_b.dds", testsupport::kSampleMapTileColours[1]},
                 {"SPRITE/pointer.dds", testsupport::kSampleMapPointerColour},
                 {"SPRITE/travel.dds", testsupport::kSampleTravelColour},
                 {"SPRITE/window.dds", testsupport::kSampleWindowColour},
                 {"SPRITE/travel_button.dds", testsupport::kSampleTravelButtonColour},
                 {"SPRITE/travel_button_off.dds", testsupport::kSampleTravelButtonOffColour}};
    for (const auto& c : cases) {
        // A name the set lacks makes this lookup throw, which ends the test before the remaining
        // textures are looked at.
        const std::string& bytes = set.at(c.file);
        const auto image =
            ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(image) << c.file;
        ASSERT_FALSE(image->levels.empty());
        // An image without pixels would pass this loop unseen, as there is nothing to compare. The
        // check before it rules out just the case of no levels at all.
        for (uint32_t pixel : image->levels[0].argb) ASSERT_EQ(pixel, c.colour) << c.file;
    }
}

// The sample 2D map: its record at offset 0 and its list of the background and two tiles.
TEST_F(SampleResourcesTest, TheSampleEarthMapReadsWithItsTwoTiles) {
    const std::string& bytes = set.at("resource/DATA/dat_0001/2DMapData.ADF");
    Map2DRecordFields record;
    // The third argument is the record's byte offset in the file. This map is the first record, so
    // it is 0; the zone map's offset comes from the area's attribute in the next test.
    ASSERT_TRUE(
        ParseMap2DRecord(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 0, record));
    EXPECT_EQ(record.mapId, testsupport::kSampleEarthMap);
    // The product leaves open whether the tiles lie side by side or one above the other.
    EXPECT_EQ(record.columns * record.rows, 2);
    EXPECT_EQ(record.tileWidth, testsupport::kSampleMapTile);
    // The list has the background first and then the tiles, so it is one line longer than columns
    // times rows: three lines for two tiles. Each line ends in CR LF, the last one too.
    EXPECT_EQ(set.at("resource/DATA/DAT_0006/" + std::string(record.listFile.begin(), record.listFile.end())),
              "map_sea.dds\r\nmap_tile_a.dds\r\nmap_tile_b.dds\r\n");
}

// The ground area's kind-3 attribute names the zone map's record: 2 x 2 tiles of 256 pixels at 2 m a
// pixel from (15656.75 km east, 12276 km south), the sea tile round it; its tiles, put together row by
// row, show the sea west of the shore (15657 km east, the image's column 125), the land east of it, and
// each of the town's buildings where the town's place (50 m east of the shore, 12276.5 km south) and the
// building's own place put it, north up.
TEST_F(SampleResourcesTest, TheGroundAreasZoneMapShowsTheSeaTheLandAndTheTownWhereTheyLie) {
    AreaTable areas;
    ASSERT_EQ(areas.Initialize(), 1);
    std::vector<AdiPair> pairs;
    ASSERT_TRUE(areas.GetAreaAttributes(testsupport::kSampleGroundArea, pairs, 3));
    // Exactly one pair is expected, because its value is used directly as the byte offset of the
    // map's record below.
    ASSERT_EQ(pairs.size(), 1u);
    const std::string& file = set.at("resource/DATA/dat_0001/2DMapData.ADF");
    Map2DRecordFields record;
    ASSERT_TRUE(ParseMap2DRecord(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()),
                                 pairs[0].value, record));
    EXPECT_EQ(record.mapId, testsupport::kSampleGroundArea);
    EXPECT_EQ(record.pictureNumber, -1) << "no picture beside the map";
    ASSERT_EQ(record.columns, 2);
    ASSERT_EQ(record.rows, 2);
    ASSERT_EQ(record.tileWidth, 256);
    ASSERT_EQ(record.tileHeight, 256);
    // Two columns of 256 pixels are 512 pixels. At 0.002 km a pixel, zoom times extent must come
    // to 1.024 km.
    EXPECT_FLOAT_EQ(record.zoom * record.extentX / (record.columns * record.tileWidth), 0.002f)
        << "kilometres a pixel";
    // With this origin the shore at 15657 km is 0.25 km in, which is 250 m or column 125. The town
    // is 50 m further east, another 25 columns, so at column 150. Its 12276.5 km south is 0.5 km
    // below the top edge, so at row 250.
    EXPECT_FLOAT_EQ(record.originX, 15656.75f);
    EXPECT_FLOAT_EQ(record.originY, 12276.0f);
    EXPECT_EQ(set.at("resource/DATA/DAT_0006/zone_map.lst"),
              "zone_sea.dds\r\nzone_map_0.dds\r\nzone_map_1.dds\r\nzone_map_2.dds\r\nzone_map_3.dds\r\n");
    // An assertion that returns from the function cannot be used in a lambda with a result, so a
    // failed read is only noted here and an empty image handed back. The size checks at the
    // callers then stop the test before a pixel is read.
    const auto texture = [&](const std::string& name) {
        const std::string& bytes = set.at("SPRITE/" + name);
        const auto image =
            ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(image && !image->levels.empty()) << name;
        return image ? image->levels[0] : QnImage{};
    };
    const QnImage sea = texture("zone_sea.dds");
    // The number of pixels is checked before the loop, because a loop over an empty image would
    // compare nothing and pass.
    ASSERT_EQ(sea.argb.size(), 256u * 256u);
    for (uint32_t pixel : sea.argb) ASSERT_EQ(pixel, testsupport::kSampleZoneMapSeaColour);
    std::vector<QnImage> tiles;
    for (int tile = 0; tile < 4; ++tile) {
        tiles.push_back(texture("zone_map_" + std::to_string(tile) + ".dds"));
        ASSERT_EQ(tiles.back().width, 256u);
        ASSERT_EQ(tiles.back().height, 256u);
    }
    // Reads a pixel of the four tiles as if they were one image of 512 x 512. Point (300, 10) is
    // in tile 0 * 2 + 1 = 1 at column 44, and (511, 511) in tile 3 at (255, 255). Nothing is
    // checked, so x and y must lie from 0 to 511.
    const auto at = [&](int x, int y) {
        const QnImage& tile = tiles[size_t(y / 256 * 2 + x / 256)];
        return tile.argb[size_t(y % 256) * 256 + size_t(x % 256)];
    };
    // Row 200 lies north of every building.
    EXPECT_EQ(at(0, 200), testsupport::kSampleZoneMapSeaColour) << "the sea at the image's west edge";
    // Columns 123 and 127 are two pixels either side of the shore's 125, so rounding in the
    // drawing of the shore by a pixel does not matter.
    EXPECT_EQ(at(123, 200), testsupport::kSampleZoneMapSeaColour) << "the sea west of the shore";
    EXPECT_EQ(at(127, 200), testsupport::kSampleZoneMapLandColour) << "the land east of the shore";
    EXPECT_EQ(at(511, 511), testsupport::kSampleZoneMapLandColour) << "the land at the image's far corner";
    for (const testsupport::SampleTownBuilding& building : testsupport::kSampleTownBuildings) {
        // The town's place is at column 150 and row 250; east is right, north up, 2 m a pixel.
        const int x = 150 + int(building.x / 2), y = 250 - int(building.y / 2);
        // Half the width in metres is width / 2, and at 2 m a pixel that is width / 4 pixels: a
        // building 20 m wide reaches 5 pixels to each side. The conversion drops any fraction.
        const int halfWidth = int(building.width / 4), halfDepth = int(building.depth / 4);
        EXPECT_EQ(at(x, y), testsupport::kSampleZoneMapTownColour) << building.model << "'s middle";
        // Rows grow to the south, so the north-west corner has both coordinates below the
        // middle's. The probe is moved one pixel inward to stay on the building when the half
        // sizes were rounded.
        EXPECT_EQ(at(x - halfWidth + 1, y - halfDepth + 1), testsupport::kSampleZoneMapTownColour)
            << building.model << "'s north-west corner";
        // Two pixels beyond the wall is clear of rounding. This and the next probe expect open
        // land, so a building added within about 4 m of another's east or north side would break
        // them.
        EXPECT_EQ(at(x + halfWidth + 2, y), testsupport::kSampleZoneMapLandColour)
            << "the land east of " << building.model;
        EXPECT_EQ(at(x, y - halfDepth - 2), testsupport::kSampleZoneMapLandColour)
            << "the land north of " << building.model;
    }
}

TEST_F(SampleResourcesTest, EveryRegisteredSequenceAndItsPatternsRead) {
    for (const char* file :
         {"ANIM/brv/logoparts.brv", "ANIM/brv/targetsight.brv", "ANIM/brv/alert.brv",
          "ANIM/brv/distination.brv", "ANIM/brv/title_common.brv", "ANIM/brv/behavior.brv"}) {
        // A new set for each file, so patterns left from the file before cannot make up for a bad
        // one.
        CBrvPatternSet patterns;
        EXPECT_EQ(patterns.Load(Wide(file).c_str()), 1) << file;
    }
    CBrvPatternSet logon;
    ASSERT_EQ(logon.Load(u"ANIM/brv/logoparts.brv"), 1);
    EXPECT_NE(logon.FindPattern(u"sample_logon"), nullptr);
    // The folder is set on the class, not on an object, and has to be set before a sequence is
    // loaded: the rows below name their files relative to it, as in "logon/effect_timer.asq". The
    // pattern files above are given with their whole path instead.
    ASSERT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
    // Goes over the two registration tables themselves, so a sequence registered later must have a
    // file in the set or this test fails.
    for (const auto* rows : {&LogonAnimationSets(), &HudAnimationSets()})
        for (const CBrvSetRow& row : *rows) {
            CBrvAnimationSet sequence;
            EXPECT_EQ(sequence.LoadSequenceFile(row.file.c_str()), 1) << platform::Utf16ToUtf8(row.file);
            // The tests that look deeper into a sequence read note 0, and rely on there being one
            // note and no more.
            EXPECT_EQ(sequence.GetNoteCount(), 1u);
        }
}

// The notice's digits texture holds each digit's glyph in its own cell where the notice cuts them from, in
// the digits' colour on the cell's, no two cells alike.
TEST_F(SampleResourcesTest, TheNoticesDigitsTextureHoldsEachDigitInItsCell) {
    const std::string& bytes = set.at("SPRITE/notification.dds");
    const auto image = ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image);
    const QnImage& picture = image->levels.at(0);
    ASSERT_EQ(picture.width, 512u);
    ASSERT_EQ(picture.height, 512u);
    // Holds whole cells as lists of pixels, so two digits count as alike only if all 384 pixels
    // agree.
    std::set<std::vector<uint32_t>> cells;
    for (int digit = 0; digit < 10; ++digit) {
        // Eight digits go in a row, and the rest start the next one. Digit 7 is at (480, 112), and
        // its right edge at 496 is still inside the texture. Digit 8 wraps to (368, 136) and digit
        // 9 to (384, 136).
        const int left = 368 + 16 * (digit % 8), top = 112 + 24 * (digit / 8);
        std::vector<uint32_t> cell;
        std::size_t glyph = 0, other = 0;
        for (int y = top; y < top + 24; ++y)
            for (int x = left; x < left + 16; ++x) {
                const uint32_t pixel = picture.argb[std::size_t(y) * 512 + x];
                cell.push_back(pixel);
                // A comparison adds 1 when it holds and 0 when not. Pixels in neither the digits'
                // colour nor the cell's go to the second count, which must stay at 0.
                glyph += pixel == testsupport::kSampleNoticeDigitsColour;
                other += pixel != testsupport::kSampleNoticeDigitsColour &&
                         pixel != testsupport::kSampleNoticeCellColour;
            }
        // The two bounds rule out an empty cell and a filled one: more than 10 pixels of glyph,
        // and fewer than half of 16 x 24, which is 192.
        EXPECT_GT(glyph, 10u) << digit;
        EXPECT_LT(glyph, 16u * 24u / 2) << digit;
        EXPECT_EQ(other, 0u) << digit;
        EXPECT_TRUE(cells.insert(cell).second) << digit << " has a cell of its own";
    }
}

// Every state of a logon button plays a pattern whose one frame is its own plate: a texture in the buttons'
// colour (grey in the inactive states) with ink only where the caption lies, and no two plates alike.
TEST_F(SampleResourcesTest, EachLogonButtonsSequencesShowItsOwnLabelledPlate) {
    ASSERT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
    CBrvPatternSet logon;
    ASSERT_EQ(logon.Load(u"ANIM/brv/logoparts.brv"), 1);
    // Lives across all the buttons and takes in both the active and the inactive plates, so a
    // plate is compared with all those before it and not just with its partner.
    std::set<std::vector<uint32_t>> plates;
    for (const testsupport::SampleLogonPlate& plate : testsupport::kSampleLogonPlates) {
        const std::string caption = platform::Utf16ToUtf8(plate.caption);
        // Runs through the states by number, which needs InactiveFrameIn to be the last of them
        // and the numbers to have no gaps. A state added after it would not be visited.
        for (int32_t state = 0; state <= int32_t(LogonButtonSequence::InactiveFrameIn); ++state) {
            // The id is worked out from the button's name and the state, in place of a list of ids
            // in the test. The row is then searched for by that id, so a state without a
            // registered sequence fails with the caption and the state's number.
            const uint32_t id = LogonButtonSequenceId(plate.name, LogonButtonSequence(state));
            const auto row = std::find_if(LogonAnimationSets().begin(), LogonAnimationSets().end(),
                                          [&](const CBrvSetRow& r) { return r.id == id; });
            ASSERT_NE(row, LogonAnimationSets().end()) << caption << " " << state;
            CBrvAnimationSet sequence;
            ASSERT_EQ(sequence.LoadSequenceFile(row->file.c_str()), 1);
            ASSERT_EQ(sequence.GetNoteCount(), 1u);
            // The chain ends at a picture: the id gives the row, the row its sequence file, the
            // file's one note the name of a pattern, and the pattern's one frame the texture. A
            // name that the pattern file does not hold would leave the button with nothing to
            // show.
            const CBrvPattern* pattern = logon.FindPattern(sequence.GetNote(0)->patternName.c_str());
            ASSERT_NE(pattern, nullptr);
            ASSERT_EQ(pattern->frames.Count(), 1u);
            // Relies on the inactive states coming together after the active ones, from
            // InactiveDefault on.
            const bool inactive = state >= int32_t(LogonButtonSequence::InactiveDefault);
            EXPECT_EQ(pattern->frames.At(0)->textureFile.str(),
                      inactive ? testsupport::InactivePlateTexture(plate) : std::u16string(plate.texture))
                << caption << " " << platform::Utf16ToUtf8(row->file);
            // A frame-out, played once, ends showing nothing, as the button has gone; every other sequence
            // shows its plate to its end.
            const bool frameOut = state == int32_t(LogonButtonSequence::FrameOut) ||
                                  state == int32_t(LogonButtonSequence::InactiveFrameOut);
            const CBrvNote& note = *sequence.GetNote(0);
            // The note ending before the sequence does means a stretch with nothing shown: a note
            // from 0 lasting 300 in a sequence ending at 400 leaves the last 100 empty. Comparing
            // with the flag asks for such a stretch in the two frame-outs and forbids it in the
            // other states.
            EXPECT_EQ(note.startTime + note.duration < sequence.GetEndTime(), frameOut)
                << caption << " " << platform::Utf16ToUtf8(row->file);
        }
        for (const auto& [texture, colour] :
             {std::pair{std::u16string(plate.texture), testsupport::kSampleButtonColour},
              std::pair{testsupport::InactivePlateTexture(plate),
                        testsupport::kSampleInactiveButtonColour}}) {
            const std::string& bytes = set.at("SPRITE/" + platform::Utf16ToUtf8(texture));
            const auto image =
                ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            ASSERT_TRUE(image) << caption;
            const QnImage& picture = image->levels.at(0);
            ASSERT_EQ(picture.width, uint32_t(testsupport::kSamplePlateWidth));
            ASSERT_EQ(picture.height, uint32_t(testsupport::kSamplePlateHeight));
            // The ink is counted by its exact colour, so the captions must be written without
            // blended edges. A pixel of a mixed shade would go to the second count and fail the
            // check for two colours.
            std::size_t ink = 0, other = 0;
            for (uint32_t pixel : picture.argb) {
                ink += pixel == kInk;
                other += pixel != kInk && pixel != colour;
            }
            EXPECT_GT(ink, 20u) << caption << " is written on its plate";
            EXPECT_LT(ink, picture.argb.size() / 3) << caption << " leaves the plate showing";
            EXPECT_EQ(other, 0u) << caption << " in two colours only";
            // The insertion reports false when an equal picture is already there. The active and
            // the inactive plate of one caption have the same letters and differ by the colour
            // under them.
            EXPECT_TRUE(plates.insert(picture.argb).second) << caption << " has a plate of its own";
        }
    }
}

TEST_F(SampleResourcesTest, TheConnectingPanelsSheetAndTimerReadUnderTheNamesThePanelLoads) {
    CUiSpriteSheet sheet;
    ASSERT_TRUE(CUiSpriteSheetLoader().Load(sheet, u"./resource/DATA/DAT_0003/SPRITE_CONNECTING.SBD"));
    EXPECT_EQ(sheet.sprites.size(), 4u);

    // The timer's sequence, found under the panel's id, plays a pattern of the logon's pattern file whose
    // one frame is the timer's own flat picture.
    const auto row =
        std::find_if(LogonAnimationSets().begin(), LogonAnimationSets().end(),
                     [](const CBrvSetRow& r) { return r.id == ConnectingPanel::kTimerAnimation; });
    // The row is dereferenced next, so the test must stop here if the panel's id is not
    // registered.
    ASSERT_NE(row, LogonAnimationSets().end());
    EXPECT_EQ(row->file, u"logon/effect_timer.asq");
    ASSERT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
    CBrvAnimationSet sequence;
    ASSERT_EQ(sequence.LoadSequenceFile(row->file.c_str()), 1);
    ASSERT_EQ(sequence.GetNoteCount(), 1u);
    CBrvPatternSet logon;
    ASSERT_EQ(logon.Load(u"ANIM/brv/logoparts.brv"), 1);
    const CBrvPattern* timer = logon.FindPattern(sequence.GetNote(0)->patternName.c_str());
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->frames.Count(), 1u);
    // A reference into the pattern set, which therefore has to stay alive until the last check on
    // the frame.
    const CBrvFrame& frame = *timer->frames.At(0);
    EXPECT_EQ(frame.width, testsupport::kSampleTimerWidth);
    EXPECT_EQ(frame.height, testsupport::kSampleTimerHeight);
    // The frame gives a bare file name. If the texture were not in the sprite folder of the set,
    // the pattern would still load and the timer would have no picture.
    EXPECT_TRUE(set.contains("SPRITE/" + platform::Utf16ToUtf8(frame.textureFile.str())));
    EXPECT_NE(frame.textureFile.str(), u"button.dds") << "not a button's picture";
}

// The city's title: its sequence plays the one pattern of its pattern file, whose frame is a plate with
// the city's name written on it.
TEST_F(SampleResourcesTest, TheCitysTitleSequencePlaysItsNamedPlate) {
    ASSERT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
    CBrvAnimationSet sequence;
    ASSERT_EQ(sequence.LoadSequenceFile(testsupport::kSampleCitySequence), 1);
    ASSERT_EQ(sequence.GetNoteCount(), 1u);
    EXPECT_EQ(sequence.GetDefaultMode(), 2) << "played once, then the title goes";
    CBrvPatternSet patterns;
    // The city's patterns are in a file of their own, so this loads that one and not the logon's,
    // and the name in the sequence's note must be found in it.
    ASSERT_EQ(patterns.Load(testsupport::kSampleCityPatterns), 1);
    const CBrvPattern* title = patterns.FindPattern(sequence.GetNote(0)->patternName.c_str());
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->frames.Count(), 1u);
    const std::string& bytes =
        set.at("SPRITE/" + platform::Utf16ToUtf8(title->frames.At(0)->textureFile.str()));
    const auto image = ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image);
    const std::vector<uint32_t>& plate = image->levels.at(0).argb;
    // More than 50 pixels of ink show that something is written, and the title's colour on over
    // half of the plate shows that the writing does not cover it. Other colours are not ruled out
    // here, unlike on the logon plates.
    EXPECT_GT(std::count(plate.begin(), plate.end(), kInk), 50) << "the name written on it";
    EXPECT_GT(std::count(plate.begin(), plate.end(), testsupport::kSampleCityTitleColour),
              std::ptrdiff_t(plate.size() / 2));
}

// The edit boxes' caret animation, found under the id the boxes play, shows the caret's bar with its left
// edge on the caret, however far from it the box centres the animation.
TEST_F(SampleResourcesTest, TheCaretSequencePlaysABarStartingAtTheCaret) {
    const auto row =
        std::find_if(LogonAnimationSets().begin(), LogonAnimationSets().end(),
                     [](const CBrvSetRow& r) { return r.id == CUiAnimEditBox::kCaretAnimation; });
    // The id is the one the edit box asks for, so without this row the box would have no caret to
    // play.
    ASSERT_NE(row, LogonAnimationSets().end());
    ASSERT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
    CBrvAnimationSet sequence;
    ASSERT_EQ(sequence.LoadSequenceFile(row->file.c_str()), 1);
    ASSERT_EQ(sequence.GetNoteCount(), 1u);
    CBrvPatternSet logon;
    ASSERT_EQ(logon.Load(u"ANIM/brv/logoparts.brv"), 1);
    const CBrvPattern* caret = logon.FindPattern(sequence.GetNote(0)->patternName.c_str());
    ASSERT_NE(caret, nullptr);
    ASSERT_EQ(caret->frames.Count(), 1u);
    const CBrvFrame& frame = *caret->frames.At(0);
    EXPECT_EQ(frame.textureFile.str(), testsupport::kSampleCaretTexture);
    EXPECT_EQ(frame.width, testsupport::kSampleCaretWidth);
    EXPECT_EQ(frame.height, testsupport::kSampleCaretHeight);
    // The box puts the animation's centre at its offset from the caret, the frame adds its own
    // offset, and half the width leads back to the left edge. The sum must be 0: if the box's
    // offset were 10 and the bar 2 wide, the frame's offset would have to be -9. The height works
    // the same way in the next line.
    EXPECT_EQ(CUiAnimEditBox::kCaretOffsetX + frame.offset.x - frame.width / 2, 0.0f) << "its left edge";
    EXPECT_EQ(CUiAnimEditBox::kCaretOffsetY + frame.offset.y - frame.height / 2, 0.0f) << "its top";
}

// The ground area's terrain texture and state block, and its two sea tiles: flat in the sea's colour,
// a cell of the sea grid wide.
TEST_F(SampleResourcesTest, TheGroundTerrainsTextureStateBlockAndSeaTilesRead) {
    const std::string& texture = set.at(testsupport::kSampleTextureFolder + std::string("terrain_base.dds"));
    const auto grass =
        ReadDdsFile(std::span(reinterpret_cast<const uint8_t*>(texture.data()), texture.size()));
    ASSERT_TRUE(grass);
    // The whole top level must be the one grass colour, and the loop ends at the first pixel that
    // is not.
    for (uint32_t pixel : grass->levels.at(0).argb) ASSERT_EQ(pixel, testsupport::kSampleGrassColour);
    const auto block = QnReadResourceFile(QnPathSlot::StateBlock, u"STATE/terrain.rss");
    ASSERT_TRUE(block);
    EXPECT_TRUE(
        ParseStateBlockText(std::string_view(reinterpret_cast<const char*>(block->data()), block->size())));
    for (const char16_t* file : {u"./OBJECT/Terrain/SEA_NEAR.DET", u"./OBJECT/Terrain/SEA_FAR.DET"}) {
        const auto bytes = QnReadResourceFile(QnPathSlot::Object, file);
        ASSERT_TRUE(bytes) << platform::Utf16ToUtf8(file);
        const auto frames = ReadModelFile(*bytes);
        // The test for a successful read comes first, so the size is not asked of an empty result.
        ASSERT_TRUE(frames && frames->size() == 1u) << platform::Utf16ToUtf8(file);
        const QnModelFrame& tile = frames->front();
        // The width and depth are taken from the frame's box, so they hold wherever the tile has
        // its origin. Both must be 1000 for neighbouring cells of the grid to meet without a gap
        // or an overlap.
        EXPECT_EQ(tile.boxMax[0] - tile.boxMin[0], 1000.0f);
        EXPECT_EQ(tile.boxMax[1] - tile.boxMin[1], 1000.0f);
        EXPECT_EQ(tile.boxMax[2], tile.boxMin[2]) << "flat";
        for (const QnModelVertex& vertex : tile.meshes.at(0).vertices)
            EXPECT_EQ(vertex.colour, testsupport::kSampleSeaColour);
    }
}

TEST_F(SampleResourcesTest, TheFontTableInfoTextsAndWordListsRead) {
    const auto fonts = ParseFontTable(set.at("resource/FONT/common16font/fonts.txt"));
    ASSERT_TRUE(fonts);
    // The order matters below: entry 0 is the default font and entry 1 the one for the narrow
    // column.
    ASSERT_EQ(fonts->fonts.size(), 2u);
    EXPECT_EQ(fonts->fonts[0].number, QnFontTable::kDefault);
    EXPECT_TRUE(fonts->fonts[0].face.ends_with("VL-Gothic-Regular.ttf"));
    // The member list's condition column is 40 pixels wide and draws in font 4: each condition fits whole,
    // with room for the cell's edge.
    EXPECT_EQ(fonts->fonts[1].number, 4);
    // Measures with the sample's caption font at the size the table gives for font 4, so a larger
    // size in the table makes this fail before a caption is cut off on the screen. A width under
    // 36 leaves at least 5 of the 40 pixels free.
    testsupport::SampleCaptionFont face;
    for (const char16_t* condition : {u"online", u"offline"}) {
        const int32_t width = face.Width(condition, fonts->fonts[1].pixelSize);
        EXPECT_GT(width, 0);
        EXPECT_LT(width, 36) << platform::Utf16ToUtf8(condition);
    }

    for (const char16_t* file : {kGuidelineText, kInformationText, kNewsText, kReleaseText}) {
        // A new string for each file, so a reader that left it untouched could not pass on the
        // text of the file before.
        tagQN_STRING text;
        EXPECT_TRUE(ReadInfoText(file, text)) << platform::Utf16ToUtf8(file);
        EXPECT_FALSE(text.IsEmpty());
    }
    for (const char16_t* file : {kNewsTitles, kReleaseTitles}) {
        std::vector<InfoEntry> list;
        EXPECT_TRUE(ReadInfoList(file, list)) << platform::Utf16ToUtf8(file);
        ASSERT_EQ(list.size(), 1u);
        // The field counts the years from 1900, so it is compared with that count and not with a
        // year in four digits.
        EXPECT_EQ(list[0].time.tm_year, 126);
    }
    EXPECT_TRUE(WordFilter::GetInstance().LoadAll());
}

TEST_F(SampleResourcesTest, TheErrorMessagesAndTheSpaceAreaRead) {
    const std::string& bytes = set.at(platform::Utf16ToUtf8(kTemplateDataFolder) + "ErrorMessageTable.dat");
    // The reader takes its input from a buffer of bytes with a length, which is made straight from
    // the set's string without going through the file layer.
    serialbuffer file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    TemplateRegistry registry;
    ASSERT_TRUE(registry.ReadErrorMessageTable(file));
    // The first code, one in the middle and the last: the table runs from 0 to its size less one.
    // The lookup of the size itself, further down, must find nothing, which pins the end from the
    // other side.
    for (const std::uint32_t code :
         {0u, testsupport::kRefusedLoginText, testsupport::kSampleErrorMessages - 1}) {
        const ErrorMessageEntry* entry = registry.GetErrorMessage(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_EQ(entry->shownCode, code);
        EXPECT_FALSE(entry->text.empty()) << code;
    }
    EXPECT_EQ(registry.GetErrorMessage(testsupport::kRefusedLoginText)->text,
              std::u16string_view(u"The account or the password is not known."));
    EXPECT_EQ(registry.GetErrorMessage(testsupport::kSampleErrorMessages), nullptr);
    // The rows of the loopback roads read as sentences at their codes, not as placeholders.
    for (const testsupport::SampleErrorSentence& row : testsupport::kSampleErrorSentences) {
        const ErrorMessageEntry* entry = registry.GetErrorMessage(row.code);
        ASSERT_NE(entry, nullptr) << row.code;
        EXPECT_EQ(entry->shownCode, row.code);
        EXPECT_EQ(entry->text, std::u16string_view(row.text)) << row.code;
        // The rows without a sentence of their own carry a filler text. Its absence shows that the
        // sentence replaced the filler and was not added to it.
        EXPECT_EQ(entry->text.str().find(u"Sample message"), std::u16string::npos) << row.code;
    }
    for (const auto& [code, text] : std::vector<std::pair<std::uint32_t, std::u16string_view>>{
             {testsupport::kLoginServerSilentText, u"The login server does not answer."},
             {testsupport::kLoginServerDownText, u"The login server cannot be reached."},
             {testsupport::kGameServerLostText, u"The connection to the game server was lost."}})
        EXPECT_EQ(registry.GetErrorMessage(code)->text, text) << code;

    AreaTable areas;
    ASSERT_EQ(areas.Initialize(), 1);
    // The count is exact, so a third area added to the sample has to be entered here. The two
    // areas are then told apart by their code, space or ground.
    ASSERT_EQ(areas.Records().size(), 2u);
    const AreaZone* area = areas.FindArea(testsupport::kSampleSpaceArea);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->code, AreaZone::kSpace);
    const AreaZone* ground = areas.FindArea(testsupport::kSampleGroundArea);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->code, AreaZone::kGround);
    // Its town part, its city and its NPCs, by their records' offsets.
    std::vector<AdiPair> pairs;
    // The last argument is the kind of attribute: 0 for the town part, 1 for the city and 5 for
    // the NPCs, while the zone map's test asks for 3.
    ASSERT_TRUE(areas.GetAreaAttributes(testsupport::kSampleGroundArea, pairs, 0));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].value, testsupport::kSampleTownPartOffset);
    // The same list is used again for each kind. It must hold one pair after each call, so the
    // method has to replace what is in the list; adding to it would give two here.
    ASSERT_TRUE(areas.GetAreaAttributes(testsupport::kSampleGroundArea, pairs, 1));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].value, testsupport::kSampleCityOffset);
    ASSERT_TRUE(areas.GetAreaAttributes(testsupport::kSampleGroundArea, pairs, 5));
    ASSERT_EQ(pairs.size(), 1u);
    // Like the two before it, the value is a byte offset into another data file. The constant must
    // therefore move with the record whenever something is put in front of it.
    EXPECT_EQ(pairs[0].value, testsupport::kSampleNpcRecordOffset);
}

}  // namespace
