/*
 * Tests how the Light task turns the time of day into sun, fog and texture factor, from the file
 * readers up to the device calls. The first tests feed bytes and key times straight to the sheet
 * and light-set readers and the samplers. The LightTaskTest fixture then registers data files, and
 * Start() creates the task that loads them. At() sets the game clock and runs UpdateLightTcb(),
 * which refreshes the shared LightTaskState and queues one-shot TCBs on the three Rend3D chains. A
 * following Frame() runs these, and the recording device shows the states they set.
 */
#include "client/render/LightTask.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/model/DeviceLight.h"
#include "client/render/LightSetFile.h"
#include "client/render/tests/RenderFixture.h"
#include "client/xm/XmLights.h"
#include "client/xm/XmRootManager.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/graphics/QnConstants.h"
#include "qn/time/QnClock.h"
#include "tests/support/RenderDataFiles.h"

namespace {

using testsupport::WriteColorTimeSheet;
using testsupport::WriteNamedTimeSheet;

// Gives a braced list the type std::vector<float>, which a range-for over several such lists needs
// to deduce its element type.
std::vector<float> Times(std::initializer_list<float> times) { return times; }

TEST(TimeSheetTest, PhasesBracketTheirKeysAndWrapAcrossMidnight) {
    const std::vector<float> times = Times({0.25f, 0.5f, 0.75f});
    struct Case {
        float phase;
        uint32_t previous, next;
        float weight;
    };
    // The weight is the distance from the previous key divided by the span. Phase 0.8 lies 0.05
    // past the key at 0.75, and the span across midnight to 0.25 is 0.5, so the weight is 0.1.
    // Phase 0.125 counts as 1.125 there: 0.375 / 0.5 = 0.75. Negative and NaN phases are taken as
    // 0, which gives 0.25 / 0.5.
    for (const Case& c : {Case{0.375f, 0, 1, 0.5f}, Case{0.25f, 0, 1, 0.0f}, Case{0.8f, 2, 0, 0.1f},
                          Case{0.125f, 2, 0, 0.75f},  // before the first key: across midnight
                          Case{1.0f, 2, 0, 0.5f},     // 1.0 counts as 0
                          Case{-0.5f, 2, 0, 0.5f}, Case{NAN, 2, 0, 0.5f}}) {
        const TimeBracket b = BracketTime(times, c.phase);
        EXPECT_EQ(b.previous, c.previous) << c.phase;
        EXPECT_EQ(b.next, c.next) << c.phase;
        EXPECT_NEAR(b.weight, c.weight, 1e-5f) << c.phase;
    }
    EXPECT_EQ(BracketTime(Times({0.5f, 0.5f}), 0.7f).weight, 0.0f) << "two keys at one time weigh 0";
}

// Keys whose times differ by a denormal or are not finite would blend by a NaN weight.
TEST(TimeSheetTest, ASpanWithoutAFiniteInverseTakesTheEarlierKey) {
    // One divided by the smallest denormal overflows a float to infinity, and so does one divided
    // by four times it. At phase 0 the blend would then multiply 0 by infinity, which is NaN.
    const float denormal = std::numeric_limits<float>::denorm_min();
    for (const std::vector<float>& times :
         {Times({0.0f, denormal}), Times({0.0f, 4 * denormal, 0.5f}), Times({0.0f, INFINITY}),
          Times({0.0f, NAN}), Times({-INFINITY, 0.5f}), Times({NAN, 0.5f})}) {
        const TimeBracket b = BracketTime(times, 0.0f);
        EXPECT_EQ(b.weight, 0.0f) << times[1];
    }
    ColorTimeSheet sheet;
    sheet.Append({0.0f, {1, 2, 3, 4}});
    sheet.Append({denormal, {5, 6, 7, 8}});
    tagQN_4DVECTOR out{};
    // Blending is on here, so the sampler itself must fall back to the earlier key; packing puts x
    // in the top byte and w in the lowest.
    ASSERT_EQ(SampleColorTimeSheet(sheet, 0.0f, out, true), 1);
    EXPECT_EQ(PackColor(out), 0x01020304u);

    // A colour sheet whose first key time reads as -inf: its colour is packed, never a NaN blend.
    const std::vector<uint8_t> file{0x02, 0x00,               // two keys
                                    0x00, 0x00, 0x80, 0xFF,   // -inf
                                    0x04, 0x03, 0x02, 0x01,   // 0x01020304
                                    0x00, 0x00, 0x00, 0x3F,   // 0.5
                                    0x08, 0x07, 0x06, 0x05};  // 0x05060708
    const auto read = ReadColorTimeSheet(file, ColorSheetForm::Colour);
    ASSERT_TRUE(read);
    ColorTimeSheet infinite;
    for (const ColorKey& key : *read) infinite.Append(key);
    // Phase 0.25 lies between -inf and 0.5, so the span is infinite and the first key's colour
    // must come out unblended.
    ASSERT_EQ(SampleColorTimeSheet(infinite, 0.25f, out, true), 1);
    EXPECT_EQ(PackColor(out), 0x01020304u);
}

TEST(TimeSheetTest, ColourSheetsSampleReadAndRefuseShortFiles) {
    ColorTimeSheet sheet;
    tagQN_4DVECTOR out{9, 9, 9, 9};
    // An empty sheet returns 0 and leaves the output alone, so a caller keeps the value it passed
    // in.
    EXPECT_EQ(SampleColorTimeSheet(sheet, 0.5f, out, true), 0);
    EXPECT_EQ(out.x, 9.0f) << "untouched";
    sheet.Append({0.5f, {1, 2, 3, 4}});
    EXPECT_EQ(SampleColorTimeSheet(sheet, 0.1f, out, true), 1);
    EXPECT_EQ(out.y, 2.0f) << "one key all day";
    sheet.Append({0.75f, {3, 2, 3, 4}});
    // 0.625 is half way from 0.5 to 0.75, so x blends from 1 to 3 and gives 2.
    SampleColorTimeSheet(sheet, 0.625f, out, true);
    EXPECT_FLOAT_EQ(out.x, 2.0f);
    SampleColorTimeSheet(sheet, 0.625f, out, false);
    EXPECT_FLOAT_EQ(out.x, 1.0f) << "without blending the earlier key";

    const std::vector<ColorKey> keys{{0.1f, {255, 128, 0, 64}}, {0.6f, {0, 1, 2, 3}}};
    // The same keys go through both forms. Their components are whole numbers from 0 to 255, so
    // the packed colour form loses nothing.
    for (const ColorSheetForm form : {ColorSheetForm::Vector, ColorSheetForm::Colour}) {
        const std::vector<uint8_t> file = WriteColorTimeSheet(keys, form);
        const auto read = ReadColorTimeSheet(file, form);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), 2u);
        EXPECT_EQ((*read)[0].value.y, 128.0f);
        // One missing byte refuses the whole colour sheet, unlike a named sheet, which keeps the
        // keys read before the break.
        EXPECT_FALSE(ReadColorTimeSheet(std::span(file).first(file.size() - 1), form)) << "short";
    }
    EXPECT_EQ(PackColor(UnpackColor(0x80FF2001)), 0x80FF2001u);

    // The name of 1024 units is one over the limit. LIT_NIGHT behind it is lost too, because
    // reading stops there instead of skipping to the next key.
    const std::vector<uint8_t> named =
        WriteNamedTimeSheet({{u"LIT_DAY", 0.25f}, {std::u16string(1024, u'x'), 0.5f}, {u"LIT_NIGHT", 0.75f}});
    EXPECT_EQ(ReadNamedTimeSheet(named), (std::vector<NamedTimeKey>{{u"LIT_DAY", 0.25f}}))
        << "a name over 1023 units ends the sheet";
}

