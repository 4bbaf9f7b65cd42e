/*
 * Checks the resource definer's script language for lights, fogs and particle sets. Good scripts
 * are parsed, compared with the expected definitions, then written and parsed again to show that
 * the writer loses nothing the comparison sees. Bad scripts must give no definitions at all, even
 * where a part of the block would read well.
 */
#include "qn/formats/ResourceDefiner.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceDefinerTest, LightsAndFogsReadWithDefaults) {
    const char* script =
        "# the space scene\n"
        "LIGHT \"LIT_SPACE\" {\n"
        "  TYPE = point; DIFFUSE = 1 0.5 0.25 1;\n"
        "  POSITION = 0 100 -5; RANGE = 1000; ATTENUATION = 1 0.01 0;\n"
        "  COLOR3 = 0.1 0.2 0.3 0.4;\n"
        "}\n"
        "FOG \"FOG_SPACE\" { ENABLE = TRUE; RANGE = TRUE; MODE = LINEAR; COLOR = 0xFF102040; START = 100; "
        "END = 5000; }\n"
        "LIGHT \"BARE\" { }\n";
    const auto definitions = ParseResourceDefiner(script);
    ASSERT_TRUE(definitions);
    ASSERT_EQ(definitions->lights.size(), 2u);
    const QnLightDefinition& space = definitions->lights[0];
    EXPECT_EQ(space.name, "LIT_SPACE");
    // The script says "point" in lower case, so the type's word is matched without regard to case.
    EXPECT_EQ(space.light.Type, uint32_t{D3DLIGHT_POINT});
    EXPECT_EQ(space.light.Diffuse, (D3DCOLORVALUE{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(space.light.Position.z, -5.0f);
    EXPECT_EQ(space.light.Attenuation1, 0.01f);
    // The number in COLOR3 is the array index itself, with no shift by one.
    EXPECT_EQ(space.colours[3], (D3DCOLORVALUE{0.1f, 0.2f, 0.3f, 0.4f}));
    // A block without statements has to equal the default light, so a setting left out keeps its
    // default instead of becoming zero.
    EXPECT_EQ(definitions->lights[1].light, QnDefaultLightDefinition().light);

    ASSERT_EQ(definitions->fogs.size(), 1u);
    const QnFogDefinition& fog = definitions->fogs[0];
    // The mode's number is stored from bit 4 upwards beside the on and range bits: D3DFOG_LINEAR
    // is 3, which adds 0x30.
    EXPECT_EQ(fog.flags, kQnFogOn | kQnFogRange | (D3DFOG_LINEAR << 4));
    EXPECT_EQ(fog.colour, 0xFF102040u);
    EXPECT_EQ(fog.end, 5000.0f);
    // The script has no DENSITY, so this is the default showing through.
    EXPECT_EQ(fog.density, 1.0f);

    const auto again = ParseResourceDefiner(WriteResourceDefiner(*definitions));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->lights, definitions->lights);
    EXPECT_EQ(again->fogs, definitions->fogs);
}

TEST(ResourceDefinerTest, ParticleSetsNestGroupsOfEmitters) {
    const char* script =
        "PARTICLESET \"Nukeexp\" {\n"
        "  FLAGS = 16; COUNT = 2000; STATE = \"3DFX_nkexp.rss\";\n"
        "  GROUP {\n"
        "    EMITTER { COUNT = 30; TEXTURE = \"smoke.dds\"; EXTENT = 5 5 0; DIRECTION = 1 1 2; SPEED = 5;\n"
        "              SPREAD = 2.5; SHEET = 256 256; CELL = 64 64; FRAMES = 15; GRID = 4 4; A = 0.5; B = "
        "256;\n"
        "              START = 1 1 1 1; END = 0 0 0 1; FLAGS = 0x10000000; LIFE = 2; }\n"
        "    EMITTER { COUNT = 50; ACCELERATION = 0 0 -0.07; }\n"
        "  }\n"
        "  GROUP { }\n"
        "}\n";
    const auto definitions = ParseResourceDefiner(script);
    ASSERT_TRUE(definitions);
    ASSERT_EQ(definitions->particleSets.size(), 1u);
    const QnParticleSetDefinition& set = definitions->particleSets[0];
    EXPECT_EQ(set.name, "Nukeexp");
    EXPECT_EQ(set.count, 2000u);
    EXPECT_EQ(set.stateBlock, "3DFX_nkexp.rss");
    // The second group has no emitters and still counts, so empty groups are kept in their place.
    ASSERT_EQ(set.groups.size(), 2u);
    ASSERT_EQ(set.groups[0].size(), 2u);
    const QnEmitterDefinition& smoke = set.groups[0][0];
    EXPECT_EQ(smoke.texture, "smoke.dds");
    EXPECT_EQ(smoke.cell, (std::array<uint32_t, 2>{64, 64}));
    EXPECT_EQ(smoke.settingB, 256u);
    EXPECT_EQ(smoke.flags, 0x10000000u);
    // Belongs to the second emitter of the first group, which shows that emitters stay apart and
    // in script order.
    EXPECT_EQ(set.groups[0][1].acceleration[2], -0.07f);
    const auto again = ParseResourceDefiner(WriteResourceDefiner(*definitions));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->particleSets, definitions->particleSets);
    // In turn: an emitter outside a group, a setting directly in a group, a word where a number
    // belongs, a count of zero, a missing closing brace, and a group inside a light.
    for (const char* bad : {"PARTICLESET \"P\" { EMITTER { } }", "PARTICLESET \"P\" { GROUP { COUNT = 1; } }",
                            "PARTICLESET \"P\" { GROUP { EMITTER { SPEED = fast; } } }",
                            "PARTICLESET \"P\" { GROUP { EMITTER { COUNT = 0; } } }",
                            "PARTICLESET \"P\" { GROUP { EMITTER { } }", "LIGHT \"L\" { GROUP { } }"}) {
        EXPECT_FALSE(ParseResourceDefiner(bad)) << bad;
    }
}

// Covers unknown words, wrong numbers of values, missing semicolons, braces and quotes, unquoted
// or empty names, and COLOR8, which is one past the eight extra colours.
TEST(ResourceDefinerTest, BadScriptsAreRefusedWhole) {
    const char* bad[] = {
        "LIGHT \"A\" { TYPE = LASER; }",
        "LIGHT \"A\" { DIFFUSE = 1 1 1; }",
        "LIGHT \"A\" { DIFFUSE = 1 1 1 1 }",
        "LIGHT \"A\" { COLOR8 = 1 1 1 1; }",
        "LIGHT \"A\" { DIFFUSE = 1 1 1 1;",
        "LIGHT A { }",
        "LIGHT \"\" { }",
        "LIGHT \"A { }",
        "SOUND \"A\" { }",
        "FOG \"F\" { MODE = FOGGY; }",
        "FOG \"F\" { COLOR = red; }",
        "FOG \"F\" { DENSITY = 1 2; }",
        "FOG \"F\" { ENABLE = MAYBE; }",
        "FOG \"F\" { = 1; }",
    };
    for (const char* script : bad) EXPECT_FALSE(ParseResourceDefiner(script)) << script;
    // Text holding just a comment is a valid script with nothing in it, so the result is present
    // and not a refusal.
    EXPECT_TRUE(ParseResourceDefiner("  # nothing at all\n"));
}

}  // namespace
