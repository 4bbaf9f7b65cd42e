#include "tests/support/SampleResources.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "client/app/BrvAnimationTables.h"
#include "client/hud/WordFilter.h"
#include "client/logon/ConnectingPanel.h"
#include "client/logon/InfoTexts.h"
#include "client/masterdata/TemplateFileWriter.h"
#include "client/masterdata/TemplateReadTask.h"
#include "client/masterdata/records/AccountTemplates.h"
#include "client/sheetwindows/KeyConfigFile.h"
#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiImage.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvPattern.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiSpriteSheet.h"
#include "client/ui/widgets/UiAnimEditBox.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/world/coords/AreaTable.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/DeviceValues.h"
#include "qn/formats/FontTable.h"
#include "qn/formats/StateBlockText.h"
#include "tests/support/AreaAttributeFiles.h"
#include "tests/support/DestinationListFiles.h"
#include "tests/support/LayoutBuilding.h"
#include "tests/support/MapDataFiles.h"
#include "tests/support/RadarWindows.h"
#include "tests/support/SampleCaptions.h"
#include "tests/support/SampleControlFaces.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SampleGroundNpcs.h"
#include "tests/support/SamplePlayerBodies.h"
#include "tests/support/WordListFiles.h"

namespace testsupport {
namespace {

constexpr int16_t kPanelWidth = 800, kPanelHeight = 600;
constexpr int16_t kButtonWidth = 64, kButtonHeight = 32;
// The controls' ink: dark, as the scenes clear to white.
constexpr uint32_t kInk = 0xFF101010;
constexpr uint32_t kConversationInk = 0xFFFFFFFF;

// The path of an engine file name as the set stores it: without the leading "./".
std::string Stored(std::u16string_view name) {
    if (name.starts_with(u"./")) name.remove_prefix(2);
    return platform::Utf16ToUtf8(std::u16string(name));
}

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string FlatTexture(uint32_t argb, uint32_t width, uint32_t height) {
    const QnImage image{width, height, std::vector<uint32_t>(size_t(width) * height, argb)};
    return Bytes(
        WriteDdsFile(QnDdsFormat::A8R8G8B8, width, height, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, image)));
}

// The cursors' texture: every shape in the cursor's colour, the busy one in its own.
std::string CursorTexture() {
    constexpr uint32_t kSide = 128;
    QnImage image{kSide, kSide, std::vector<uint32_t>(size_t(kSide) * kSide, kSampleCursorColour)};
    for (int32_t y = kSampleBusyCursorY; y < kSampleBusyCursorY + kSampleBusyCursorSize; ++y)
        for (int32_t x = kSampleBusyCursorX; x < kSampleBusyCursorX + kSampleBusyCursorSize; ++x)
            image.argb[size_t(y) * kSide + size_t(x)] = kSampleBusyCursorColour;
    return Bytes(
        WriteDdsFile(QnDdsFormat::A8R8G8B8, kSide, kSide, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, image)));
}

// A child node drawn in the sample ink.
template <class Node>
Node& AddInkedNode(CUiLayout& layout, uint32_t id, int16_t x, int16_t y, int16_t width, int16_t height) {
    Node& node = AddNode<Node>(layout, id, x, y, width, height);
    node.colour = kInk;
    return node;
}

// A label of the text on the windows' face.
void AddCaption(CUiLayout& layout, const SampleButton& caption) {
    AddInkedNode<CUiLabelNode>(layout, caption.id, caption.x, caption.y, caption.width, caption.height).text =
        caption.text;
}

// The window the main menu bar opens, at its size, with the caption it shows.
CUiLayout& AddMenuWindow(std::vector<std::unique_ptr<CUiLayout>>& layouts, uint32_t id) {
    const SampleMenuWindow& entry = SampleMenuWindowOf(id);
    auto& layout = *layouts.emplace_back(Layout(id, entry.window.width, entry.window.height));
    if (entry.captionBackground == kSampleWindowColour) AddCaption(layout, entry.caption);
    return layout;
}

// A button in the logout window's button face, its caption in the ink.
CUiButtonNode& AddFacedButton(CUiLayout& layout, uint32_t id, int16_t x, int16_t y, int16_t width,
                              int16_t height, const char16_t* text) {
    auto& button = AddInkedNode<CUiButtonNode>(layout, id, x, y, width, height);
    button.text = text;
    button.spriteSet = kSampleLogoutButtonFace;
    return button;
}

std::string LayoutFile(const std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    std::vector<const CUiLayout*> written;
    for (const auto& layout : layouts) written.push_back(layout.get());
    return Bytes(UiWriteLayoutFile(written));
}

// A radio group of the panel and its members in a row from the point, each captioned with its id.
void AddRadioRow(CUiLayout& panel, uint32_t group, std::initializer_list<uint32_t> members, int16_t x,
                 int16_t y) {
    AddInkedNode<CUiRadioGroupNode>(panel, group, 0, 0, 0, 0);
    for (uint32_t member : members) {
        auto& radio = AddInkedNode<CUiRadioButtonNode>(panel, member, x, y, 20, 20);
        radio.groupId = group;
        radio.spriteSet = kSampleRadioFace;
        x = int16_t(x + 40);
    }
}

// The character creation's panels: the creation 106 (the character's picture, the name box and the six
// choice groups), the parameters 107 (a label and a slider a value), the start point 108 (its group of four
// cities), the creation's confirmation 109 (the picture and the summary's seven labels) and the deletion's
// 110 (the name and the confirming check box).
void AddCreationLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& creation = *layouts.emplace_back(Layout(106, kPanelWidth, kPanelHeight));
    AddInkedNode<CUiImageNode>(creation, 200, 60, 80, 240, 400);
    AddInkedNode<CUiEditBoxNode>(creation, 201, 360, 80, 200, 20).spriteSet = kSampleEditFrameFace;
    AddRadioRow(creation, 202, {203, 204}, 360, 140);
    AddRadioRow(creation, 205, {206, 207}, 360, 190);
    AddRadioRow(creation, 208, {209, 210, 211, 212}, 360, 240);
    AddRadioRow(creation, 213, {214, 215, 216}, 360, 290);
    AddRadioRow(creation, 217, {218, 219, 220, 221, 222, 223, 224, 225}, 360, 340);
    AddRadioRow(creation, 226, {227, 228, 229}, 360, 390);

    auto& parameters = *layouts.emplace_back(Layout(107, kPanelWidth, kPanelHeight));
    for (uint32_t row = 0; row < 3; ++row) {
        const auto y = int16_t(200 + 60 * row);
        AddInkedNode<CUiLabelNode>(parameters, 200 + 2 * row, 200, y, 120, 20);
        auto& slider = AddInkedNode<CUiScrollBarNode>(parameters, 201 + 2 * row, 340, y, 260, 20);
        slider.spriteSet = kSampleSliderFace;
        slider.thumbSpriteSet = kSampleSliderThumbFace;
    }

    auto& start = *layouts.emplace_back(Layout(108, kPanelWidth, kPanelHeight));
    AddRadioRow(start, 200, {201, 202, 203, 204}, 320, 480);

    auto& confirmation = *layouts.emplace_back(Layout(109, kPanelWidth, kPanelHeight));
    AddInkedNode<CUiImageNode>(confirmation, 200, 60, 80, 240, 400);
    for (uint32_t label = 201; label <= 207; ++label)
        AddInkedNode<CUiLabelNode>(confirmation, label, 360, int16_t(100 + 40 * (label - 201)), 300, 20);

    auto& deletion = *layouts.emplace_back(Layout(110, kPanelWidth, kPanelHeight));
    AddInkedNode<CUiLabelNode>(deletion, 200, 200, 240, 400, 20);
    AddInkedNode<CUiCheckButtonNode>(deletion, 201, 200, 300, 20, 20).spriteSet = kSampleCheckBoxFace;
}

// The logon windows 100 to 112 with the controls their panels look up, and the character preview's
// window 5000.
std::string LogonLayouts() {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    auto& guideline = *layouts.emplace_back(Layout(100, kPanelWidth, kPanelHeight));
    AddInkedNode<CUiEditBoxNode>(guideline, 200, 40, 40, 720, 300);
    AddInkedNode<CUiEditBoxNode>(guideline, 201, 40, 360, 720, 120);
    auto& authorisation = *layouts.emplace_back(Layout(101, kPanelWidth, kPanelHeight));
    for (const auto& [id, y] : {std::pair<uint32_t, int16_t>{200, 300}, {201, 340}})
        AddInkedNode<CUiEditBoxNode>(authorisation, id, 300, y, 200, 20).spriteSet = kSampleEditFrameFace;
    // The version, inside the panel's border and left of the login plate.
    AddInkedNode<CUiLabelNode>(authorisation, 202, 600, 540, 80, 20);
    auto& gauge = AddInkedNode<CUiGaugeNode>(authorisation, 203, 600, 48, 100, 20);
    gauge.spriteSet = kSampleGaugeFace;
    gauge.rangeMax = int16_t(std::size(kSampleGaugeColours) - 1);
    for (uint32_t id : {103u, 104u})
        AddInkedNode<CUiEditBoxNode>(*layouts.emplace_back(Layout(id, kPanelWidth, kPanelHeight)), 200, 40,
                                     40, 720, 440);
    auto& selection = *layouts.emplace_back(Layout(105, kPanelWidth, kPanelHeight));
    AddInkedNode<CUiRadioGroupNode>(selection, 200, 0, 0, 0, 0);
    for (uint32_t slot : {0u, 1u}) {
        const auto row = static_cast<int16_t>(240 + 60 * slot);
        auto& radio = AddInkedNode<CUiRadioButtonNode>(selection, 201 + slot, 300, row, 20, 20);
        radio.groupId = 200;
        radio.spriteSet = kSampleRadioFace;
        AddInkedNode<CUiLabelNode>(selection, 203 + slot, 330, row, 200, 20);
    }
    // The queue position, the error panel's message and the connecting panel's focus.
    for (uint32_t id : {102u, 111u, 112u})
        AddInkedNode<CUiLabelNode>(*layouts.emplace_back(Layout(id, kPanelWidth, kPanelHeight)), 200, 100,
                                   100, 600, 40);
    AddCreationLayouts(layouts);
    layouts.push_back(Layout(5000, kPanelWidth, kPanelHeight));
    return LayoutFile(layouts);
}

// The logout window 245, which a close of the program's window shows in the game: its logout and cancel
// buttons side by side at the bottom.
void AddLogoutLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& logout = *layouts.emplace_back(
        Layout(kSampleLogoutWindow.id, kSampleLogoutWindow.width, kSampleLogoutWindow.height));
    logout.windowName = u"logout";
    logout.spriteSet = kSampleLogoutFace;
    for (const SampleButton& button : {kSampleLogoutButton, kSampleCancelButton}) {
        auto& node =
            AddInkedNode<CUiButtonNode>(logout, button.id, button.x, button.y, button.width, button.height);
        node.text = button.text;
        node.spriteSet = kSampleLogoutButtonFace;
    }
}

// The welcome notice 290 in its face, with its check box and its close button.
void AddNoticeLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& notice = *layouts.emplace_back(
        Layout(kSampleNoticeWindow.id, kSampleNoticeWindow.width, kSampleNoticeWindow.height));
    notice.windowName = u"notification";
    notice.spriteSet = kSampleNoticeFace;
    notice.text = kSampleNoticeText;
    notice.colour = kInk;
    const SampleButton box = kSampleNoticeCheckBox, close = kSampleNoticeButton;
    auto& check = AddInkedNode<CUiCheckButtonNode>(notice, box.id, box.x, box.y, box.width, box.height);
    check.text = box.text;
    check.spriteSet = kSampleCheckBoxFace;
    auto& button = AddInkedNode<CUiButtonNode>(notice, close.id, close.x, close.y, close.width, close.height);
    button.text = close.text;
    button.spriteSet = kSampleNoticeButtonFace;
}