// Sheets written by hand from their layouts: u16 key count, then per key a u16-counted UTF-16LE name and
// an f32 time; or an f32 time and four f32 values, or one u32 ARGB colour.
TEST(TimeSheetTest, SheetsWrittenByHandFromTheirLayoutsRead) {
    // Floats are little-endian: 00 00 80 3E is 0x3E800000, 0.25. An empty name is still a key and
    // keeps its time.
    const std::vector<uint8_t> named = {
        0x02, 0x00,                         // two keys
        0x02, 0x00, 'L',  0x00, 'D', 0x00,  //   "LD"
        0x00, 0x00, 0x80, 0x3E,             //   0.25
        0x00, 0x00,                         //   ""
        0x00, 0x00, 0x40, 0x3F,             //   0.75
    };
    EXPECT_EQ(ReadNamedTimeSheet(named), (std::vector<NamedTimeKey>{{u"LD", 0.25f}, {u"", 0.75f}}));
    // Dropping one byte cuts into the second key's time, so the first key alone comes back.
    EXPECT_EQ(ReadNamedTimeSheet(std::span(named).first(named.size() - 1)),
              (std::vector<NamedTimeKey>{{u"LD", 0.25f}}))
        << "a short last key ends the sheet";

    const std::vector<uint8_t> vectors = {
        0x01, 0x00,                                      // one key
        0x00, 0x00, 0x00, 0x3F,                          //   0.5
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,  //   1, 2
        0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0xC0,  //   3, -4
    };
    const auto vector = ReadColorTimeSheet(vectors, ColorSheetForm::Vector);
    ASSERT_TRUE(vector);
    ASSERT_EQ(vector->size(), 1u);
    EXPECT_EQ((*vector)[0].time, 0.5f);
    EXPECT_EQ((*vector)[0].value.x, 1.0f);
    // Vector values are plain floats, so a negative component is kept as it is.
    EXPECT_EQ((*vector)[0].value.w, -4.0f);

    const std::vector<uint8_t> colours = {
        0x01, 0x00,              // one key
        0x00, 0x00, 0x00, 0x00,  //   0
        0x04, 0x03, 0x02, 0x80,  //   0x80020304: A 128, R 2, G 3, B 4
    };
    const auto colour = ReadColorTimeSheet(colours, ColorSheetForm::Colour);
    ASSERT_TRUE(colour);
    ASSERT_EQ(colour->size(), 1u);
    EXPECT_EQ((*colour)[0].value.x, 128.0f) << "A first";
    EXPECT_EQ((*colour)[0].value.y, 2.0f);
    EXPECT_EQ((*colour)[0].value.w, 4.0f);
}

