/*
 * Tests LoadWeaponPartFile, which turns a .WEF file into a WeaponPart, and JoinWeaponPath, which
 * keeps file names inside the weapon folder. Most tests describe a part in a fixture, have it
 * written in the layout of its version, load it and compare the getters; one uses bytes laid out
 * by hand, so that the reader is checked without the fixture writer. Several tests load into the
 * same part more than once, so each load has to replace what the one before left.
 */
#include "client/model/objdata/WeaponPart.h"

#include <gtest/gtest.h>

#include <string>

#include "client/model/objdata/tests/ObjectDataFixture.h"

namespace {

using testsupport::WeaponPartFixture;

class WeaponPartTest : public objdatatest::ObjectDataTest {
  protected:
    // The fixture is written as part.WEF in each case; path only changes which file the loader is
    // asked for.
    bool Load(const WeaponPartFixture& fixture,
              const char16_t* path = u"./resource/OBJECT/OBJ_0007/part.WEF") {
        AddPart("part.WEF", fixture);
        return LoadWeaponPartFile(part, path);
    }
    WeaponPart part;
};

TEST_F(WeaponPartTest, EveryVersionReadsItsFieldsAndSkipsOnlyItsOwnLegacyBlocks) {
    // Version 100 reports no link even though the fixture's flag is 1. In 101 and 102 the byte is
    // tested for being non-zero, so 5 counts as linked. Kind 0 carries a trail, kind 1 none, and
    // kind 7 stands for one the reader does not know, which must load all the same.
    struct Case {
        uint32_t version;
        uint32_t muzzleKind;
        uint8_t frameLink;
        bool linked;
    } const cases[] = {
        {100, 1, 1, false},  // no frame-link flag in the first version
        {101, 1, 5, true},   // legacy block and list skipped
        {102, 1, 1, true},   // neither present
        {100, 7, 0, false},  // an unknown kind carries only the common values
        {101, 0, 0, false}, {102, 0, 0, false},
    };
    for (const Case& c : cases) {
        const WeaponPartFixture fixture{.version = c.version,
                                        .name = u"rifle",
                                        .weaponNumber = 280001,
                                        .kind = 31,
                                        .flags = 0x1000,
                                        .modelFile = u"rifle.set",
                                        .secondFile = u"rifle.DET",
                                        .frameLink = c.frameLink,
                                        .muzzleFrames = {u"muzzle0", u"muzzle1"},
                                        .muzzleCount = 2,
                                        .muzzle = true,
                                        .muzzleKind = c.muzzleKind,
                                        .trailFirst = 4,
                                        .trailValues = {5, 6},
                                        .commonValues = {1, 2, 3, 0xFFFFFFFF, 9},
                                        .effectValues = {3, 0, 0x40000000, 0, 0, 0x3F800000},
                                        .attachPoints = {{0x10000, u"grip"}, {0x90000, u"stock"}}};
        ASSERT_TRUE(Load(fixture)) << c.version << " kind " << c.muzzleKind;
        EXPECT_EQ(part.Name(), u"rifle");
        EXPECT_EQ(part.WeaponNumber(), 280001);
        EXPECT_EQ(part.Kind(), 31u);
        EXPECT_EQ(part.Flags(), 0x1000u);
        EXPECT_EQ(part.ModelFile(), u"rifle.set");
        EXPECT_EQ(part.SecondFile(), u"rifle.DET");
        EXPECT_EQ(part.IsFrameLinked(), c.linked) << c.version;
        EXPECT_EQ(part.MuzzleFrameCount(), 2u);
        EXPECT_EQ(*part.GetMuzzleFrameName(1), u"muzzle1");
        EXPECT_EQ(part.GetMuzzleFrameName(2), nullptr);
        EXPECT_EQ(part.GetMuzzleCount(), 2u);
        EXPECT_EQ(part.IsMuzzleKind0(), c.muzzleKind == 0);
        EXPECT_EQ(part.IsMuzzleKind1(), c.muzzleKind == 1);
        ASSERT_TRUE(part.HasMuzzleFrames());
        const MuzzleDescriptor& muzzle = *part.GetMuzzleFrames();
        EXPECT_EQ(muzzle.commonValues[3], 0xFFFFFFFFu);
        EXPECT_EQ(part.GetEffectValues()[5], 0x3F800000u) << "the last effect value after any legacy block";
        EXPECT_EQ(muzzle.trail != nullptr, c.muzzleKind == 0);
        if (muzzle.trail) {
            EXPECT_EQ(muzzle.trail->first, 4u);
            EXPECT_EQ(muzzle.trail->values, (std::vector<uint32_t>{5, 6}));
        }
        // The attach points come last in the file, so reading them right also shows that the
        // blocks before them were consumed to the exact byte.
        ASSERT_EQ(part.AttachPointCount(), 2u);
        EXPECT_EQ(part.GetAttachPointDef(1)->frameName, u"stock");
        EXPECT_EQ(part.GetAttachPointDef(1)->attachMask, 0x90000u);
        EXPECT_EQ(part.GetAttachPointDef(2), nullptr);
    }
}

TEST_F(WeaponPartTest, AFileWrittenByHandFromItsLayoutReads) {
    // "VER01.02" in UTF-16LE, a u32-counted UTF-16LE name, u32 weapon number, kind and flags, the model and
    // second file names, the frame-link byte, the counted muzzle frame names, the muzzle count, the present
    // word (0: no muzzle block) and the counted attach points (u32 mask and frame name).
    files.AddFile("resource/OBJECT/OBJ_0007/hand.WEF",
                  std::vector<uint8_t>{
                      'V',  0,    'E',  0,    'R',  0,    '0',  0,    '1',  0,   '.',
                      0,    '0',  0,    '2',  0,    0x01, 0x00, 0x00, 0x00, 'g', 0x00,  // name "g"
                      0x39, 0x30, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00,  // number 12345, kind 11
                      0x00, 0x10, 0x00, 0x00,                          // flags 0x1000
                      0x01, 0x00, 0x00, 0x00, 'm',  0x00,              // model "m"
                      0x00, 0x00, 0x00, 0x00,                          // no second file
                      0x01,                                            // frame-linked
                      0x01, 0x00, 0x00, 0x00,                          // one muzzle frame
                      0x02, 0x00, 0x00, 0x00, 'm',  0x00, '0',  0x00,  //   "m0"
                      0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // muzzle count 3, no muzzle block
                      0x01, 0x00, 0x00, 0x00,                          // one attach point
                      0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,  //   mask 0x10000
                      'h',  0x00,                                      //   "h"
                  });
    ASSERT_TRUE(LoadWeaponPartFile(part, u"./resource/OBJECT/OBJ_0007/hand.WEF"));
    EXPECT_EQ(part.Name(), u"g");
    EXPECT_EQ(part.WeaponNumber(), 12345);
    EXPECT_EQ(part.Kind(), 11u);
    EXPECT_EQ(part.Flags(), 0x1000u);
    EXPECT_EQ(part.ModelFile(), u"m");
    EXPECT_TRUE(part.SecondFile().empty());
    EXPECT_TRUE(part.IsFrameLinked());
    ASSERT_EQ(part.MuzzleFrameCount(), 1u);
    EXPECT_EQ(*part.GetMuzzleFrameName(0), u"m0");
    // The muzzle count is a number of its own and not the length of the name list: here it is 3
    // beside one name.
    EXPECT_EQ(part.GetMuzzleCount(), 3u);
    // With the present word 0, nothing stands between it and the attach points, so the point below
    // is found only if no muzzle block is read.
    EXPECT_FALSE(part.HasMuzzleFrames());
    ASSERT_EQ(part.AttachPointCount(), 1u);
    EXPECT_EQ(part.GetAttachPointDef(0)->attachMask, 0x10000u);
    EXPECT_EQ(part.GetAttachPointDef(0)->frameName, u"h");
}

TEST_F(WeaponPartTest, AProjectileCarriesItsFilesOnlyWhenItsTextsArePresent) {
    ASSERT_TRUE(Load({.muzzle = true,
                      .muzzleKind = 2,
                      .projectileValues = {8, 9},
                      .projectileTexts = {u"missile.set", u"missile.sc", u"body"}}));
    ASSERT_TRUE(part.IsMuzzleKind2());
    const MuzzleDescriptor::ProjectileData& projectile = *part.GetMuzzleFrames()->projectile;
    EXPECT_EQ(projectile.values[1], 9u);
    ASSERT_NE(projectile.files, nullptr);
    EXPECT_EQ(projectile.files->combinerFile, u"missile.sc");
    EXPECT_EQ(projectile.files->frameName, u"body");
    // The second load goes into the same part. It drops the files of the first but still makes a
    // projectile, so a caller must test files for null on its own.
    ASSERT_TRUE(Load({.muzzle = true, .muzzleKind = 2}));
    EXPECT_EQ(part.GetMuzzleFrames()->projectile->files, nullptr);
}

TEST_F(WeaponPartTest, APresentWordOfZeroGivesNoMuzzle) {
    ASSERT_TRUE(Load({.muzzle = false}));
    EXPECT_FALSE(part.HasMuzzleFrames());
    // The kind tests answer false without a muzzle block, kind 0 included, so a part without a
    // muzzle is not taken for one of kind 0.
    EXPECT_FALSE(part.IsMuzzleKind0() || part.IsMuzzleKind1() || part.IsMuzzleKind2());
    EXPECT_EQ(part.GetEffectValues(), nullptr);
}

TEST_F(WeaponPartTest, BadFilesFailAndClearingGivesAnEmptyPart) {
    const WeaponPartFixture good{.kind = 5, .muzzleFrames = {u"m"}, .attachPoints = {{1, u"a"}}};
    std::vector<uint8_t> shortFile = testsupport::WriteWeaponPart(good);
    // The file ends with the attach point's name: a four-byte count and two bytes for the a.
    // Cutting three bytes removes the name and reaches into its count.
    shortFile.resize(shortFile.size() - 3);
    std::vector<uint8_t> badTag = testsupport::WriteWeaponPart(good);
    // The tag is eight UTF-16LE units, 16 bytes, so byte 14 is the low byte of its last digit.
    badTag[14] = u'3';  // "VER01.03"
    WeaponPartFixture longName = good;
    // One unit over the limit of 127; the 260 below is one over the limit of 259, which holds for
    // projectile texts.
    longName.name = std::u16string(128, u'n');
    WeaponPartFixture longProjectile{.muzzle = true, .muzzleKind = 2};
    longProjectile.projectileTexts = {std::u16string(260, u'p'), u"b", u"c"};
    std::vector<uint8_t> hugeCount = testsupport::WriteWeaponPart({});
    hugeCount[16 + 4 + 8 + 4 + 4 + 4 + 4 + 4 + 1] =
        0xFF;  // the muzzle frame count's low byte, past the texts
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } const cases[] = {{"a file cut short", shortFile},
                       {"another tag", badTag},
                       {"a name over 127 units", testsupport::WriteWeaponPart(longName)},
                       {"a projectile text over 259 units", testsupport::WriteWeaponPart(longProjectile)},
                       {"a count beyond the bytes", hugeCount}};
    for (const Case& c : cases) {
        files.AddFile("resource/OBJECT/OBJ_0007/bad.WEF", c.bytes);
        EXPECT_FALSE(LoadWeaponPartFile(part, u"./resource/OBJECT/OBJ_0007/bad.WEF")) << c.what;
    }
    EXPECT_FALSE(Load(good, u"./resource/OBJECT/OBJ_0007/part.DET")) << "not a WEF path";
    EXPECT_FALSE(LoadWeaponPartFile(part, u"./resource/OBJECT/OBJ_0007/none.WEF"));
    ASSERT_TRUE(Load(good));
    part.Clear();
    // The -1 tells an empty part from one whose weapon number is 0.
    EXPECT_EQ(part.WeaponNumber(), -1);
    EXPECT_EQ(part.Kind(), 0u);
    EXPECT_EQ(part.MuzzleFrameCount() + part.AttachPointCount(), 0u);
}

TEST(WeaponPathTest, NamesStayInTheWeaponFolder) {
    std::u16string path;
    ASSERT_TRUE(JoinWeaponPath(u"arms/rifle.WEF", path));
    EXPECT_EQ(path, u"./resource/OBJECT/OBJ_0007/arms/rifle.WEF");
    // Names that climb out of the folder, start at a root or drive, or are empty are refused. The
    // message narrows each name unit by unit so that it can be printed.
    for (const char16_t* name : {u"../IDLink.bin", u"/etc/passwd", u"C:x.WEF", u""})
        EXPECT_FALSE(JoinWeaponPath(name, path))
            << std::string(name, name + std::char_traits<char16_t>::length(name));
    // The folder prefix is 27 units long, so 27 + 240 = 267 exceeds 259 although the name alone
    // would not.
    EXPECT_FALSE(JoinWeaponPath(std::u16string(240, u'a'), path)) << "a path over 259 units";
}

}  // namespace