// The notice's digits texture, the digits' glyphs in their cells, and the state block it draws them with.
void AddNoticeNumber(SampleFiles& files) {
    QnImage digits{512, 512, std::vector<uint32_t>(512 * 512, kSampleNoticeDigitsColour)};
    SampleCaptionFont font;
    for (int32_t digit = 0; digit < 10; ++digit) {
        const int32_t left = 368 + kSampleNoticeCellWidth * (digit % 8),
                      top = 112 + kSampleNoticeCellHeight * (digit / 8);
        for (int32_t y = top; y < top + kSampleNoticeCellHeight; ++y)
            for (int32_t x = left; x < left + kSampleNoticeCellWidth; ++x)
                digits.argb[size_t(y) * digits.width + x] = kSampleNoticeCellColour;
        font.Write(digits, std::u16string(1, char16_t(u'0' + digit)), left, top, kSampleNoticeCellWidth,
                   kSampleNoticeCellHeight, kSampleNoticeDigitsColour);
    }
    files["SPRITE/notification.dds"] = Bytes(WriteDdsFile(QnDdsFormat::A8R8G8B8, digits.width, digits.height,
                                                          1, PackDdsPixels(QnDdsFormat::A8R8G8B8, digits)));
    files["STATE/font_window.rss"] =
        WriteStateBlockText({{QnStateKind::Render, 0, D3DRS_ALPHABLENDENABLE, 1},
                             {QnStateKind::Render, 0, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                             {QnStateKind::Render, 0, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
}

// The item windows: the backpack 242 (money picture and label, item list, count label), the container 243
// (item list, count label), the production windows 212, 213, 215, 218 and 224, the repair shop 219, the
// amount dialogs 279 to 283 (name, amount field, maximum label, OK, cancel and the item's picture), the first
// aid 284 (gauge, percentage) with its answers 285 (OK, text) and 286 (OK), and the mining window 299 (gauge,
// percentage, cancel).
void AddItemWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& backpack = AddMenuWindow(layouts, 242);
    AddInkedNode<CUiImageNode>(backpack, 200, 74, 30, 16, 16);
    AddInkedNode<CUiLabelNode>(backpack, 201, 94, 30, 200, 16);
    AddInkedNode<CUiListBoxNode>(backpack, 202, 10, 50, 300, 200);
    AddInkedNode<CUiLabelNode>(backpack, 203, 10, 260, 100, 16);
    auto& container = *layouts.emplace_back(Layout(243, 320, 260));
    AddInkedNode<CUiListBoxNode>(container, 200, 10, 30, 300, 200);
    AddInkedNode<CUiLabelNode>(container, 201, 10, 236, 100, 16);
    // The machine facility 212 (its product container's list and count, take out, improve, dismantle, the
    // spare button and next), its production list 213 (the product list, three category tabs, next and
    // back) and the machine manufacture's progress 218 (picture, name, gauge and percentage).
    auto& develop = *layouts.emplace_back(Layout(212, 320, 260));
    AddInkedNode<CUiListBoxNode>(develop, 200, 10, 30, 300, 170);
    AddInkedNode<CUiLabelNode>(develop, 201, 10, 236, 100, 16);
    const char16_t* developButtons[] = {u"Take out", u"Improve", u"Dismantle", u"", u"Next"};
    for (uint32_t id = 202; id <= 206; ++id)
        AddInkedNode<CUiButtonNode>(develop, id, int16_t(10 + 60 * (id - 202)), 206, 56, kButtonHeight).text =
            developButtons[id - 202];
    auto& products = *layouts.emplace_back(Layout(213, 320, 300));
    AddInkedNode<CUiListBoxNode>(products, 200, 10, 60, 300, 200);
    AddInkedNode<CUiRadioGroupNode>(products, 201, 0, 0, 0, 0);
    for (uint32_t id = 202; id <= 204; ++id)
        AddInkedNode<CUiRadioButtonNode>(products, id, int16_t(10 + 60 * (id - 202)), 30, 56, 20).groupId =
            201;
    AddInkedNode<CUiButtonNode>(products, 205, 20, 270, kButtonWidth, kButtonHeight).text = u"Next";
    AddInkedNode<CUiButtonNode>(products, 206, 120, 270, kButtonWidth, kButtonHeight).text = u"Back";
    // The dismantle confirmation 215 (picture, name, the yield's list, dismantle and back).
    auto& dismantle = *layouts.emplace_back(Layout(215, 320, 220));
    AddInkedNode<CUiImageNode>(dismantle, 201, 10, 30, 64, 64);
    AddInkedNode<CUiLabelNode>(dismantle, 202, 80, 30, 220, 16);
    AddInkedNode<CUiListViewNode>(dismantle, 203, 10, 100, 300, 70);
    AddInkedNode<CUiButtonNode>(dismantle, 204, 20, 180, kButtonWidth, kButtonHeight).text = u"Dismantle";
    AddInkedNode<CUiButtonNode>(dismantle, 205, 120, 180, kButtonWidth, kButtonHeight).text = u"Back";
    // The clothes preview 224: picture, name, the avatar's viewport and sex switch, the two material
    // lists with their count labels, the colour swatch, label and grid, produce and back.
    auto& clothes = *layouts.emplace_back(Layout(224, 420, 400));
    AddInkedNode<CUiImageNode>(clothes, 201, 10, 30, 64, 64);
    AddInkedNode<CUiLabelNode>(clothes, 202, 80, 30, 200, 16);
    AddInkedNode<CUiImageNode>(clothes, 203, 290, 30, 120, 160);
    AddInkedNode<CUiButtonNode>(clothes, 204, 290, 196, 120, kButtonHeight).text = u"Sex";
    AddInkedNode<CUiListViewNode>(clothes, 205, 10, 100, 270, 80);
    AddInkedNode<CUiLabelNode>(clothes, 206, 10, 182, 100, 16);
    AddInkedNode<CUiListViewNode>(clothes, 207, 10, 204, 270, 80);
    AddInkedNode<CUiLabelNode>(clothes, 208, 10, 286, 100, 16);
    AddInkedNode<CUiImageNode>(clothes, 209, 290, 230, 16, 16);
    AddInkedNode<CUiLabelNode>(clothes, 210, 310, 230, 100, 16);
    AddInkedNode<CUiGridNode>(clothes, 211, 290, 250, 120, 60);
    AddInkedNode<CUiButtonNode>(clothes, 212, 20, 360, kButtonWidth, kButtonHeight).text = u"Produce";
    AddInkedNode<CUiButtonNode>(clothes, 213, 120, 360, kButtonWidth, kButtonHeight).text = u"Back";
    // The repair shop 219 (picture, name, gauge, percentage and cancel).
    auto& repair = *layouts.emplace_back(Layout(219, 300, 140));
    AddInkedNode<CUiImageNode>(repair, 201, 10, 30, 64, 64);
    AddInkedNode<CUiLabelNode>(repair, 202, 80, 30, 200, 16);
    AddInkedNode<CUiGaugeNode>(repair, 203, 80, 50, 200, 16).rangeMax = 100;
    AddInkedNode<CUiLabelNode>(repair, 204, 80, 70, 100, 16);
    AddInkedNode<CUiButtonNode>(repair, 205, 100, 100, kButtonWidth, kButtonHeight).text = u"Cancel";
    auto& progress = *layouts.emplace_back(Layout(218, 300, 120));
    AddInkedNode<CUiImageNode>(progress, 201, 10, 30, 64, 64);
    AddInkedNode<CUiLabelNode>(progress, 202, 80, 30, 200, 16);
    AddInkedNode<CUiGaugeNode>(progress, 203, 80, 50, 200, 16).rangeMax = 100;
    AddInkedNode<CUiLabelNode>(progress, 204, 80, 70, 100, 16);
    auto& firstAid = *layouts.emplace_back(Layout(284, 240, 80));
    AddInkedNode<CUiGaugeNode>(firstAid, 200, 20, 30, 200, 16).rangeMax = 100;
    AddInkedNode<CUiLabelNode>(firstAid, 201, 20, 52, 100, 16);
    for (uint32_t id : {285u, 286u}) {
        auto& answer = *layouts.emplace_back(Layout(id, 280, 110));
        AddInkedNode<CUiButtonNode>(answer, 200, 110, 70, kButtonWidth, kButtonHeight).text = u"OK";
        if (id == 285) AddInkedNode<CUiLabelNode>(answer, 201, 10, 30, 260, 16);
    }
    auto& mining = *layouts.emplace_back(Layout(299, 240, 112));
    AddInkedNode<CUiGaugeNode>(mining, 200, 20, 30, 200, 16).rangeMax = 100;
    AddInkedNode<CUiLabelNode>(mining, 201, 20, 52, 100, 16);
    AddInkedNode<CUiButtonNode>(mining, 202, 80, 74, kButtonWidth, kButtonHeight).text = u"Cancel";
    for (uint32_t id = 279; id <= 283; ++id) {
        auto& dialog = *layouts.emplace_back(Layout(id, 240, 120));
        AddInkedNode<CUiLabelNode>(dialog, 202, 10, 30, 220, 16);
        AddInkedNode<CUiNumberEditNode>(dialog, 204, 10, 50, 100, 16);
        AddInkedNode<CUiLabelNode>(dialog, 211, 120, 50, 100, 16);
        AddInkedNode<CUiButtonNode>(dialog, 212, 20, 80, kButtonWidth, kButtonHeight).text = u"OK";
        AddInkedNode<CUiButtonNode>(dialog, 213, 120, 80, kButtonWidth, kButtonHeight).text = u"Cancel";
        AddNode<CUiImageNode>(dialog, 201, 196, 78, 36, 36);
    }
}

// The travel windows 274, 277 and 200 on their dark plate, their rows in white and their buttons in the
// travel button face.
void AddTravelWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    const auto button = [](CUiLayout& layout, const SampleButton& b) {
        auto& node = AddNode<CUiButtonNode>(layout, b.id, b.x, b.y, b.width, b.height);
        node.text = b.text;
        node.colour = 0xFFFFFFFF;
        node.spriteSet = kSampleTravelButtonFace;
    };
    const auto list = [](CUiLayout& layout, const SampleButton& b) {
        auto& node = AddNode<CUiListBoxNode>(layout, b.id, b.x, b.y, b.width, b.height);
        node.colour = 0xFFFFFFFF;
        node.itemHeight = kSampleTravelRowHeight;
        node.scrollBarFlag = 0;
    };
    auto& autopilot = *layouts.emplace_back(
        Layout(kSampleAutopilotWindow.id, kSampleAutopilotWindow.width, kSampleAutopilotWindow.height));
    autopilot.spriteSet = kSampleTravelFace;
    list(autopilot, kSampleAutopilotList);
    AddNode<CUiLabelNode>(autopilot, 201, 10, 154, 120, 16).colour = 0xFFFFFFFF;
    for (const SampleButton& b :
         {SampleButton{203, 20, 172, 80, 20, u"List"}, SampleButton{204, 160, 172, 80, 20, u"Marks"}}) {
        auto& node = AddNode<CUiCheckButtonNode>(autopilot, b.id, b.x, b.y, b.width, b.height);
        node.text = b.text;
        node.colour = 0xFFFFFFFF;
        node.spriteSet = kSampleTravelButtonFace;
    }
    button(autopilot, kSampleAutopilotGo);
    button(autopilot, kSampleAutopilotClose);

    auto& launch = *layouts.emplace_back(Layout(277, 260, 200));
    launch.spriteSet = kSampleTravelFace;
    list(launch, {200, 10, 30, 240, 120, u""});
    AddNode<CUiLabelNode>(launch, 201, 10, 154, 120, 16).colour = 0xFFFFFFFF;
    button(launch, {202, 20, 160, 80, 32, u"Go"});
    button(launch, {203, 160, 160, 80, 32, u"Close"});

    auto& marks = *layouts.emplace_back(Layout(200, 260, 240));
    marks.spriteSet = kSampleTravelFace;
    list(marks, {200, 10, 30, 240, 120, u""});
    AddNode<CUiLabelNode>(marks, 201, 10, 154, 120, 16).colour = 0xFFFFFFFF;
    AddInkedNode<CUiEditBoxNode>(marks, 202, 10, 172, 240, 20);
    button(marks, {203, 20, 200, 80, 32, u"Delete"});
    button(marks, {204, 160, 200, 80, 32, u"Add"});
}

// The journal 247 (its text field and three filter buttons after its caption) and the help window 209
// (its caption over its text field and ten topic buttons down its left side).
void AddLogAndHelpLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& journal = AddMenuWindow(layouts, 247);
    AddInkedNode<CUiEditBoxNode>(journal, 200, 10, 40, 380, 210).style |= CUiEditBox::kMultiLine;
    for (uint32_t id = 201; id <= 203; ++id) {
        auto& filter =
            AddInkedNode<CUiCheckButtonNode>(journal, id, int16_t(60 + 76 * (id - 201)), 10, 72, 20);
        filter.text = u"Filter " + std::u16string(1, char16_t(u'1' + id - 201));
        filter.spriteSet = kSampleCheckBoxFace;
    }
    auto& help = AddMenuWindow(layouts, 209);
    AddInkedNode<CUiEditBoxNode>(help, 200, 130, 30, 340, 260).style |=
        CUiEditBox::kMultiLine | CUiEditBox::kReadOnly;
    for (uint32_t id = 202; id <= 211; ++id) {
        const uint32_t n = id - 201;
        std::u16string caption = u"Topic ";
        if (n >= 10) caption += char16_t(u'0' + n / 10);
        caption += char16_t(u'0' + n % 10);
        AddInkedNode<CUiCheckButtonNode>(help, id, 10, int16_t(10 + 28 * (id - 202)), 110, 24).text = caption;
    }
}

// The sample 2D map, the ground area's zone map after it, and the map windows' pointer; the zone map's
// offset in the file.
uint32_t AddSampleEarthMap(SampleFiles& files) {
    Map2DRecordFields record;
    record.mapId = kSampleEarthMap;
    record.listFile = u"earth_map.lst";
    record.title = u"Earth";
    record.tileWidth = record.tileHeight = kSampleMapTile;
    record.columns = 2;
    record.rows = 1;
    record.extentX = 128.0f;
    record.extentY = 64.0f;
    record.zoom = 1.0f;
    MapDataFile maps;
    maps.Add(WriteMap2DRecord(record));
    maps.Add(AddGroundZoneMap(files));
    files["resource/DATA/dat_0001/2DMapData.ADF"] = Bytes(maps.bytes);
    files["resource/DATA/DAT_0006/earth_map.lst"] = "map_sea.dds\r\nmap_tile_a.dds\r\nmap_tile_b.dds\r\n";
    files["SPRITE/map_sea.dds"] = FlatTexture(kSampleMapSeaColour, kSampleMapTile, kSampleMapTile);
    files["SPRITE/map_tile_a.dds"] = FlatTexture(kSampleMapTileColours[0], kSampleMapTile, kSampleMapTile);
    files["SPRITE/map_tile_b.dds"] = FlatTexture(kSampleMapTileColours[1], kSampleMapTile, kSampleMapTile);
    files["SPRITE/pointer.dds"] = FlatTexture(kSampleMapPointerColour, 128, 128);
    files["STATE/sprite_window.rss"] =
        WriteStateBlockText({{QnStateKind::Render, 0, D3DRS_ALPHABLENDENABLE, 1},
                             {QnStateKind::Render, 0, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                             {QnStateKind::Render, 0, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    return maps.offsets[1];
}

}  // namespace

void AddMapWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    struct Frame {
        uint32_t window, size, global, area, zone, group;
    };
    constexpr Frame kFrames[] = {{260, 206, 203, 204, 205, 202},
                                 {261, 206, 203, 204, 205, 202},
                                 {262, 209, 206, 207, 208, 205},
                                 {263, 207, 204, 205, 206, 203},
                                 {264, 210, 207, 208, 209, 206}};
    for (const Frame& frame : kFrames) {
        auto& layout =
            *layouts.emplace_back(Layout(frame.window, kSampleMapWindow.width, kSampleMapWindow.height));
        layout.maxWidth = layout.maxHeight = kSampleMapWindowMaximum;
        AddNode<CUiRadioGroupNode>(layout, frame.group, 0, 0, 0, 0);
        const char16_t* captions[] = {u"Global", u"Area", u"Zone"};
        const uint32_t tabs[] = {frame.global, frame.area, frame.zone};
        for (int tab = 0; tab < 3; ++tab) {
            auto& radio =
                AddInkedNode<CUiRadioButtonNode>(layout, tabs[tab], int16_t(4 + 64 * tab), 4, 60, 20);
            radio.groupId = frame.group;
            radio.text = captions[tab];
        }
        AddInkedNode<CUiButtonNode>(layout, frame.size, 260, 4, 56, 20).text = u"Size";
    }
    const auto find = [&](uint32_t id) -> CUiLayout& {
        for (auto& layout : layouts)
            if (layout->id == id) return *layout;
        return *layouts.back();
    };
    const SampleButton& picture = kSampleMapPicture;
    // The 3D maps: the picture, the reset button and (262, 264) the X, Y and Z labels.
    // The pictures show the middle of the map's 1024 x 1024 target, cut at their client area.
    AddNode<CUiImageNode>(find(260), 200, picture.x, picture.y, picture.width, picture.height).style |=
        CUiImage::kUnderBorder;
    AddInkedNode<CUiButtonNode>(find(260), 201, 4, 256, 56, 20).text = u"Reset";
    for (uint32_t window : {262u, 264u}) {
        const uint32_t first = window == 262 ? 201 : 202;
        AddNode<CUiImageNode>(find(window), 200, picture.x, picture.y, picture.width, picture.height).style |=
            CUiImage::kUnderBorder;
        for (uint32_t axis = 0; axis < 3; ++axis)
            AddInkedNode<CUiLabelNode>(find(window), first + axis, int16_t(4 + 80 * axis), 256, 76, 16);
        AddInkedNode<CUiButtonNode>(find(window), first + 3, 250, 256, 56, 20).text = u"Reset";
    }
    auto& zoneGauge = AddNode<CUiGaugeNode>(find(264), 201, 280, 30, 32, 32);
    zoneGauge.rangeMax = 9;
    // The 2D maps: the latitude and longitude labels and (263) the picture gauge.
    AddInkedNode<CUiLabelNode>(find(261), 200, 4, 256, 150, 16);
    AddInkedNode<CUiLabelNode>(find(261), 201, 160, 256, 150, 16);
    auto& gauge = AddNode<CUiGaugeNode>(find(263), 200, 280, 30, 32, 32);
    gauge.rangeMax = 9;
    AddInkedNode<CUiLabelNode>(find(263), 201, 4, 256, 150, 16);
    AddInkedNode<CUiLabelNode>(find(263), 202, 160, 256, 150, 16);
}

namespace {

// The machine sheet 253: its texts in a column of labels, its five gauges (0 to 100) beside their texts,
// the reload (214) and shield (220) buttons at the foot.
void AddMachineSheetLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& machine = *layouts.emplace_back(Layout(253, 320, 420));
    int16_t y = 10;
    for (uint32_t id : {200, 201, 202, 203, 204, 205, 206, 207, 208, 211, 212, 213, 217, 218}) {
        AddInkedNode<CUiLabelNode>(machine, id, 10, y, 180, 16);
        y += 20;
    }
    const std::pair<uint32_t, int16_t> gauges[] = {{209, 90}, {210, 110}, {215, 210}, {216, 230}, {219, 270}};
    for (const auto& [id, top] : gauges)
        AddInkedNode<CUiGaugeNode>(machine, id, 200, top, 100, 16).rangeMax = 100;
    AddInkedNode<CUiButtonNode>(machine, 214, 20, 380, kButtonWidth, kButtonHeight).text = u"Reload";
    AddInkedNode<CUiButtonNode>(machine, 220, 120, 380, kButtonWidth, kButtonHeight).text = u"Shield";
}

// The character sheet 254: the character's picture on the left, the dress-up button under it, its texts
// 202 to 212 in a column on the right, each after its caption (213 to 223).
void AddCharacterSheetLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& sheet = AddMenuWindow(layouts, 254);
    AddNode<CUiImageNode>(sheet, 200, 10, 10, 200, 240);
    AddFacedButton(sheet, 201, 10, 260, kButtonWidth, kButtonHeight, u"Dress");
    const char16_t* captions[] = {u"Name",   u"Faction", u"Rank",      u"Team",      u"Money", u"Strength",
                                  u"Spirit", u"Luck",    u"Counter 1", u"Counter 2", u"Load"};
    for (uint32_t id = 202; id <= 212; ++id) {
        const auto y = int16_t(10 + 22 * (id - 202));
        if (id > 202) AddInkedNode<CUiLabelNode>(sheet, id + 11, 220, y, 90, 16).text = captions[id - 202];
        AddInkedNode<CUiLabelNode>(sheet, id, 314, y, 120, 16);
    }
}

// The weapon window 257: the radio group 200 of the row buttons, a row a mount (button, picture, mount
// name, weapon name; row 1 has none) and the weapon list's button 229 at the foot.
void AddWeaponWindowLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& weapons = *layouts.emplace_back(Layout(257, 360, 300));
    AddNode<CUiRadioGroupNode>(weapons, 200, 0, 0, 0, 0);
    const uint32_t rows[][4] = {{201, 202, 203, 204}, {205, 206, 207, 208}, {209, 210, 211, 212},
                                {213, 214, 215, 216}, {217, 218, 219, 220}, {221, 222, 223, 224},
                                {225, 226, 227, 228}};
    int16_t y = 10;
    for (const auto& row : rows) {
        AddInkedNode<CUiRadioButtonNode>(weapons, row[0], 10, y, 40, 30).groupId = 200;
        AddNode<CUiImageNode>(weapons, row[1], 60, y, 30, 30);
        AddInkedNode<CUiLabelNode>(weapons, row[2], 100, y, 120, 16);
        AddInkedNode<CUiLabelNode>(weapons, row[3], 230, y, 120, 16);
        y += 34;
    }
    AddInkedNode<CUiButtonNode>(weapons, 229, 10, 252, kButtonWidth, kButtonHeight).text = u"List";
}

// The weapon list 258: a row a mount (radio button of the row group 200, mount name, picture, weapon name),
// the candidate list 233 and the remove, close and apply buttons 234 to 236.
void AddWeaponListLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& list = *layouts.emplace_back(Layout(258, 520, 340));
    const uint32_t rows[][4] = {{201, 203, 202, 204}, {229, 231, 230, 232}, {205, 207, 206, 208},
                                {209, 211, 210, 212}, {213, 215, 214, 216}, {217, 219, 218, 220},
                                {221, 223, 222, 224}, {225, 227, 226, 228}};
    AddInkedNode<CUiRadioGroupNode>(list, 200, 0, 0, 0, 0);
    int16_t y = 10;
    for (const auto& row : rows) {
        AddInkedNode<CUiRadioButtonNode>(list, row[0], 10, y, 30, 30).groupId = 200;
        AddInkedNode<CUiLabelNode>(list, row[1], 50, y, 100, 16);
        AddNode<CUiImageNode>(list, row[2], 160, y, 30, 30);
        AddInkedNode<CUiLabelNode>(list, row[3], 200, y, 100, 16);
        y += 34;
    }
    AddInkedNode<CUiListBoxNode>(list, 233, 310, 10, 200, 260);
    for (uint32_t id = 234; id <= 236; ++id)
        AddInkedNode<CUiButtonNode>(list, id, int16_t(310 + 68 * (id - 234)), 290, kButtonWidth,
                                    kButtonHeight);
}