TEST(LightSetFileTest, AFileWrittenByHandFromItsLayoutReads) {
    const std::string text =
        "2\r\n"
        "name,index,diffuse...\r\n"
        "LAMP,3,1,0.5,0.25,1,0.1,0.2,0.3,0,0,0,2,1,0.01,0,1,0.5,0.25,50,0,0,0,-2\r\n";
    // The count of 2 covers the heading line and the one light row, hence a single result.
    const std::vector<LightSetRow> rows = ReadLightSetFile(std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, u"LAMP");
    // The file's index 3 is stored as 2.
    EXPECT_EQ(rows[0].index, 2) << "counted from 0";
    EXPECT_FLOAT_EQ(rows[0].light.Diffuse.b, 0.25f);
    EXPECT_FLOAT_EQ(rows[0].light.Ambient.g, 0.2f);
    EXPECT_EQ(rows[0].light.Ambient.a, 0.0f);
    EXPECT_EQ(rows[0].light.Type, uint32_t{D3DLIGHT_SPOT});
    EXPECT_FLOAT_EQ(rows[0].light.Attenuation1, 0.01f);
    EXPECT_FLOAT_EQ(rows[0].light.Theta, 0.25f);
    EXPECT_FLOAT_EQ(rows[0].light.Range, 50.0f);
    // The direction (0, 0, -2) is divided by its length 2.
    EXPECT_FLOAT_EQ(rows[0].light.Direction.z, -1.0f) << "normalised";
}

TEST(LightSetFileTest, RowsOfTwentyFourFieldsBecomeLights) {
    LightSetRow row;
    row.name = u"SUN";
    row.index = 2;
    row.light.Diffuse = {1, 0.5f, 0.25f, 1};
    row.light.Ambient = {0.1f, 0.2f, 0.3f, 0};
    row.light.Type = D3DLIGHT_SPOT;
    row.light.Range = 100;
    row.light.Direction = {0, 0, -3};
    std::string text = testsupport::WriteLightSetFile({row, row});
    // rfind finds the last row's name, so the short row lands between the two good ones. Getting
    // both back shows that a row of too few fields is skipped and does not end the reading.
    text.insert(text.rfind("SUN"), "SHORT,1,2,3\r\n");  // a row of too few fields
    text[0] = '4';                                      // the count takes it in
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const std::vector<LightSetRow> rows = ReadLightSetFile(bytes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, u"SUN");
    EXPECT_EQ(rows[0].index, 2);
    EXPECT_EQ(rows[0].light.Type, uint32_t{D3DLIGHT_SPOT});
    EXPECT_FLOAT_EQ(rows[0].light.Diffuse.g, 0.5f);
    EXPECT_FLOAT_EQ(rows[0].light.Range, 100.0f);
    EXPECT_FLOAT_EQ(rows[0].light.Direction.z, -1.0f) << "normalised";
}

