/*
 * Reads town model set files into a TownPart and loads single TownElements, then checks what the
 * code makes of them. Each test puts its files into the fixture's file store, runs the part or
 * element over them and compares paths, keys, transforms, bounds and pick frames. The early tests
 * stop at the element lists, while the later ones set up an element by hand and load its model.
 * Messages traced on the way end up in one list shared by the whole file, which the fixture
 * empties before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/world/towns/TownPart.h"
#include "client/world/towns/tests/TownFixture.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::B;
using testsupport::TownElementFixture;
using towntest::TownTest;

std::vector<std::u16string> g_traced;
// Has no object to write to, so the text goes into the file-wide list. It is copied into a string,
// so an entry stays readable after the caller's text is gone.
void RecordTrace(const char16_t* text) { g_traced.emplace_back(text); }

class TownModelSetTest : public TownTest {
  protected:
    TownModelSetTest() {
        // Emptied before the hook is set, so a test compares only its own traces.
        g_traced.clear();
        SetTownTraceHook(RecordTrace);
    }
    // Unhooks the recorder, so traces made outside these tests do not pile up in the list.
    ~TownModelSetTest() override { SetTownTraceHook(nullptr); }
    TownPart part;
};

TEST_F(TownModelSetTest, HandWrittenElementIsPlacedTurnedAndNamedBesideItsFile) {
    // One element: at (1, 2, 3), turned 90 degrees about z, "a.det", cached, 6 revolutions a minute.
    const testsupport::Bytes bytes = testsupport::Concat({
        B({0x01, 0x00}),
        B({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40}),
        B({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB4, 0x42}),
        B({0x05, 0x00, 'a', 0, '.', 0, 'd', 0, 'e', 0, 't', 0}),
        B({0x01}),
        B({0x00, 0x00, 0xC0, 0x40}),
    });
    files.AddFile("resource/town/set.dat", bytes);
    // The name in the file carries no folder. The part puts the folder of the set file in front of
    // it, which turns "a.det" into "./resource/town/a.det".
    ASSERT_EQ(part.LoadModelSet(u"./resource/town/set.dat"), 1);
    ASSERT_EQ(part.CachedElements().size(), 1u);
    const TownElement& element = *part.CachedElements()[0];
    EXPECT_EQ(element.Path(), u"./resource/town/a.det");
    EXPECT_EQ(element.Key(), u"1");
    EXPECT_EQ(element.LocalTransform().translation, (tagQN_3DVECTOR{1, 2, 3}));
    // A quarter turn about z has the quaternion parts z = sin 45° and w = cos 45°, both the square
    // root of 0.5.
    EXPECT_NEAR(element.LocalTransform().rotation.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(element.LocalTransform().rotation.w, std::sqrt(0.5f), 1e-6f);
    // Revolutions a minute become radians a second: 6 * 2 * pi / 60 = 0.6283.
    EXPECT_FLOAT_EQ(element.SpinSpeed(), 0.6283186f);
}

TEST_F(TownModelSetTest, CachedKeysRunInHexadecimalAndPermanentOnesHaveNone) {
    std::vector<TownElementFixture> elements;
    // Eleven cached elements take the count past 9, where decimal and hexadecimal keys part: the
    // tenth is "a" and the eleventh "b".
    for (int i = 0; i < 11; ++i) elements.push_back({.cached = 1});
    // The permanent element sits between the third and fourth cached ones. The keys still run on
    // without a gap, so it uses up no number.
    elements.insert(elements.begin() + 3, TownElementFixture{.cached = 2});
    files.AddFile("set.dat", testsupport::TownModelSetFile(elements));
    ASSERT_EQ(part.LoadModelSet(u"set.dat"), 1);
    std::vector<std::u16string> keys;
    for (const auto& element : part.CachedElements()) keys.push_back(element->Key());
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"a",
                                                 u"b"}));
    ASSERT_EQ(part.PermanentElements().size(), 1u) << "any value but 1 is permanent";
    EXPECT_EQ(part.PermanentElements()[0]->Key(), u"");
    EXPECT_EQ(part.PermanentElements()[0]->Path(), u"./house.DET") << "no folder: the current one";
}

TEST_F(TownModelSetTest, BadFilesKeepTheWholeElementsBeforeTheFault) {
    struct Case {
        const char* what;
        testsupport::Bytes bytes;
        std::size_t elements;
    };
    const testsupport::Bytes one = testsupport::TownModelSetFile({{}});
    testsupport::Bytes claimsMany = one;
    // Both bytes of the count become 0xFF, which claims 65535 elements over the bytes of one. The
    // reader has to stop where the bytes end and keep the one it has read.
    claimsMany[0] = 0xFF;
    claimsMany[1] = 0xFF;
    // The overlong name is in the second element, so the first is whole and is kept.
    testsupport::Bytes longName = testsupport::TownModelSetFile({{}, {.name = std::u16string(260, u'x')}});
    // Here the bad name comes first and the good element second. A total of 1 shows that only the
    // bad one is passed over and reading goes on, unlike a fault that ends the reading.
    testsupport::Bytes upward = testsupport::TownModelSetFile({{.name = u"../../secret.DET"}, {}});
    const Case cases[] = {
        {"count 0", B({0, 0}), 0},
        {"empty file", {}, 0},
        {"count beyond the bytes", claimsMany, 1},
        {"cut in the middle", testsupport::Bytes(one.begin(), one.end() - 3), 0},
        {"a name longer than 259 units", longName, 1},
        {"a name leading out of the resources is skipped", upward, 1},
    };
    for (const Case& c : cases) {
        // A new part for each case keeps the elements of one case out of the next count.
        TownPart fresh;
        fresh.ReadModelSet(c.bytes, u"./town/");
        EXPECT_EQ(fresh.CachedElements().size() + fresh.PermanentElements().size(), c.elements) << c.what;
    }
}

TEST_F(TownModelSetTest, AMissingFileIsTracedAndLeavesThePartEmpty) {
    EXPECT_EQ(part.LoadModelSet(u"./resource/none.dat"), 0);
    // The trace repeats the path just as the caller gave it.
    EXPECT_EQ(g_traced, (std::vector<std::u16string>{u"File Not Found : ./resource/none.dat"}));
    EXPECT_TRUE(part.CachedElements().empty());
}

TEST_F(TownModelSetTest, ModelsLoadByTheirExtensionInEitherCase) {
    struct Case {
        std::u16string name;
        bool loads;
    };
    const Case cases[] = {{u"a.DET", true}, {u"b.det", true},  {u"c.x", true},
                          {u"d.Rhp", true}, {u"e.txt", false}, {u"f", false}};
    for (const Case& c : cases) {
        const std::string name(c.name.begin(), c.name.end());
        // Each name gets the same valid model, so the extension alone decides whether it loads.
        files.AddFile("town/" + name, towntest::ModelWithFrames());
        TownElement element;
        element.Set({}, {}, u"./town/" + c.name, 0.0f);
        EXPECT_EQ(element.LoadModel(), c.loads ? 1 : 0) << name;
        EXPECT_EQ(element.DrawElement() != nullptr, c.loads) << name;
    }
    // The two names without a model extension are traced as not found even though files were added
    // for them. The four that load trace nothing.
    EXPECT_EQ(g_traced,
              (std::vector<std::u16string>{u"File Not Found : ./town/e.txt", u"File Not Found : ./town/f"}));
}

TEST_F(TownModelSetTest, WithoutACollisionMapTheModelStillHasItsBoundsButNoCollisionEntry) {
    files.AddFile("town/a.DET", towntest::ModelWithFrames());
    files.AddFile("town/b.DET", towntest::ModelWithFrames());
    // The map is found by the model's own path with the extension changed: b.DET goes with b.RCM,
    // and a.DET has no such neighbour.
    files.AddFile("town/b.RCM", towntest::FloorMap());
    TownElement bare, mapped;
    bare.Set({}, {}, u"./town/a.DET", 0.0f);
    mapped.Set({}, {}, u"./town/b.DET", 0.0f);
    ASSERT_EQ(bare.LoadModel(), 1);
    ASSERT_EQ(mapped.LoadModel(), 1);
    EXPECT_EQ(bare.CollisionMap(), nullptr);
    EXPECT_GT(bare.BoundRadius(), 0.0f);
    CollisionEntry* entry = nullptr;
    EXPECT_EQ(bare.GetCollisionEntry({}, entry), 0);
    EXPECT_NE(mapped.CollisionMap(), nullptr);
    EXPECT_EQ(mapped.GetCollisionEntry({3, 0, 0}, entry), 1);
    // The entry carries the squared distance from the queried point to the centre of the element's
    // bounds.
    EXPECT_FLOAT_EQ(entry->distanceSq, TownDistanceSq(mapped.BoundCentre(), {3, 0, 0}));
    // A second load returns 0 without touching the loaded model, so 0 does not always mean a
    // failure.
    EXPECT_EQ(mapped.LoadModel(), 0) << "loaded already";
    mapped.Unload();
    // Unloading takes the collision entry and the bounds along with the model.
    EXPECT_EQ(mapped.GetCollisionEntry({}, entry), 0);
    EXPECT_EQ(mapped.BoundRadius(), 0.0f);
}

TEST_F(TownModelSetTest, APickFrameUnderAPickFrameGivesOneRecordTheUpperOne) {
    QnModelFrame upper, lower, plain, beside;
    upper.name = "upper";
    upper.attributeFlags = kQnFramePick;
    upper.parent = 0;
    upper.local = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
    lower.name = "lower";
    lower.attributeFlags = kQnFramePick;
    // Parents are given by index with the root as 0, so upper is 1, lower is 2 and plain is 3.
    lower.parent = 1;
    plain.name = "plain";
    plain.parent = 0;
    beside.name = "beside";
    beside.attributeFlags = kQnFramePick;
    beside.parent = 3;
    files.AddFile("town/a.DET", towntest::ModelWithFrames({upper, lower, plain, beside}));
    TownElement element;
    element.Set({}, {}, u"./town/a.DET", 0.0f);
    ASSERT_EQ(element.LoadModel(), 1);
    // Runs after the load, as the frames to collect come with the model. It does not look below a
    // pick frame, so lower gets no record of its own.
    element.CollectPickFrames();
    ASSERT_EQ(element.PickCount(), 2u);
    EXPECT_EQ(element.GetPickFrame(0)->name, "upper");
    EXPECT_EQ(element.GetPickFrame(1)->name, "beside") << "found below a frame that is not a pick frame";
    EXPECT_EQ(element.GetPickFrame(2), nullptr);
    element.ApplyPartTransform({{}, {1, 1, 1}, {100, 0, 0}});
    // With the draw bit cleared, the next GetPickFrame call works out the world matrix itself. The
    // part's 100 and the frame's own 5 give x = 105, and y stays at 6.
    element.GetPickFrame(0)->flags &= ~kQnFrameDrawable;
    const tagQN_4DMATRIX& world = element.GetPickFrame(0)->world;
    EXPECT_FLOAT_EQ(world.m[0][3], 105.0f) << "rebuilt from the pick's world transform";
    EXPECT_FLOAT_EQ(world.m[1][3], 6.0f);
}

}  // namespace