// The dress-up window 255: the character's picture, the item list, the eight slots (picture, label,
// button) in two columns and the close, send and take-off buttons.
void AddDressUpLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& dressUp = *layouts.emplace_back(Layout(255, 560, 400));
    AddNode<CUiImageNode>(dressUp, 200, 10, 10, 200, 240);
    AddInkedNode<CUiListBoxNode>(dressUp, 201, 10, 260, 200, 130);
    for (uint32_t slot = 0; slot < 8; ++slot) {
        const uint32_t first = 202 + 3 * slot;  // button, label, picture
        const auto x = int16_t(220 + 170 * (slot % 2)), y = int16_t(10 + 60 * (slot / 2));
        AddInkedNode<CUiButtonNode>(dressUp, first, x, y, 30, 30);
        AddInkedNode<CUiLabelNode>(dressUp, first + 1, int16_t(x + 34), y, 80, 16);
        AddNode<CUiImageNode>(dressUp, first + 2, int16_t(x + 118), y, 48, 48);
    }
    for (uint32_t id = 226; id <= 228; ++id)
        AddInkedNode<CUiButtonNode>(dressUp, id, int16_t(220 + 68 * (id - 226)), 350, kButtonWidth,
                                    kButtonHeight);
}

// The skill sheet 265: the skill list 200 (the window builds its list view there), the total 201 after its
// caption, the page tabs 203 and 204 of the radio group 202 and the management button 205.
void AddSkillSheetLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& sheet = AddMenuWindow(layouts, 265);
    AddNode<CUiRadioGroupNode>(sheet, 202, 0, 0, 0, 0);
    for (uint32_t id : {203u, 204u}) {
        auto& tab = AddInkedNode<CUiRadioButtonNode>(sheet, id, int16_t(10 + 100 * (id - 203)), 10, 96, 20);
        tab.groupId = 202;
        tab.text = id == 203 ? u"Combat" : u"Production";
        tab.spriteSet = kSampleCheckBoxFace;
    }
    AddNode<CUiListViewNode>(sheet, 200, 10, 40, 280, 280);
    AddInkedNode<CUiLabelNode>(sheet, 201, 74, 330, 120, 16);
    AddFacedButton(sheet, 205, 200, 350, kButtonWidth, kButtonHeight, u"Manage");
}