// The Light task on the recording device with its data files.
class LightTaskTest : public rendertest::RenderTest {
  protected:
    // Registers the data files and the three render chains that the task uses, so a test can call
    // Start() straight away. The root manager is started here too, since light sets are reached
    // through it.
    LightTaskTest() {
        QnResourceDefinitions lights;
        for (const char* name : {"LIT_DAY", "LIT_NIGHT", "LIT_SPACE"}) {
            QnLightDefinition light = QnDefaultLightDefinition();
            light.name = name;
            lights.lights.push_back(light);
        }
        // Day is white and night is black in colour 1, so a blended component equals one minus the
        // weight: half way gives 0.5.
        lights.lights[0].colours[1] = {1, 1, 1, 1};
        lights.lights[1].colours[1] = {0, 0, 0, 1};
        // The range 77 marks this record, so a test can tell that the space light was taken.
        lights.lights[2].light.Range = 77;
        Add("light.rdr", WriteResourceDefiner(lights));
        QnResourceDefinitions fogs;
        // Colour and density both differ between the two fogs, so a blend shows in each: half way
        // the density is 1.0 and the blue byte 0x7F.
        fogs.fogs = {{"FOG_DAY", 0x31, 0xFF000000, 10, 100, 0.5f},
                     {"FOG_NIGHT", 0x31, 0xFF0000FF, 10, 100, 1.5f}};
        Add("fog.rdr", WriteResourceDefiner(fogs));
        // "NONE" has no definition in light.rdr, so the loaded light sheet must end up with two
        // keys.
        AddBytes("LightTimeSheet.dat",
                 WriteNamedTimeSheet({{u"LIT_DAY", 0.25f}, {u"LIT_NIGHT", 0.75f}, {u"NONE", 0.9f}}));
        AddBytes("FogTimeSheet.dat", WriteNamedTimeSheet({{u"FOG_DAY", 0.25f}, {u"FOG_NIGHT", 0.75f}}));
        // Only the last component, blue, changes: half way between 0 and 254 is 127, so the packed
        // colour is 0xFF00007F.
        AddBytes("TextureFactorTimeSheet.dat",
                 WriteColorTimeSheet({{0.25f, {255, 0, 0, 0}}, {0.75f, {255, 0, 0, 254}}},
                                     ColorSheetForm::Colour));
        CXmRootManager::Start();
        GameState& state = *GetGameState();
        state.areaNumber = 1;
        // These chains have no callbacks of their own; they are there to receive the TCBs that the
        // light update queues.
        for (auto [slot, name] : {std::pair{GameState::SlotRend3DBs, u"Rend3DBs"},
                                  {GameState::SlotRend3DGbs, u"Rend3DGbs"},
                                  {GameState::SlotRend3DGs, u"Rend3DGs"}})
            state.tasks[slot] = tasks.CreateTask(name, 0, 0x2000000, 0, 0, nullptr, nullptr);
    }
    ~LightTaskTest() override {
        // The task goes before the root manager that holds the light sets.
        if (light) tasks.DeleteTask(light);
        CXmRootManager::Destroy();
    }
    void Add(const std::string& name, const std::string& text) {
        files.AddFile("resource/DATA/DAT_0007/" + name, std::string_view(text));
    }
    void AddBytes(const std::string& name, std::vector<uint8_t> bytes) {
        files.AddFile("resource/DATA/DAT_0007/" + name, std::move(bytes));
    }
    void Start() { light = tasks.CreateTask(u"Light", 0, 0x70000, 0, 0, InitLightTask, EndLightTask); }
    // The game clock at the fraction of its day (five real hours from its epoch), at the origin 0.
    void At(float dayFraction) {
        // A day is 18000 seconds, so 0.5 sets the clock 9000 seconds past the origin. The update
        // is called directly, so the state is current without a frame having run.
        GetGameState()->gameClock.Set(1104505200 + int64_t(dayFraction * 5 * 3600));
        UpdateLightTcb();
    }

    // Declared before the scoped clock that refers to it, so it is built first and destroyed last.
    QnManualClock clock;
    QnScopedClock installed{clock};

    tagQN_TASK* light = nullptr;
};

