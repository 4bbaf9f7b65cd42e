/*
 * Checks the text form of state blocks: statements such as "LIGHTING = TRUE;" become a list of
 * settings, each with a kind, a stage or sampler number, a state and a 32-bit value. The list
 * keeps the order of the statements. Writing a list and parsing the text again has to give the
 * same list, and one faulty statement refuses the whole text.
 */
#include "qn/formats/StateBlockText.h"

#include <gtest/gtest.h>

#include <bit>

#include "qn/formats/DeviceValues.h"

namespace {

using K = QnStateKind;

TEST(StateBlockTextTest, StatementsBecomeSettingsInOrder) {
    // The spellings vary on purpose: state names and truth values in either case, and the D3DRS_
    // and D3DBLEND_ prefixes present or left out, must lead to the same numbers.
    const char* text =
        "# additive particles\n"
        "LIGHTING = FALSE;  ZWriteEnable = false;\n"
        "ALPHABLENDENABLE = TRUE;\n"
        "SRCBLEND = D3DBLEND_SRCALPHA; DESTBLEND = ONE;\n"
        "FOGCOLOR = 0xFF8080FF;\n"
        "POINTSIZE = 4.0; POINTSCALE_A = 0.5f; FOGEND = 100;\n"
        "CULLMODE = NONE; ZFUNC = LESSEQUAL; ALPHAREF = 128;\n"
        "STAGE1.COLOROP = MODULATE;\n"
        "STAGE0.COLORARG1 = TEXTURE | COMPLEMENT;\n"
        "SAMPLER0.MAGFILTER = LINEAR; SAMPLER2.MIPFILTER = NONE;\n"
        "D3DRS_FOGTABLEMODE = EXP2;\n";
    const auto settings = ParseStateBlockText(text);
    ASSERT_TRUE(settings);
    // States that hold a float keep its bits in the 32-bit value: 4.0 becomes 0x40800000, and
    // FOGEND = 100 becomes the bits of 100.0f though it is written without a point. ALPHAREF = 128
    // stays a plain integer.
    const std::vector<QnStateSetting> expected = {
        {K::Render, 0, D3DRS_LIGHTING, 0},
        {K::Render, 0, D3DRS_ZWRITEENABLE, 0},
        {K::Render, 0, D3DRS_ALPHABLENDENABLE, 1},
        {K::Render, 0, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {K::Render, 0, D3DRS_DESTBLEND, D3DBLEND_ONE},
        {K::Render, 0, D3DRS_FOGCOLOR, 0xFF8080FF},
        {K::Render, 0, D3DRS_POINTSIZE, std::bit_cast<uint32_t>(4.0f)},
        {K::Render, 0, D3DRS_POINTSCALE_A, std::bit_cast<uint32_t>(0.5f)},
        {K::Render, 0, D3DRS_FOGEND, std::bit_cast<uint32_t>(100.0f)},
        {K::Render, 0, D3DRS_CULLMODE, D3DCULL_NONE},
        {K::Render, 0, D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {K::Render, 0, D3DRS_ALPHAREF, 128},
        {K::Stage, 1, D3DTSS_COLOROP, D3DTOP_MODULATE},
        {K::Stage, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT},
        {K::Sampler, 0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
        {K::Sampler, 2, D3DSAMP_MIPFILTER, D3DTEXF_NONE},
        {K::Render, 0, D3DRS_FOGTABLEMODE, D3DFOG_EXP2},
    };
    EXPECT_EQ(*settings, expected);
    EXPECT_EQ(ParseStateBlockText(WriteStateBlockText(*settings)), settings);
}

TEST(StateBlockTextTest, TheInLineFormAndEmptyTextRead) {
    EXPECT_EQ(ParseStateBlockText("LIGHTING = TRUE;"),
              (std::vector<QnStateSetting>{{K::Render, 0, D3DRS_LIGHTING, 1}}));
    // The expected value is an empty list, not an absent one: text without statements succeeds
    // with no settings.
    EXPECT_EQ(ParseStateBlockText("  # nothing\n"), std::vector<QnStateSetting>{});
}

// The writer may not drop bits it has no word for. For example, 7 with D3DTA_COMPLEMENT is 0x17,
// and that same number has to come back after writing and parsing.
TEST(StateBlockTextTest, TextureArgumentsWithBitsNoNameStandsForWriteBackWhole) {
    for (const uint32_t value : {D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, 7u | D3DTA_COMPLEMENT, 0x044C8B35u}) {
        const std::vector<QnStateSetting> settings = {{K::Stage, 1, D3DTSS_COLORARG1, value}};
        EXPECT_EQ(ParseStateBlockText(WriteStateBlockText(settings)), settings) << value;
    }
}

TEST(StateBlockTextTest, BadTextIsRefusedWhole) {
    const char* bad[] = {
        "LIGHTING = TRUE",             // no ";"
        "LIGHTING TRUE;",              // no "="
        "LIGHTNING = TRUE;",           // unknown state
        "SRCBLEND = BRIGHT;",          // unknown value
        "STAGE8.COLOROP = MODULATE;",  // no stage 8
        "STAGE1.LIGHTING = TRUE;",     // a render state as a stage state
        "FOGSTART = fast;",            // not a number
        "ALPHAREF = 0x;",              // no digits
        "ALPHAREF = 99999999999;",     // too large
        "LIGHTING = TRUE; junk",       // a statement without its end
        "STAGE0.COLORARG1 = TEXTURE | ;",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseStateBlockText(text)) << text;
}

}  // namespace