// A page of the management panel: the page tabs 201 and 202 of the radio group 200, the reset, reload and
// send buttons 203 to 205, the total 206, and a row a value (its name label, value label and three-state
// button, ids rising by one), one under the other.
void AddManagementPage(std::vector<std::unique_ptr<CUiLayout>>& layouts, uint32_t id,
                       std::initializer_list<std::pair<uint32_t, const char16_t*>> rows) {
    auto& page = *layouts.emplace_back(Layout(id, 360, int16_t(120 + 20 * rows.size())));
    AddNode<CUiRadioGroupNode>(page, 200, 0, 0, 0, 0);
    for (uint32_t tab : {201u, 202u})
        AddInkedNode<CUiRadioButtonNode>(page, tab, int16_t(10 + 90 * (tab - 201)), 10, 80, 20).groupId = 200;
    int16_t y = 40;
    for (const auto& [button, name] : rows) {
        AddInkedNode<CUiLabelNode>(page, button - 2, 10, y, 200, 16).text = name;
        AddInkedNode<CUiLabelNode>(page, button - 1, 220, y, 60, 16);
        AddInkedNode<CUiButtonNode>(page, button, 290, y, 40, 18);
        y += 20;
    }
    AddInkedNode<CUiLabelNode>(page, 206, 220, y, 60, 16);
    for (uint32_t button = 203; button <= 205; ++button)
        AddInkedNode<CUiButtonNode>(page, button, int16_t(10 + 70 * (button - 203)), int16_t(y + 30),
                                    kButtonWidth, kButtonHeight);
}

void AddManagementLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    AddManagementPage(layouts, 210, {{210, u"Strength"}, {213, u"Spirit"}, {216, u"Luck"}});
    AddManagementPage(layouts, 211,
                      {{209, u"Battle Frame"},
                       {212, u"Heavy Frame"},
                       {215, u"Fighter"},
                       {218, u"Space Engagement"},
                       {221, u"Ground Engagement"},
                       {224, u"Shooting"},
                       {227, u"Sniping"},
                       {230, u"CQB"},
                       {233, u"Defense"},
                       {236, u"Weapon Manipulation"},
                       {239, u"Hand to Hand Combat"},
                       {242, u"Tactics"},
                       {245, u"Shell-firing Weapon"},
                       {248, u"Beam Cartridge Weapon"},
                       {251, u"VELTR"},
                       {254, u"Evasion"},
                       {257, u"Emergency Repair"},
                       {260, u"Refinery"},
                       {263, u"BF HF Construction"},
                       {266, u"Battleship Construction"},
                       {269, u"Arms Construction"},
                       {272, u"Mining"},
                       {275, u"Clothing Manufacturing"}});
}

// The shared frame of an option page, as large as the first page: the tabs 201 to 208 of the radio group
// 200 along the top and the frame buttons (Default, Revert, OK; on the key page Default, Set B, Revert, OK)
// along the foot, each captioned.
CUiLayout& AddOptionPage(std::vector<std::unique_ptr<CUiLayout>>& layouts, uint32_t id,
                         std::initializer_list<std::pair<uint32_t, const char16_t*>> frameButtons) {
    const SampleWindow size = SampleMenuWindowOf(201).window;
    auto& page = *layouts.emplace_back(Layout(id, size.width, size.height));
    AddNode<CUiRadioGroupNode>(page, 200, 0, 0, 0, 0);
    const char16_t* tabs[] = {u"Game", u"Graphics", u"Sound",  u"Page 4",
                              u"Keys", u"Page 6",   u"Page 7", u"Page 8"};
    for (uint32_t tab = 201; tab <= 208; ++tab) {
        auto& radio = AddInkedNode<CUiRadioButtonNode>(
            page, tab, int16_t(kSampleOptionTabLeft + kSampleOptionTabStep * int16_t(tab - 201)),
            kSampleOptionTabTop, kSampleOptionTabWidth, kSampleOptionTabHeight);
        radio.groupId = 200;
        radio.text = tabs[tab - 201];
        radio.spriteSet = kSampleCheckBoxFace;
    }
    auto x = int16_t(size.width - 84 * int16_t(frameButtons.size()));
    for (const auto& [button, text] : frameButtons) {
        AddFacedButton(page, button, x, int16_t(size.height - 40), 76, kButtonHeight, text);
        x = int16_t(x + 84);
    }
    return page;
}

// A slider after its caption: its step-down and step-up buttons (control - 2, control - 1) beside a
// horizontal scroll bar.
void AddOptionSlider(CUiLayout& page, uint32_t control, int16_t y, const SampleButton& caption) {
    AddCaption(page, caption);
    AddInkedNode<CUiButtonNode>(page, control - 2, 200, y, 16, 16).text = u"<";
    auto& bar = AddNode<CUiScrollBarNode>(page, control, 220, y, 160, 16);
    bar.spriteSet = kSampleSliderFace;
    bar.thumbSpriteSet = kSampleSliderThumbFace;
    AddInkedNode<CUiButtonNode>(page, control - 1, 384, y, 16, 16).text = u">";
}

// A switch in the check box face with its caption on it.
void AddOptionCheck(CUiLayout& page, uint32_t control, int16_t x, int16_t y, const char16_t* text) {
    auto& check = AddInkedNode<CUiCheckButtonNode>(page, control, x, y, 240, 20);
    check.text = text;
    check.spriteSet = kSampleCheckBoxFace;
}

// The option pages 201 to 208: the game page with its message-time slider and eight switches, the
// graphics page with its sliders, the full-screen box, the resolution list and the title animation box,
// the sound page, the key page with a row an action (its assign button captioned with the action and its
// key label) and the prompt, and the four pages of the frame only. The sliders' captions take ids from 240
// on, which none of the slider pages binds.
void AddOptionLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    const std::initializer_list<std::pair<uint32_t, const char16_t*>> kFrame = {
        {209, u"Default"}, {210, u"Revert"}, {211, u"OK"}};
    auto& game = AddOptionPage(layouts, 201, kFrame);
    AddOptionSlider(game, 214, 40, SampleMenuWindowOf(201).caption);
    const std::pair<uint32_t, const char16_t*> switches[] = {
        {215, u"Welcome notice"}, {216, u"Crime warning"}, {217, u"Trade confirmation"},
        {218, u"Player status"},  {219, u"Party chat"},    {220, u"Member list"},
        {221, u"Teams"},          {222, u"Trades"}};
    for (const auto& [id, text] : switches)
        AddOptionCheck(game, id, int16_t(10 + 260 * ((id - 215) % 2)), int16_t(80 + 30 * ((id - 215) / 2)),
                       text);

    auto& graphics = AddOptionPage(layouts, 202, kFrame);
    int16_t y = 40;
    uint32_t caption = 241;
    for (const auto& [slider, text] : {std::pair{214u, u"Town quality"},
                                       {217u, u"Machine quality"},
                                       {220u, u"Item quality"},
                                       {223u, u"Item distance"},
                                       {226u, u"Town amount"},
                                       {232u, u"Window fade"},
                                       {235u, u"Window alpha"}}) {
        AddOptionSlider(graphics, slider, y, {caption++, 10, y, 180, 16, text});
        y = int16_t(y + 24);
    }
    AddOptionCheck(graphics, 227, 10, 220, u"Full screen");
    AddInkedNode<CUiListBoxNode>(graphics, 229, 10, 250, 300, 100);
    AddOptionCheck(graphics, 236, 10, 360, u"City title");

    auto& sound = AddOptionPage(layouts, 203, kFrame);
    AddOptionSlider(sound, 214, kSampleSoundPageCaption.y, kSampleSoundPageCaption);
    AddOptionSlider(sound, 217, 70, {242, 10, 70, 180, 16, u"Sound effects"});
    AddInkedNode<CUiLabelNode>(sound, 218, 10, 100, 160, 16).text = u"3D sound";
    AddOptionCheck(sound, 219, 10, 120, u"Normal");
    AddOptionCheck(sound, 220, 270, 120, u"Reverse");

    auto& keys =
        AddOptionPage(layouts, 205, {{209, u"Default"}, {210, u"Set B"}, {211, u"Revert"}, {212, u"OK"}});
    for (const KeyBindingRow& row : kKeyBindingRows) {
        const auto index = int16_t((row.button - 214) / 2);
        std::u16string action(row.fileName, row.fileName + std::char_traits<char>::length(row.fileName));
        std::replace(action.begin(), action.end(), u'_', u' ');
        const SampleButton first = kSampleKeyPageCaption;
        const auto x = int16_t(first.x + 275 * (index / 11)), rowY = int16_t(first.y + 34 * (index % 11));
        AddInkedNode<CUiButtonNode>(keys, row.button, x, rowY, first.width, first.height).text = action;
        AddInkedNode<CUiEditBoxNode>(keys, row.label, int16_t(x + first.width + 4), rowY, 128, first.height);
    }
    AddInkedNode<CUiLabelNode>(keys, 213, 0, 0, 16, 16).text = u">";

    for (uint32_t id : {204u, 206u, 207u, 208u}) AddOptionPage(layouts, id, kFrame);
}