TEST_F(LightTaskTest, TheSunAndFogBlendOverTheDayAndReachTheChains) {
    Start();
    const LightTaskState& s = GetLightTaskState();
    ASSERT_NE(s.currentSunLight, nullptr);
    EXPECT_EQ(s.lightSheet.Count(), 2u) << "an undefined name is dropped";
    ASSERT_NE(s.spaceLight, nullptr);

    At(0.5f);
    // The update queues its TCB on the chain, where it waits for the next frame to run it.
    EXPECT_EQ(GetGameState()->tasks[GameState::SlotRend3DBs]->Tcbs().back()->name, u"SetParamForRendBSTcb");
    EXPECT_EQ(GetGameState()->tasks[GameState::SlotRend3DGs]->Tcbs().back()->name, u"SetParamForRendGSTcb");

    // Drops the calls recorded so far, so the texture factor found below comes from this frame.
    recorder->calls.clear();
    Frame();
    for (GameState::TaskSlot slot :
         {GameState::SlotRend3DBs, GameState::SlotRend3DGbs, GameState::SlotRend3DGs})
        EXPECT_TRUE(GetGameState()->tasks[slot]->Tcbs().empty()) << "each one-shot deleted itself";
    bool textureFactor = false;
    // Each texture factor set must carry the state's colour; the flag makes sure that at least one
    // was set, since the loop would pass on an empty record.
    for (const QnDeviceCall& call : recorder->calls) {
        if (call.kind == QnDeviceCallKind::SetRenderState && call.args[0] == D3DRS_TEXTUREFACTOR) {
            EXPECT_EQ(call.args[1], GetLightTaskState().textureFactorColor);
            textureFactor = true;
        }
    }
    EXPECT_TRUE(textureFactor);
}

// The fixture registers no light-set file, so slot 0 of the operating set must hold the dummy
// light, which points straight down the y axis. Area 45 counts as space, where the update takes
// the space light instead of blending day and night.
TEST_F(LightTaskTest, MissingLightSetsGetTheDummyLightAndSpaceTakesItsOwnLight) {
    Start();
    const CXmLightSet& set = CXmRootManager::GetInstance().LightManager()->OperateSet();
    ASSERT_NE(set.GetLightData(0u), nullptr);
    EXPECT_EQ(set.GetLightData(0u)->name, u"DummyLight");
    EXPECT_EQ(set.GetLightData(0u)->light.Direction.y, -1.0f);

    GameState& state = *GetGameState();
    state.areaNumber = 45;
    UpdateLightTcb();
    const LightTaskState& s = GetLightTaskState();
    EXPECT_EQ(s.currentSunLight->light.Range, 77.0f) << "the space light";
    EXPECT_EQ(s.windVector.x, 0.0f);
    EXPECT_EQ(s.textureFactorColor, 0u) << "an empty space sheet samples zero";
    EXPECT_EQ(g_CBSems.values[167].x, 0.0f) << "no day phase in space";
}