// The kinds of control a window binds at a node.
enum class Control {
    kLabel,
    kImage,
    kList,
    kListView,
    kGroup,
    kRadio,
    kCheck,
    kButton,
    kEdit,
    kNumber,
    kSlider,
    kGauge
};

struct ControlRow {
    uint32_t node;
    Control kind;
};

// A window whose controls need only stand where the window finds them: one under the other down its left
// side, the lists taller. A radio button joins the group above it.
struct PlainWindow {
    uint32_t id;
    std::initializer_list<ControlRow> controls;
};

void AddPlainControl(CUiLayout& layout, const ControlRow& row, int16_t y, uint32_t group) {
    constexpr int16_t kLeft = 10, kWidth = 280, kHeight = 20;
    switch (row.kind) {
        case Control::kLabel:
            AddInkedNode<CUiLabelNode>(layout, row.node, kLeft, y, kWidth, kHeight);
            break;
        case Control::kImage:
            AddInkedNode<CUiImageNode>(layout, row.node, kLeft, y, 64, 64);
            break;
        case Control::kList:
            AddInkedNode<CUiListBoxNode>(layout, row.node, kLeft, y, kWidth, 100);
            break;
        case Control::kListView:
            AddInkedNode<CUiListViewNode>(layout, row.node, kLeft, y, kWidth, 100);
            break;
        case Control::kGroup:
            AddInkedNode<CUiRadioGroupNode>(layout, row.node, 0, 0, 0, 0);
            break;
        case Control::kRadio: {
            auto& radio = AddInkedNode<CUiRadioButtonNode>(layout, row.node, kLeft, y, kHeight, kHeight);
            radio.groupId = group;
            radio.spriteSet = kSampleCheckBoxFace;
            break;
        }
        case Control::kCheck:
            AddInkedNode<CUiCheckButtonNode>(layout, row.node, kLeft, y, kHeight, kHeight).spriteSet =
                kSampleCheckBoxFace;
            break;
        case Control::kButton: {
            auto& button = AddInkedNode<CUiButtonNode>(layout, row.node, kLeft, y, kButtonWidth, kHeight);
            button.spriteSet = kSampleTravelButtonFace;
            break;
        }
        case Control::kEdit:
            AddInkedNode<CUiEditBoxNode>(layout, row.node, kLeft, y, kWidth, kHeight).maxTextLength = 255;
            break;
        case Control::kNumber:
            AddInkedNode<CUiNumberEditNode>(layout, row.node, kLeft, y, 80, kHeight);
            break;
        case Control::kSlider: {
            auto& slider = AddInkedNode<CUiScrollBarNode>(layout, row.node, kLeft, y, kWidth, kHeight);
            slider.spriteSet = kSampleSliderFace;
            slider.thumbSpriteSet = kSampleSliderThumbFace;
            break;
        }
        case Control::kGauge: {
            auto& gauge = AddInkedNode<CUiGaugeNode>(layout, row.node, kLeft, y, kWidth, kHeight);
            gauge.rangeMax = 100;
            break;
        }
    }
}

int16_t PlainControlHeight(Control kind) {
    switch (kind) {
        case Control::kGroup:
            return 0;
        case Control::kImage:
            return 68;
        case Control::kList:
        case Control::kListView:
            return 104;
        default:
            return 24;
    }
}

// The production, preview, dismantling and improvement windows, the chat and note boxes, the radar's
// controls, the loot and hangar lists and the debugging windows (the teleports, the debug information,
// the positions): the nodes each binds, added to the set's layout of the window or to a new one.
void AddPlainWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    using enum Control;
    const PlainWindow windows[] = {
        {214,
         {{201, kImage},
          {202, kLabel},
          {203, kListView},
          {204, kLabel},
          {205, kListView},
          {206, kLabel},
          {207, kLabel},
          {208, kLabel}}},
        {216,
         {{201, kImage},
          {202, kLabel},
          {203, kLabel},
          {204, kLabel},
          {205, kLabel},
          {206, kListView},
          {207, kLabel},
          {208, kLabel},
          {209, kLabel}}},
        {217, {{201, kImage}, {202, kLabel}, {203, kGroup}, {204, kRadio}, {205, kRadio}, {206, kRadio}}},
        {222, {{200, kListView}, {201, kLabel}, {202, kLabel}, {203, kLabel}}},
        {223, {{200, kList}, {201, kGroup}, {210, kLabel}}},
        {226, {{200, kListView}, {201, kLabel}, {202, kLabel}, {203, kLabel}}},
        {227, {{200, kList}, {201, kLabel}}},
        {228,
         {{201, kImage},
          {202, kLabel},
          {203, kSlider},
          {205, kNumber},
          {206, kLabel},
          {207, kLabel},
          {208, kLabel},
          {209, kLabel},
          {210, kLabel},
          {211, kLabel},
          {212, kLabel},
          {213, kListView},
          {214, kLabel},
          {215, kListView},
          {216, kLabel},
          {217, kLabel},
          {218, kLabel}}},
        {230, {{200, kListView}, {201, kLabel}, {202, kLabel}, {203, kLabel}}},
        {231, {{200, kList}, {201, kGroup}, {209, kLabel}}},
        {232,
         {{201, kImage},
          {202, kLabel},
          {203, kListView},
          {204, kLabel},
          {205, kListView},
          {206, kLabel},
          {207, kLabel},
          {208, kLabel}}},
        {248, {{200, kEdit}}},
        {259, {{201, kLabel}, {202, kGauge}, {204, kCheck}, {205, kCheck}, {206, kCheck}, {207, kCheck}}},
        {275, {{200, kList}, {205, kButton}, {206, kButton}}},
        {276, {{200, kList}, {205, kButton}, {206, kButton}}},
        {278, {{200, kList}, {202, kButton}, {203, kButton}}},
        {289, {{200, kEdit}}},
        {298, {{201, kButton}, {202, kButton}}},
        {303, {{200, kList}, {205, kEdit}, {206, kEdit}, {207, kEdit}, {208, kButton}, {209, kButton}}},
        {304,
         {{200, kLabel},
          {201, kLabel},
          {202, kLabel},
          {203, kLabel},
          {204, kLabel},
          {205, kLabel},
          {206, kLabel},
          {208, kList},
          {209, kLabel}}},
        {306,
         {{200, kList},
          {202, kList},
          {204, kGroup},
          {208, kEdit},
          {209, kEdit},
          {210, kEdit},
          {211, kButton},
          {212, kButton}}},
        {307,
         {{201, kEdit},
          {202, kLabel},
          {204, kEdit},
          {205, kLabel},
          {207, kEdit},
          {208, kLabel},
          {210, kEdit},
          {211, kLabel},
          {213, kEdit},
          {214, kLabel},
          {216, kEdit},
          {217, kLabel},
          {218, kLabel},
          {222, kEdit},
          {230, kEdit}}},
        {308, {{200, kListView}, {202, kListView}, {205, kEdit}, {206, kEdit}, {207, kEdit}}},
    };
    for (const PlainWindow& window : windows) {
        int16_t height = 30;
        for (const ControlRow& row : window.controls) height = int16_t(height + PlainControlHeight(row.kind));
        const auto found = std::find_if(layouts.begin(), layouts.end(),
                                        [&](const auto& layout) { return layout->id == window.id; });
        CUiLayout& layout = found != layouts.end()
                                ? **found
                                : *layouts.emplace_back(Layout(window.id, 300, int16_t(height + 10)));
        int16_t y = 30;
        uint32_t group = 0;
        for (const ControlRow& row : window.controls) {
            if (row.kind == Control::kGroup) group = row.node;
            AddPlainControl(layout, row, y, group);
            y = int16_t(y + PlainControlHeight(row.kind));
        }
    }
}

// The game windows' layouts: the main menu bar 249 at the screen's top left with its fourteen buttons, the
// welcome notice, the
// logout window, the item windows, the journal, the help window, the commerce windows, the map windows,
// the travel windows, the sheets and the radar.
std::string GameLayouts() {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    // Its buttons in the travel windows' face: green while usable, grey while disabled (the machine's on
    // foot).
    layouts.push_back(MainMenuBarLayout(kSampleTravelButtonFace));
    AddNoticeLayout(layouts);
    AddLogoutLayout(layouts);
    AddItemWindowLayouts(layouts);
    AddLogAndHelpLayouts(layouts);
    AddCommerceWindowLayouts(layouts);
    AddMapWindowLayouts(layouts);
    AddTravelWindowLayouts(layouts);
    AddMachineSheetLayout(layouts);
    AddCharacterSheetLayout(layouts);
    AddDressUpLayout(layouts);
    AddWeaponWindowLayout(layouts);
    AddWeaponListLayout(layouts);
    AddStorageWindowLayouts(layouts);
    AddCommunityWindowLayouts(layouts);
    AddSkillSheetLayout(layouts);
    AddManagementLayouts(layouts);
    AddOptionLayouts(layouts);
    AddRadarLayout(layouts);
    AddPlainWindowLayouts(layouts);
    // The windows the bar opens on foot in the windows' face; the map views' tabs and buttons on theirs.
    for (auto& layout : layouts) {
        const uint32_t id = layout->id;
        const bool map = id >= 260 && id <= 264, options = id >= 201 && id <= 208;
        const bool opened = std::any_of(std::begin(kSampleMenuWindows), std::end(kSampleMenuWindows),
                                        [&](const SampleMenuWindow& entry) { return entry.window.id == id; });
        if (!map && !options && !opened) continue;
        layout->spriteSet = kSampleWindowFace;
        if (!map) continue;
        for (auto& child : layout->children)
            if (auto* button = dynamic_cast<CUiButtonNode*>(child.get()))
                button->spriteSet =
                    dynamic_cast<CUiRadioButtonNode*>(button) ? kSampleCheckBoxFace : kSampleLogoutButtonFace;
    }
    return LayoutFile(layouts);
}

// The game windows' faces: the main menu bar's, the welcome notice's, its close button's and its check
// box's, the logout window's and its buttons', the travel windows', the option sliders', and the face of
// the windows the bar opens.
std::string GameFaces() {
    std::vector<CUiFaceEntry> faces = {MainMenuFace(), NoticeFace(), NoticeButtonFace(),
                                       WholeWindowFace(kSampleLogoutFace, u"logout.dds"),
                                       WholeWindowFace(kSampleLogoutButtonFace, u"logout_button.dds")};
    faces.push_back(WholeWindowFace(kSampleTravelFace, kSampleTravelTexture));
    faces.push_back(WholeWindowFace(kSampleWindowFace, kSampleWindowTexture));
    faces.push_back(WholeWindowFace(kSampleSliderFace, kSampleSliderTexture));
    faces.push_back(WholeWindowFace(kSampleSliderThumbFace, kSampleSliderThumbTexture));
    for (const auto& face : {CheckBoxFace(), TravelButtonFace()})
        faces.insert(faces.end(), face.begin(), face.end());
    return Bytes(UiWriteFaceFile(faces));
}

// One face, drawn from the whole of the flat face texture.
CUiFaceEntry Face(uint32_t faceId) {
    CUiFaceEntry face;
    face.faceId = faceId;
    face.texture = u"face.dds";
    face.textureWidth = face.textureHeight = 16;
    face.width = face.height = 16;
    face.colour = 0xFFFFFFFF;
    return face;
}

struct SheetBox {
    int16_t x, y, width, height;
};

// A sheet of the texture stretched over each box.
std::string SheetFile(const char16_t* name, const char16_t* texture, std::initializer_list<SheetBox> boxes) {
    CUiSpriteSheet sheet;
    sheet.name = name;
    for (const SheetBox& box : boxes) {
        UiSheetSprite sprite;
        sprite.texture = texture;
        sprite.textureWidth = sprite.textureHeight = 64;
        sprite.sourceWidth = sprite.sourceHeight = 64;
        sprite.boxX = box.x;
        sprite.boxY = box.y;
        sprite.boxWidth = box.width;
        sprite.boxHeight = box.height;
        sprite.kind = 2;  // stretched over its box
        sheet.sprites.push_back(sprite);
    }
    return Bytes(UiWriteSpriteSheetFile(sheet));
}

// A panel's sheet: a plate's border stretched round the panel's edges, leaving its inside (where the
// panel's controls and texts lie) open.
std::string PlateSheet(const char16_t* name) {
    constexpr int16_t kBorder = 32;
    return SheetFile(name, u"plate.dds",
                     {{0, 0, kPanelWidth, kBorder},
                      {0, kPanelHeight - kBorder, kPanelWidth, kBorder},
                      {0, kBorder, kBorder, kPanelHeight - 2 * kBorder},
                      {kPanelWidth - kBorder, kBorder, kBorder, kPanelHeight - 2 * kBorder}});
}

// The logon's faces: the controls' default, the edit boxes' frame, the gauge's pictures, the radio
// buttons', the deletion's check box and the parameters' sliders.
std::string LogonFaces() {
    std::vector<CUiFaceEntry> faces = {Face(5011), WholeWindowFace(kSampleSliderFace, kSampleSliderTexture),
                                       WholeWindowFace(kSampleSliderThumbFace, kSampleSliderThumbTexture)};
    for (const auto& face : {EditFrameFace(), GaugeFace(), RadioFace(), CheckBoxFace()})
        faces.insert(faces.end(), face.begin(), face.end());
    return Bytes(UiWriteFaceFile(faces));
}

// The faces every scene loads: the controls' default face, the system message window's and its button's.
constexpr uint32_t kSystemMessageFace = 10, kSystemButtonFace = 11;
std::string CommonFaces() {
    return Bytes(UiWriteFaceFile({Face(1014), WholeWindowFace(kSystemMessageFace, u"sysmsg.dds"),
                                  WholeWindowFace(kSystemButtonFace, u"sysmsg_button.dds")}));
}

// The layouts every scene loads: the system message window 0 with its text and accept button.
std::string CommonLayouts() {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    const SampleWindow window = kSampleSystemMessageWindow;
    auto& box = *layouts.emplace_back(Layout(window.id, window.width, window.height, u"system message"));
    box.spriteSet = kSystemMessageFace;
    const SampleButton text = kSampleSystemMessageText, accept = kSampleSystemMessageButton;
    AddInkedNode<CUiLabelNode>(box, text.id, text.x, text.y, text.width, text.height);
    auto& button =
        AddInkedNode<CUiButtonNode>(box, accept.id, accept.x, accept.y, accept.width, accept.height);
    button.text = accept.text;
    button.spriteSet = kSystemButtonFace;
    return LayoutFile(layouts);
}

// The system message window's sheets, drawn round the screen's middle 800 x 600: the darkening over all
// of it, the frame a band wider than the window's height.
void AddSystemMessageSheets(SampleFiles& files, const std::string& folder) {
    files[folder + "SPRITE_DARKENMASK.SBD"] =
        SheetFile(u"DARKENMASK", u"darken.dds", {{0, 0, kPanelWidth, kPanelHeight}});
    const int16_t band = kSampleSystemFrameBand, height = kSampleSystemMessageWindow.height;
    files[folder + "SPRITE_SYSTEMMESSAGE.SBD"] = SheetFile(
        u"SYSTEMMESSAGE", u"sysmsg_frame.dds",
        {{0, int16_t(kPanelHeight / 2 - height / 2 - band), kPanelWidth, int16_t(height + 2 * band)}});
    files["SPRITE/darken.dds"] = FlatTexture(kSampleDarkeningColour, 64, 64);
    files["SPRITE/sysmsg_frame.dds"] = FlatTexture(kSampleSystemFrameColour, 64, 64);
    files["SPRITE/sysmsg.dds"] = FlatTexture(kSampleSystemMessageColour, 16, 16);
    files["SPRITE/sysmsg_button.dds"] = FlatTexture(kSampleSystemButtonColour, 16, 16);
}

// A pattern of one frame of the texture at the size, shown for a second, centred that far right of the
// point it is drawn at.
void AddPattern(CBrvPatternSet& set, const char16_t* pattern, const char16_t* texture, int16_t width,
                int16_t height, float right = 0.0f) {
    auto made = std::make_unique<CBrvPattern>();
    made->name = pattern;
    auto frame = std::make_unique<CBrvFrame>();
    frame->textureFile = texture;
    frame->width = width;
    frame->height = height;
    frame->delay = 1000;
    frame->offset.x = right;
    made->frames.Append(std::move(frame));
    set.AddPattern(std::move(made));
}

// A pattern file of one button-sized pattern.
std::string PatternFile(const char16_t* pattern, const char16_t* texture) {
    CBrvPatternSet set;
    AddPattern(set, pattern, texture, kButtonWidth, kButtonHeight);
    return BrvWritePatternFile(set).value_or(std::string());
}

// A sequence of one note of the pattern, looping each second; a vanishing one's note lasts its first half,
// so that played once it ends showing nothing.
std::string SequenceFile(const char16_t* pattern, bool vanishes = false) {
    CBrvAnimationSet sequence;
    sequence.SetEndTime(1000.0f);
    auto note = std::make_unique<CBrvNote>();
    note->patternName = pattern;
    note->duration = vanishes ? 500.0f : 1000.0f;
    note->startFrame = 1;
    sequence.AddNote(std::move(note));
    return BrvWriteSequenceFile(sequence).value_or(std::string());
}

// The logon's patterns: a labelled plate for each button, the plain plate for its other sequences, the
// connecting panel's timer and the edit boxes' caret.
constexpr char16_t kLogonPattern[] = u"sample_logon";
constexpr char16_t kTimerPattern[] = u"sample_timer";
constexpr char16_t kCaretPattern[] = u"sample_caret";
std::string LogonPatternFile() {
    CBrvPatternSet set;
    AddPattern(set, kLogonPattern, u"button.dds", kButtonWidth, kButtonHeight);
    for (const SampleLogonPlate& plate : kSampleLogonPlates) {
        AddPattern(set, plate.pattern, plate.texture, kSamplePlateWidth, kSamplePlateHeight);
        AddPattern(set, InactivePlatePattern(plate).c_str(), InactivePlateTexture(plate).c_str(),
                   kSamplePlateWidth, kSamplePlateHeight);
    }
    AddPattern(set, kTimerPattern, u"timer.dds", kSampleTimerWidth, kSampleTimerHeight);
    // The box centres its caret animation right of and below the caret: the bar is moved back onto it.
    AddPattern(set, kCaretPattern, kSampleCaretTexture, kSampleCaretWidth, kSampleCaretHeight,
               float(kSampleCaretWidth / 2 - CUiAnimEditBox::kCaretOffsetX));
    return BrvWritePatternFile(set).value_or(std::string());
}

// Each plate's texture: the buttons' colour with the caption in the sample ink, and the inactive twin's in
// grey.
void AddLogonPlates(SampleFiles& files) {
    SampleCaptionFont font;
    for (const SampleLogonPlate& plate : kSampleLogonPlates) {
        for (const auto& [texture, colour] :
             {std::pair{std::u16string(plate.texture), kSampleButtonColour},
              std::pair{InactivePlateTexture(plate), kSampleInactiveButtonColour}}) {
            const QnImage image =
                font.Plate(plate.caption, colour, kInk, kSamplePlateWidth, kSamplePlateHeight);
            files["SPRITE/" + Stored(texture)] =
                Bytes(WriteDdsFile(QnDdsFormat::A8R8G8B8, image.width, image.height, 1,
                                   PackDdsPixels(QnDdsFormat::A8R8G8B8, image)));
        }
    }
}

// The pattern a logon sequence plays: a button's its labelled plate (grey in the inactive states), the
// connecting timer and the caret their own pictures, the rest the plain plate.
std::u16string LogonSequencePattern(uint32_t sequenceId) {
    if (sequenceId == ConnectingPanel::kTimerAnimation) return kTimerPattern;
    if (sequenceId == CUiAnimEditBox::kCaretAnimation) return kCaretPattern;
    const std::optional<SampleLogonPlate> plate = SampleLogonPlateOf(sequenceId);
    if (!plate) return kLogonPattern;
    return IsInactiveLogonSequence(sequenceId) ? InactivePlatePattern(*plate) : plate->pattern;
}

// A button's frame-out, active or inactive: the button goes, as a frame-out takes it out of view.
bool IsLogonFrameOut(uint32_t sequenceId) {
    const std::optional<SampleLogonPlate> plate = SampleLogonPlateOf(sequenceId);
    return plate && (sequenceId == LogonButtonSequenceId(plate->name, LogonButtonSequence::FrameOut) ||
                     sequenceId == LogonButtonSequenceId(plate->name, LogonButtonSequence::InactiveFrameOut));
}

void AddLogonAnimations(SampleFiles& files) {
    files["ANIM/brv/logoparts.brv"] = LogonPatternFile();
    for (const CBrvSetRow& row : LogonAnimationSets())
        files["ANIM/" + Stored(row.file)] =
            SequenceFile(LogonSequencePattern(row.id).c_str(), IsLogonFrameOut(row.id));
    files["SPRITE/timer.dds"] = FlatTexture(kSampleTimerColour, kSampleTimerWidth, kSampleTimerHeight);
    files["SPRITE/" + Stored(kSampleCaretTexture)] =
        FlatTexture(kSampleCaretColour, kSampleCaretWidth, kSampleCaretHeight);
    AddLogonPlates(files);
}

// The city's title: one pattern of its labelled plate, played once by its sequence.
constexpr int32_t kPlayOnce = 2;
void AddCityTitle(SampleFiles& files) {
    constexpr char16_t kPattern[] = u"sample_city", kTexture[] = u"city_sample.dds";
    CBrvPatternSet set;
    AddPattern(set, kPattern, kTexture, kSampleCityTitleWidth, kSampleCityTitleHeight);
    files[Stored(kSampleCityPatterns)] = BrvWritePatternFile(set).value_or(std::string());
    CBrvAnimationSet sequence;
    sequence.SetEndTime(3000.0f);
    sequence.SetDefaultMode(kPlayOnce);
    auto note = std::make_unique<CBrvNote>();
    note->patternName = kPattern;
    note->duration = 3000.0f;
    note->startFrame = 1;
    note->coordSystemX = 2;  // from the screen's middle
    note->coordSystemY = 3;  // from its top
    note->coordinate = {0.0f, float(kSampleCityTitleTop + kSampleCityTitleHeight / 2)};
    sequence.AddNote(std::move(note));
    files["ANIM/" + Stored(kSampleCitySequence)] = BrvWriteSequenceFile(sequence).value_or(std::string());
    const QnImage plate = SampleCaptionFont().Plate(kSampleCityName, kSampleCityTitleColour, kInk,
                                                    kSampleCityTitleWidth, kSampleCityTitleHeight);
    files["SPRITE/" + Stored(kTexture)] = Bytes(WriteDdsFile(QnDdsFormat::A8R8G8B8, plate.width, plate.height,
                                                             1, PackDdsPixels(QnDdsFormat::A8R8G8B8, plate)));
}