TEST_F(LightTaskTest, ApplyLightLoadsASlotAndItsConstantsOrClearsThem) {
    Start();
    tagQN_LIGHT* sun = GetLightTaskState().currentSunLight;
    EXPECT_EQ(ApplyLight(8, sun, 1), 0) << "beyond the eight slots";
    ASSERT_EQ(ApplyLight(1, sun, 1), 1);
    EXPECT_EQ(graphics->LightInSlot(1), sun);
    // Slot 1 is bit 1 of the enable mask, hence the value 2.
    EXPECT_EQ(graphics->GetDevice()->State().enabledLights & 2u, 2u);
    EXPECT_EQ(g_CBSems.values[9].y, sun->light.Direction.y) << "direction of slot 1";
    // The packed direction is an integer stored in a float's bits, so it is read back with
    // bit_cast; a numeric conversion would change it.
    EXPECT_EQ(std::bit_cast<uint32_t>(g_CBSems.values[224].x) >> 24, 0x7Fu) << "the packed direction";

    // A device of three light slots: clearing them all touches slots 0 to 2.
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    // The limit must be set before the back end is moved into the graphics object.
    backEnd->caps.maxActiveLights = 3;
    // Ownership passes to the graphics object on the next line, so a plain pointer is kept to read
    // the recorded calls.
    QnRecordingBackEnd* three = backEnd.get();
    CQnGraphics small(std::move(backEnd), 64, 64);
    // ApplyLight works on the global graphics object, so the small device has to be installed
    // there for the test.
    QN::g_pGlobal->pGraphics = &small;
    for (uint32_t slot = 0; slot < 3; ++slot) small.SetLight(slot, sun);
    three->calls.clear();
    // The slot 0xFFFFFFFF with no light stands for all slots of the device. The loop below
    // collects three LightEnable calls, not eight, because the device's own limit bounds the
    // clearing.
    ASSERT_EQ(ApplyLight(0xFFFFFFFF, nullptr, 0), 1);
    std::vector<uint32_t> disabled;
    for (const QnDeviceCall& call : three->calls) {
        if (call.kind == QnDeviceCallKind::LightEnable) disabled.push_back(call.args[0]);
    }
    EXPECT_EQ(disabled, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(small.LightInSlot(1), nullptr);
    EXPECT_EQ(g_CBSems.values[53].x, 0.0f);
    // Slot 3 is below the eight slots but not below this device's three, so the smaller limit
    // decides.
    EXPECT_EQ(ApplyLight(3, sun, 1), 0) << "three slots on this device";
    // The small device is a local that ends with this test, so the global pointer must go back to
    // the fixture's graphics.
    QN::g_pGlobal->pGraphics = graphics.get();
}

TEST_F(LightTaskTest, FogStatesFollowTheModeInOrder) {
    Start();
    tagQN_FOG* fog = GetLightTaskState().currentFog;
    struct Case {
        uint32_t flags;
        std::vector<uint32_t> states;
    };
    // The expected lists fix the order as well as the set. 0x31 selects table mode with start and
    // end, 0x13 vertex mode with density, and 0x05 table mode with start, end and density. Enable
    // and colour come first in each, range fog last.
    const Case cases[] = {
        {0x31,
         {D3DRS_FOGENABLE, D3DRS_FOGCOLOR, D3DRS_FOGTABLEMODE, D3DRS_FOGSTART, D3DRS_FOGEND,
          D3DRS_RANGEFOGENABLE}},
        {0x13,
         {D3DRS_FOGENABLE, D3DRS_FOGCOLOR, D3DRS_FOGVERTEXMODE, D3DRS_FOGDENSITY, D3DRS_RANGEFOGENABLE}},
        {0x05,
         {D3DRS_FOGENABLE, D3DRS_FOGCOLOR, D3DRS_FOGTABLEMODE, D3DRS_FOGSTART, D3DRS_FOGEND, D3DRS_FOGDENSITY,
          D3DRS_RANGEFOGENABLE}},
    };
    // A running task could refresh the current fog and overwrite the flags set by hand below.
    tasks.SuspendTask(light);
    for (const Case& c : cases) {
        fog->flags = c.flags;
        tagQN_TASK* chain = GetGameState()->tasks[GameState::SlotRend3DGs];
        // The TCB deletes itself after one run, so each case needs a new one.
        chain->CreateTcb(u"SetParamForRendGSTcb", SetParamForRendGSTcb, 4, 0, 0, nullptr, nullptr);
        recorder->calls.clear();
        Frame();
        std::vector<uint32_t> states;
        for (const QnDeviceCall& call : recorder->calls) {
            // The texture factor is set on the chain too; it is left out so that the list holds
            // the fog states.
            if (call.kind == QnDeviceCallKind::SetRenderState && call.args[0] != D3DRS_TEXTUREFACTOR)
                states.push_back(call.args[0]);
        }
        EXPECT_EQ(states, c.states) << c.flags;
        EXPECT_EQ(graphics->CurrentFog(), fog);
    }
}

TEST_F(LightTaskTest, BetweenKeysOnlyTheColoursBlend) {
    Start();
    LightTaskState& s = GetLightTaskState();
    // A value that no light definition here uses: if the blend copied a whole record, it would be
    // lost.
    s.currentSunLight->light.Range = 5;
    // Noon lies half way between the keys at 0.25 and 0.75, so the weight is 0.5.
    At(0.5f);
    EXPECT_NEAR(s.currentSunLight->colours[1].x, 0.5f, 1e-5f) << "half way from day to night";
    EXPECT_EQ(s.currentSunLight->light.Range, 5.0f) << "the rest kept";
    EXPECT_NEAR(s.currentFog->density, 1.0f, 1e-5f);
    EXPECT_EQ(s.currentFog->colour, 0x0000007Fu | (0xFFu << 24)) << "colours blend as A, R, G, B";
    EXPECT_EQ(s.textureFactorColor, 0xFF00007Fu);
    // The weight is 0 at a key, and there the day record is copied whole, name included.
    At(0.25f);
    EXPECT_EQ(s.currentSunLight->name, u"LIT_DAY") << "at a key its whole record";
}

}  // namespace