// The error-message table: a row for every code the client shows, at the code's position; the rows of
// the loopback roads say what happened, the others name their code.
std::string ErrorMessageTable() {
    std::vector<ErrorMessageEntry> rows(kSampleErrorMessages);
    for (std::uint32_t code = 0; code < rows.size(); ++code) {
        rows[code].number = code;
        rows[code].shownCode = code;
        rows[code].text = platform::Utf8ToUtf16("Sample message " + std::to_string(code) + ".");
    }
    for (const SampleErrorSentence& row : kSampleErrorSentences) rows[row.code].text = row.text;
    const serialbuffer file = WriteTemplateFile(rows);
    return std::string(reinterpret_cast<const char*>(file.Data()), file.Size());
}

// An INFO text: Shift-JIS lines ended by CR LF.
std::string InfoText(std::initializer_list<std::u16string_view> lines) {
    std::string text;
    for (std::u16string_view line : lines) text += platform::Utf16ToCp932(std::u16string(line)) + "\r\n";
    return text;
}

}  // namespace

SampleFiles SampleResourceFiles() {
    SampleFiles files;
    const std::string ui = "resource/DATA/DAT_0003/";
    files[Stored(kFaceCommonFile)] = CommonFaces();
    files[Stored(kFaceLogonFile)] = LogonFaces();
    for (const char16_t* file : {kFaceTsFile, kFaceVornFile}) files[Stored(file)] = GameFaces();
    files[Stored(kLayoutCommonFile)] = CommonLayouts();
    files[Stored(kLayoutLogonFile)] = LogonLayouts();
    files[Stored(kLayoutTsFile)] = GameLayouts();
    files[Stored(kLayoutVornFile)] = GameLayouts();
    for (const char16_t* sheet : {u"GUIDELINE", u"AUTHORIZATION", u"SELECTCHARACTER", u"INFONEWS",
                                  u"INFORELEASEHISTORY", u"ERROR", u"LOGON_WAIT", u"CONNECTING"})
        files[ui + "SPRITE_" + Stored(sheet) + ".SBD"] = PlateSheet(sheet);
    AddSystemMessageSheets(files, ui);

    files["SPRITE/" + Stored(kSampleEditFrameTexture)] = FlatTexture(kSampleEditFrameColour, 16, 16);
    for (uint16_t step = 0; step < std::size(kSampleGaugeColours); ++step)
        files["SPRITE/" + Stored(SampleGaugeTexture(step))] = FlatTexture(kSampleGaugeColours[step], 16, 16);
    files["SPRITE/" + Stored(kSampleRadioOffTexture)] = FlatTexture(kSampleRadioOffColour, 16, 16);
    files["SPRITE/" + Stored(kSampleRadioOnTexture)] = FlatTexture(kSampleRadioOnColour, 16, 16);
    files["SPRITE/" + Stored(kSampleCheckOffTexture)] = FlatTexture(kSampleCheckOffColour, 16, 16);
    files["SPRITE/" + Stored(kSampleCheckOnTexture)] = FlatTexture(kSampleCheckOnColour, 16, 16);
    files["SPRITE/logout.dds"] = FlatTexture(kSampleLogoutColour, 16, 16);
    files["SPRITE/" + Stored(kSampleSliderTexture)] = FlatTexture(kSampleSliderColour, 16, 16);
    files["SPRITE/" + Stored(kSampleSliderThumbTexture)] = FlatTexture(kSampleSliderThumbColour, 16, 16);
    files["SPRITE/logout_button.dds"] = FlatTexture(kSampleLogoutButtonColour, 16, 16);
    files["SPRITE/" + Stored(kSampleTravelTexture)] = FlatTexture(kSampleTravelColour, 16, 16);
    files["SPRITE/" + Stored(kSampleWindowTexture)] = FlatTexture(kSampleWindowColour, 16, 16);
    files["SPRITE/" + Stored(kSampleTravelButtonTexture)] = FlatTexture(kSampleTravelButtonColour, 16, 16);
    files["SPRITE/" + Stored(kSampleTravelButtonOffTexture)] =
        FlatTexture(kSampleTravelButtonOffColour, 16, 16);
    std::vector<DestinationRecord> autopilotRows;
    float east = 1.5f;
    for (const char16_t* name : kSampleAutopilotRows)
        autopilotRows.push_back({1, name, {east += 2.0f, 0.0f, 3.0f}, 1});
    autopilotRows.push_back({1, u"Vorn Yard", {9.0f, 0.0f, 9.0f}, 2});
    files["resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST"] = WriteDestinationListFile(autopilotRows);
    files["SPRITE/plate.dds"] = FlatTexture(kSamplePlateColour, 64, 64);
    files["SPRITE/button.dds"] = FlatTexture(kSampleButtonColour, kButtonWidth, kButtonHeight);
    files["SPRITE/face.dds"] = FlatTexture(kSampleFaceColour, 16, 16);
    files["SPRITE/" + Stored(kSampleMainMenuTexture)] = FlatTexture(kSampleMainMenuColour, 16, 16);
    files["SPRITE/" + Stored(kSampleNoticeTexture)] = FlatTexture(kSampleNoticeColour, 16, 16);
    files["SPRITE/" + Stored(kSampleNoticeButtonTexture)] = FlatTexture(kSampleNoticeButtonColour, 16, 16);
    files["SPRITE/cursor.dds"] = CursorTexture();
    const uint32_t zoneMapOffset = AddSampleEarthMap(files);
    files["STATE/sprite_3dradar.rss"] = WriteStateBlockText({{QnStateKind::Render, 0, D3DRS_ZENABLE, 0}});

    // The shell loads the logon's patterns from "logoparts.brv" and the HUD's from five files of their
    // own; every HUD sequence shows one button-sized plate.
    AddLogonAnimations(files);
    for (const char16_t* name : {u"targetsight", u"alert", u"distination", u"title_common", u"behavior"})
        files["ANIM/brv/" + Stored(name) + ".brv"] =
            PatternFile((u"sample_" + std::u16string(name)).c_str(), u"button.dds");
    for (const CBrvSetRow& row : HudAnimationSets())
        files["ANIM/" + Stored(row.file)] = SequenceFile(u"sample_title_common");

    QnFontTable fonts;
    fonts.fonts.push_back({QnFontTable::kDefault, tagQN_FONTSET::kSystemFace, 16});
    // The small font of the lists' marks and of the member list's condition, whose column is 40 wide.
    fonts.fonts.push_back({kSampleSmallFont, tagQN_FONTSET::kSystemFace, kSampleSmallFontPixels});
    files["resource/FONT/common16font/fonts.txt"] = WriteFontTable(fonts);

    files[Stored(kGuidelineText)] =
        InfoText({u"Welcome to the sample set.", u"Read the guideline, then accept or deny it."});
    files[Stored(kInformationText)] = InfoText({u"This is a sample installation."});
    files[Stored(kNewsText)] = InfoText({u"The sample news."});
    files[Stored(kReleaseText)] = InfoText({u"The sample release history."});
    files[Stored(kNewsTitles)] = InfoText({u"2026/01/01\tThe sample set opens"});
    files[Stored(kReleaseTitles)] = InfoText({u"2026/01/01\tFirst sample release"});

    files[Stored(kTemplateDataFolder) + "ErrorMessageTable.dat"] = ErrorMessageTable();
    // The sample space area, the smallest zone of the space tree, without attributes; the ground area
    // with its town part, its city, its zone map and its NPCs.
    files[Stored(AreaTable::kAdiPath)] = Bytes(WriteAdiFile({{kSampleGroundArea,
                                                              {{0, kSampleTownPartOffset},
                                                               {1, kSampleCityOffset},
                                                               {3, zoneMapOffset},
                                                               {5, kSampleNpcRecordOffset}}},
                                                             {kSampleSpaceArea, {}}}));
    AddSpaceBackground(files);
    AddEarthSky(files);
    AddGroundTerrain(files);
    AddGroundTown(files);
    AddCityTitle(files);
    AddGroundNpcs(files);
    AddPlayerBodies(files);
    AddNoticeNumber(files);

    for (const char16_t* list : {u"cnn.dat", u"cnd.dat", u"tn.dat", u"ct.dat"})
        files[Stored(kWordFilterFolder) + "/" + Stored(list)] = WordListFile({u"forbiddenword"});
    return files;
}

bool WriteSampleResources(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& [name, bytes] : SampleResourceFiles()) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return false;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    return true;
}

// The shop's amount row, in the ids of the window: the field, the six buttons and the maximum label.
namespace {
struct AmountRowIds {
    uint32_t field, plusOne, minusOne, plusTen, plusHundred, toMaximum, toMinimum, maximumLabel;
};

void AddAmountRow(CUiLayout& layout, const AmountRowIds& ids, int16_t y) {
    AddInkedNode<CUiNumberEditNode>(layout, ids.field, 10, y, 80, 16);
    const std::pair<uint32_t, const char16_t*> buttons[] = {
        {ids.plusOne, u"+1"},       {ids.minusOne, u"-1"},   {ids.plusTen, u"+10"},
        {ids.plusHundred, u"+100"}, {ids.toMaximum, u"Max"}, {ids.toMinimum, u"Min"}};
    int16_t x = 100;
    for (const auto& [id, text] : buttons) {
        AddInkedNode<CUiButtonNode>(layout, id, x, y, 40, 16).text = text;
        x += 44;
    }
    AddInkedNode<CUiLabelNode>(layout, ids.maximumLabel, x, y, 80, 16);
}
}  // namespace

void AddCommerceWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    auto& buy = *layouts.emplace_back(Layout(269, 480, 360));
    AddInkedNode<CUiButtonNode>(buy, 201, 10, 30, kButtonWidth, 20).text = u"Sell";
    AddInkedNode<CUiListViewNode>(buy, 202, 10, 60, 460, 160);
    AddInkedNode<CUiLabelNode>(buy, 203, 10, 225, 80, 16);
    AddAmountRow(buy, {205, 206, 207, 208, 209, 210, 211, 212}, 250);
    AddInkedNode<CUiLabelNode>(buy, 214, 10, 280, 200, 16);
    AddInkedNode<CUiLabelNode>(buy, 216, 240, 280, 200, 16);
    AddInkedNode<CUiButtonNode>(buy, 217, 10, 316, kButtonWidth, kButtonHeight).text = u"Buy";
    AddInkedNode<CUiButtonNode>(buy, 218, 100, 316, kButtonWidth, kButtonHeight).text = u"Cancel";
    auto& sell = *layouts.emplace_back(Layout(270, 480, 380));
    AddInkedNode<CUiButtonNode>(sell, 201, 10, 30, kButtonWidth, 20).text = u"Buy";
    AddInkedNode<CUiRadioGroupNode>(sell, 204, 0, 0, 0, 0);
    const char16_t* tabs[] = {u"Pack", u"Cargo", u"Hangar"};
    for (uint32_t tab = 0; tab < 3; ++tab) {
        auto& button = AddInkedNode<CUiRadioButtonNode>(sell, 205 + tab, static_cast<int16_t>(90 + 70 * tab),
                                                        30, 64, 20);
        button.text = tabs[tab];
        button.groupId = 204;
    }
    AddInkedNode<CUiListViewNode>(sell, 202, 10, 60, 460, 160);
    AddInkedNode<CUiLabelNode>(sell, 203, 10, 225, 80, 16);
    AddAmountRow(sell, {209, 210, 211, 212, 213, 214, 215, 216}, 250);
    AddInkedNode<CUiLabelNode>(sell, 218, 10, 280, 200, 16);
    AddInkedNode<CUiLabelNode>(sell, 220, 240, 280, 200, 16);
    AddInkedNode<CUiButtonNode>(sell, 221, 10, 336, kButtonWidth, kButtonHeight).text = u"Sell";
    AddInkedNode<CUiButtonNode>(sell, 222, 100, 336, kButtonWidth, kButtonHeight).text = u"Cancel";
    // The trade window 271 and the quest hand-in window 272 share their controls: the names, the two
    // lists with their counts, both sums, the message line and accept and cancel.
    for (std::uint32_t window : {271u, 272u}) {
        auto& trade = *layouts.emplace_back(Layout(window, 480, 320));
        for (const auto& [id, x, y] : {std::tuple<uint32_t, int16_t, int16_t>{201, 10, 30},
                                       {203, 250, 30},
                                       {205, 10, 230},
                                       {207, 130, 230},
                                       {209, 250, 230},
                                       {211, 370, 230},
                                       {212, 10, 250}})
            AddInkedNode<CUiLabelNode>(trade, id, x, y, id == 212 ? 460 : 110, 16);
        AddInkedNode<CUiListBoxNode>(trade, 206, 10, 50, 220, 170);
        AddInkedNode<CUiListBoxNode>(trade, 210, 250, 50, 220, 170);
        AddInkedNode<CUiButtonNode>(trade, 213, 10, 276, kButtonWidth, kButtonHeight).text = u"Accept";
        AddInkedNode<CUiButtonNode>(trade, 214, 100, 276, kButtonWidth, kButtonHeight).text = u"Cancel";
    }
    auto& transfer = *layouts.emplace_back(Layout(273, 320, 320));
    AddInkedNode<CUiLabelNode>(transfer, 200, 10, 30, 300, 16);
    AddInkedNode<CUiListBoxNode>(transfer, 201, 10, 50, 300, 200);
    AddInkedNode<CUiLabelNode>(transfer, 202, 10, 256, 100, 16);
    AddInkedNode<CUiButtonNode>(transfer, 203, 10, 280, kButtonWidth, kButtonHeight).text = u"Transfer";
    AddInkedNode<CUiButtonNode>(transfer, 204, 100, 280, kButtonWidth, kButtonHeight).text = u"Close";
    // The confirmation 288 before a trade, a transfer or a lock-on: its question, OK and cancel.
    auto& confirm = *layouts.emplace_back(Layout(288, 300, 110));
    AddInkedNode<CUiLabelNode>(confirm, 202, 10, 30, 280, 16).text = u"Go on?";
    AddInkedNode<CUiButtonNode>(confirm, 200, 40, 70, kButtonWidth, kButtonHeight).text = u"OK";
    AddInkedNode<CUiButtonNode>(confirm, 201, 170, 70, kButtonWidth, kButtonHeight).text = u"Cancel";
}

void AddStorageWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    // The loot window 287: the container's items and their count.
    auto& loot = *layouts.emplace_back(Layout(287, 320, 260));
    AddInkedNode<CUiListBoxNode>(loot, 200, 10, 30, 300, 200);
    AddInkedNode<CUiLabelNode>(loot, 201, 10, 236, 100, 16);
    // The camp placement 297: its question, cancel and set up.
    auto& camp = *layouts.emplace_back(Layout(297, 280, 110));
    AddInkedNode<CUiLabelNode>(camp, 200, 10, 30, 260, 16).text = u"Set up a camp here?";
    AddInkedNode<CUiButtonNode>(camp, 201, 150, 70, kButtonWidth, kButtonHeight).text = u"Cancel";
    AddInkedNode<CUiButtonNode>(camp, 202, 40, 70, kButtonWidth, kButtonHeight).text = u"Set up";
    // The hangar 244: its machines, their count, board and store.
    auto& hangar = *layouts.emplace_back(Layout(244, 320, 280));
    AddInkedNode<CUiListBoxNode>(hangar, 200, 10, 30, 300, 180);
    AddInkedNode<CUiLabelNode>(hangar, 201, 10, 216, 100, 16);
    AddInkedNode<CUiButtonNode>(hangar, 202, 20, 240, kButtonWidth, kButtonHeight).text = u"Board";
    AddInkedNode<CUiButtonNode>(hangar, 203, 120, 240, kButtonWidth, kButtonHeight).text = u"Store";
    // The bank 266 (money picture and label, two tabs, its list and count) and its money amounts 267
    // (withdraw) and 268 (deposit).
    auto& bank = *layouts.emplace_back(Layout(266, 320, 320));
    AddInkedNode<CUiImageNode>(bank, 200, 10, 30, 16, 16);
    AddInkedNode<CUiLabelNode>(bank, 201, 30, 30, 200, 16);
    AddInkedNode<CUiRadioGroupNode>(bank, 204, 0, 0, 0, 0);
    const char16_t* bankTabs[] = {u"Pack", u"Cargo"};
    for (uint32_t tab = 0; tab < 2; ++tab) {
        auto& button = AddInkedNode<CUiRadioButtonNode>(bank, 205 + tab, static_cast<int16_t>(10 + 70 * tab),
                                                        50, 64, 20);
        button.text = bankTabs[tab];
        button.groupId = 204;
    }
    AddInkedNode<CUiListBoxNode>(bank, 202, 10, 76, 300, 200);
    AddInkedNode<CUiLabelNode>(bank, 203, 10, 284, 100, 16);
    for (uint32_t id : {267u, 268u}) {
        auto& money = *layouts.emplace_back(Layout(id, 360, 120));
        AddInkedNode<CUiImageNode>(money, 201, 10, 8, 28, 28);
        AddAmountRow(money, {204, 205, 206, 207, 208, 209, 210, 211}, 40);
        AddInkedNode<CUiButtonNode>(money, 212, 20, 80, kButtonWidth, kButtonHeight).text = u"OK";
        AddInkedNode<CUiButtonNode>(money, 213, 120, 80, kButtonWidth, kButtonHeight).text = u"Cancel";
    }
}

void AddCommunityWindowLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    // The chat bar 246: the input method's two indicators, then the input line, which the bar stretches to
    // end at the screen's right edge; the alliance switch under them.
    auto& chat = *layouts.emplace_back(Layout(246, 640, 46));
    AddInkedNode<CUiLabelNode>(chat, 200, 0, 2, 40, 20).text = u"IME";
    AddInkedNode<CUiLabelNode>(chat, 201, 0, 2, 40, 20).text = u"abc";
    AddInkedNode<CUiEditBoxNode>(chat, 203, 40, 2, 600, 20).maxTextLength = 255;
    AddInkedNode<CUiCheckButtonNode>(chat, 202, 40, 24, 60, 20).text = u"Alliance";
    // The member list 250: the list, delete, add and group chat.
    auto& community = AddMenuWindow(layouts, 250);
    AddInkedNode<CUiListViewNode>(community, 200, 10, 30, 280, 200).style |= CUiListBox::kMultiSelect;
    AddFacedButton(community, 201, 10, 250, kButtonWidth, kButtonHeight, u"Delete");
    AddFacedButton(community, 202, 90, 250, kButtonWidth, kButtonHeight, u"Add");
    AddFacedButton(community, 203, 170, 250, kButtonWidth, kButtonHeight, u"Chat");
    // The conversations 251 (group) and 252 (party): log, input line, participants and their count,
    // invite and send.
    for (uint32_t id : {251u, 252u}) {
        auto& talk = *layouts.emplace_back(Layout(id, 400, 300));
        // The log and the participants in white on the dark screen, so that their text shows.
        auto& log = AddInkedNode<CUiEditBoxNode>(talk, 200, 10, 30, 260, 200);
        log.style |= CUiEditBox::kMultiLine | CUiEditBox::kReadOnly;
        log.colour = kConversationInk;
        AddInkedNode<CUiEditBoxNode>(talk, 201, 10, 240, 260, 20).maxTextLength = 254;
        AddInkedNode<CUiListBoxNode>(talk, 202, 280, 50, 110, 180).colour = kConversationInk;
        AddInkedNode<CUiLabelNode>(talk, 203, 280, 30, 110, 16);
        AddInkedNode<CUiButtonNode>(talk, 204, 280, 240, kButtonWidth, kButtonHeight).text = u"Invite";
        AddInkedNode<CUiButtonNode>(talk, 205, 200, 264, kButtonWidth, kButtonHeight).text = u"Send";
    }
    // The team pages: founding 291, disbanding 292, the members 293, the invitation sent 294, the team
    // chat 295 and the invitation received 296.
    auto& organize = *layouts.emplace_back(Layout(291, 280, 110));
    AddInkedNode<CUiEditBoxNode>(organize, 201, 10, 30, 260, 20).maxTextLength = 16;
    AddInkedNode<CUiButtonNode>(organize, 202, 40, 70, kButtonWidth, kButtonHeight).text = u"Create";
    AddInkedNode<CUiButtonNode>(organize, 203, 150, 70, kButtonWidth, kButtonHeight).text = u"Cancel";
    auto& disband = *layouts.emplace_back(Layout(292, 280, 110));
    AddInkedNode<CUiLabelNode>(disband, 200, 10, 30, 260, 16);
    AddInkedNode<CUiButtonNode>(disband, 201, 40, 70, kButtonWidth, kButtonHeight).text = u"Disband";
    AddInkedNode<CUiButtonNode>(disband, 202, 150, 70, kButtonWidth, kButtonHeight).text = u"Cancel";
    auto& team = *layouts.emplace_back(Layout(293, 460, 300));
    AddInkedNode<CUiLabelNode>(team, 200, 10, 30, 300, 16);
    AddInkedNode<CUiListViewNode>(team, 201, 10, 50, 440, 200);
    const char16_t* teamButtons[] = {u"Expel", u"Invite", u"Leave", u"Chat"};
    for (uint32_t i = 0; i < 4; ++i)
        AddInkedNode<CUiButtonNode>(team, 202 + i, static_cast<int16_t>(10 + 80 * i), 260, kButtonWidth,
                                    kButtonHeight)
            .text = teamButtons[i];
    auto& inviting = *layouts.emplace_back(Layout(294, 280, 110));
    AddInkedNode<CUiLabelNode>(inviting, 200, 10, 30, 260, 16);
    AddInkedNode<CUiButtonNode>(inviting, 202, 100, 70, kButtonWidth, kButtonHeight).text = u"Withdraw";
    auto& teamChat = *layouts.emplace_back(Layout(295, 400, 300));
    AddInkedNode<CUiLabelNode>(teamChat, 200, 10, 30, 380, 16);
    AddInkedNode<CUiEditBoxNode>(teamChat, 201, 10, 50, 380, 200).style |=
        CUiEditBox::kMultiLine | CUiEditBox::kReadOnly;
    AddInkedNode<CUiEditBoxNode>(teamChat, 202, 10, 260, 380, 20).maxTextLength = 255;
    auto& invitation = *layouts.emplace_back(Layout(296, 280, 110));
    AddInkedNode<CUiLabelNode>(invitation, 201, 10, 30, 260, 16);
    AddInkedNode<CUiButtonNode>(invitation, 202, 40, 70, kButtonWidth, kButtonHeight).text = u"Accept";
    AddInkedNode<CUiButtonNode>(invitation, 203, 150, 70, kButtonWidth, kButtonHeight).text = u"Refuse";
}

void RegisterCommunityWindowLayouts() {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    AddCommunityWindowLayouts(layouts);
    for (auto& layout : layouts) CUiLayoutRegistry::GetInstance().AddLayout(std::move(layout));
}

}  // namespace testsupport
