/*
 * Checks image decoding against pixels worked out by hand, with each result given as 0xAARRGGBB.
 * Most tests wrap a few raw bytes with WriteDdsFile and read them back with ReadDdsFile, so the
 * expected colours rest on the bytes and not on an encoder. Others cover mipmap chains, data that
 * is too short, edited headers, and the general reader that takes TGA, BMP and DDS input.
 */
#include "qn/formats/DdsFile.h"

#include <gtest/gtest.h>

#include "qn/formats/ImageFile.h"

namespace {

// A refused file gives an empty vector. Callers assert the size before they index, so a refusal
// shows as a failed test and not as a read out of bounds.
std::vector<uint32_t> TopLevel(const std::vector<uint8_t>& file) {
    const auto image = ReadDdsFile(file);
    if (!image) return {};
    return image->levels[0].argb;
}

TEST(DdsFileTest, UncompressedFormatsDecodeToKnownPixels) {
    struct Case {
        QnDdsFormat format;
        std::vector<uint8_t> pixel;
        uint32_t argb;
    };
    // Pixel bytes are little-endian, so {0xE0, 0x07} is 0x07E0, which is full green in 5-6-5.
    // Narrow channels widen to the full range: in 0x8F00 the alpha 8 becomes 0x88 and the red 15
    // becomes 0xFF. Formats without alpha decode as opaque, even where the spare byte is 0, and A8
    // decodes to black with the stored alpha.
    const Case cases[] = {
        {QnDdsFormat::A8R8G8B8, {0x33, 0x22, 0x11, 0x80}, 0x80112233},
        {QnDdsFormat::X8R8G8B8, {0x33, 0x22, 0x11, 0x00}, 0xFF112233},
        {QnDdsFormat::R8G8B8, {0x01, 0x02, 0x03}, 0xFF030201},
        {QnDdsFormat::R5G6B5, {0xE0, 0x07}, 0xFF00FF00},
        {QnDdsFormat::R5G6B5, {0x00, 0xF8}, 0xFFFF0000},
        {QnDdsFormat::X1R5G5B5, {0x1F, 0x00}, 0xFF0000FF},
        {QnDdsFormat::A1R5G5B5, {0x00, 0x7C}, 0x00FF0000},
        {QnDdsFormat::A1R5G5B5, {0x00, 0xFC}, 0xFFFF0000},
        {QnDdsFormat::A4R4G4B4, {0x00, 0x8F}, 0x88FF0000},
        {QnDdsFormat::L8, {0x40}, 0xFF404040},
        {QnDdsFormat::A8, {0x40}, 0x40000000},
    };
    for (const Case& c : cases) {
        const auto file = WriteDdsFile(c.format, 1, 1, 1, c.pixel);
        const auto image = ReadDdsFile(file);
        ASSERT_TRUE(image) << int(c.format);
        EXPECT_EQ(image->format, c.format);
        EXPECT_EQ(image->levels[0].argb, std::vector<uint32_t>{c.argb}) << int(c.format);
    }
}

TEST(DdsFileTest, BlockFormatsDecodeToKnownPixels) {
    // Red and blue end points; the first row's pixels take indices 0, 1, 2 and 3.
    const std::vector<uint8_t> fourColours = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    // 0xE4 is 11 10 01 00 in binary and is read from the low bits up, which gives the indices 0 to
    // 3. The first end point, 0xF800, is larger than 0x001F, which selects four colours. Index 2
    // is two thirds red and one third blue, 170 and 85, or 0xAA and 0x55.
    const auto four = TopLevel(WriteDdsFile(QnDdsFormat::Dxt1, 4, 4, 1, fourColours));
    ASSERT_EQ(four.size(), 16u);
    EXPECT_EQ(std::vector<uint32_t>(four.begin(), four.begin() + 4),
              (std::vector<uint32_t>{0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}));
    // End points in the other order: three colours and transparent black.
    const std::vector<uint8_t> threeColours = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    const auto three = TopLevel(WriteDdsFile(QnDdsFormat::Dxt1, 4, 4, 1, threeColours));
    ASSERT_EQ(three.size(), 16u);
    // Index 2 is now the plain average, 255 / 2 rounded down to 0x7F.
    EXPECT_EQ(three[2], 0xFF7F007Fu);
    EXPECT_EQ(three[3], 0x00000000u);

    // DXT3: explicit 4-bit alphas, 0 then 15 for the first two pixels.
    std::vector<uint8_t> dxt3 = {0xF0, 0, 0, 0, 0, 0, 0, 0};
    // The alpha block comes first and the colour block after it, in DXT5 as well.
    dxt3.insert(dxt3.end(), fourColours.begin(), fourColours.end());
    const auto explicitAlpha = TopLevel(WriteDdsFile(QnDdsFormat::Dxt3, 4, 4, 1, dxt3));
    ASSERT_EQ(explicitAlpha.size(), 16u);
    // The low nibble of 0xF0 belongs to the first pixel and the high nibble to the second; 15
    // widens to 255.
    EXPECT_EQ(explicitAlpha[0], 0x00FF0000u);
    EXPECT_EQ(explicitAlpha[1], 0xFF0000FFu);

    // DXT5: alphas 255 and 0 interpolated in sevenths; pixels take indices 0, 1 and 2.
    std::vector<uint8_t> dxt5 = {255, 0, 0x88, 0, 0, 0, 0, 0};
    dxt5.insert(dxt5.end(), fourColours.begin(), fourColours.end());
    const auto interpolated = TopLevel(WriteDdsFile(QnDdsFormat::Dxt5, 4, 4, 1, dxt5));
    ASSERT_EQ(interpolated.size(), 16u);
    EXPECT_EQ(interpolated[0] >> 24, 255u);
    EXPECT_EQ(interpolated[1] >> 24, 0u);
    // 0x88 split into 3-bit groups from the low end gives 0, 1 and, with the next byte's zero bit,
    // 2. Index 2 is (6 * 255 + 0) / 7, rounded down to 218.
    EXPECT_EQ(interpolated[2] >> 24, 218u);
    // The other order: fifths, with 0 and 255 at indices 6 and 7 (the first pixels take 7, 6 and 2).
    std::vector<uint8_t> dxt5b = {0, 255, 0xB7, 0, 0, 0, 0, 0};
    dxt5b.insert(dxt5b.end(), fourColours.begin(), fourColours.end());
    const auto fifths = TopLevel(WriteDdsFile(QnDdsFormat::Dxt5, 4, 4, 1, dxt5b));
    ASSERT_EQ(fifths.size(), 16u);
    EXPECT_EQ(fifths[0] >> 24, 255u);
    EXPECT_EQ(fifths[1] >> 24, 0u);
    // 0xB7 gives the indices 7, 6 and 2 in the same way, and index 2 is (4 * 0 + 255) / 5 = 51.
    EXPECT_EQ(fifths[2] >> 24, 51u);
}

TEST(DdsFileTest, SmallBlockImagesAndMipmapLevels) {
    // A 2 x 2 image still takes a whole block; the pixels outside it are dropped.
    const std::vector<uint8_t> block = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0, 0, 0};
    const auto small = ReadDdsFile(WriteDdsFile(QnDdsFormat::Dxt1, 2, 2, 1, block));
    ASSERT_TRUE(small);
    // Four pixels, not sixteen, and all red because the index bytes are zero.
    EXPECT_EQ(small->levels[0].argb, std::vector<uint32_t>(4, 0xFFFF0000));

    QnImage top{4, 2, std::vector<uint32_t>(8, 0xFF0000FF)};
    QnImage half{2, 1, {0xFF00FF00, 0xFF00FF00}};
    QnImage last{1, 1, {0xFFFF0000}};
    // Levels are packed from largest to smallest with nothing between them: 32, 8 and 4 bytes, 44
    // in all.
    std::vector<uint8_t> data = PackDdsPixels(QnDdsFormat::A8R8G8B8, top);
    for (const QnImage* level : {&half, &last}) {
        const auto bytes = PackDdsPixels(QnDdsFormat::A8R8G8B8, *level);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    const auto chain = ReadDdsFile(WriteDdsFile(QnDdsFormat::A8R8G8B8, 4, 2, 3, data));
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->levels.size(), 3u);
    EXPECT_EQ(chain->levels[1].width, 2u);
    EXPECT_EQ(chain->levels[2].argb, last.argb);

    // Levels the file has no room for are dropped; a top level without room refuses the file.
    data.resize(data.size() - 4);
    // The header still claims three levels, but 40 bytes hold only the first two.
    const auto cut = ReadDdsFile(WriteDdsFile(QnDdsFormat::A8R8G8B8, 4, 2, 3, data));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->levels.size(), 2u);
    // One byte less than the 32 of the top level.
    data.resize(31);
    EXPECT_FALSE(ReadDdsFile(WriteDdsFile(QnDdsFormat::A8R8G8B8, 4, 2, 3, data)));
}

TEST(DdsFileTest, BadHeadersAreRefused) {
    const auto good = WriteDdsFile(QnDdsFormat::A8R8G8B8, 1, 1, 1, std::vector<uint8_t>(4));
    // The unedited file has to be readable, otherwise the refusals below would prove nothing.
    ASSERT_TRUE(ReadDdsFile(good));
    // Writes a little-endian 32-bit value into a copy, so good stays intact and each case differs
    // from it only where edited.
    auto edit = [&](size_t at, uint32_t value) {
        auto copy = good;
        for (int i = 0; i < 4; ++i) copy[at + i] = uint8_t(value >> (8 * i));
        return copy;
    };
    // The magic and the header take 128 bytes, so this is one byte short.
    EXPECT_FALSE(ReadDdsFile(std::span(good).first(127)));
    EXPECT_FALSE(ReadDdsFile(edit(0, 0x20534443))) << "magic";
    EXPECT_FALSE(ReadDdsFile(edit(4, 100))) << "description size";
    EXPECT_FALSE(ReadDdsFile(edit(16, 0))) << "no width";
    EXPECT_FALSE(ReadDdsFile(edit(12, 20000))) << "too high";
    EXPECT_FALSE(ReadDdsFile(edit(88, 12))) << "bit count";
    // Flag 0x4 says that the four-character code at offset 84 is in use, so both have to be set
    // for the code to count.
    auto extended = edit(80, 0x4);
    for (int i = 0; i < 4; ++i) extended[84 + i] = uint8_t("DX10"[i]);
    EXPECT_FALSE(ReadDdsFile(extended)) << "extended header";
}

TEST(ImageFileTest, CommonFormatsAndDdsDecode) {
    const QnImage image{2, 2, {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00FFFFFF}};
    const auto tga = ReadImageFile(WriteTgaFile(image));
    ASSERT_TRUE(tga);
    // Alphas of 0x80 and 0 must survive as well, so a reader that forces opaque pixels would fail.
    EXPECT_EQ(tga->levels[0].argb, image.argb);

    // A 24-bit BMP of 1 x 1 (bottom-up, rows padded to 4 bytes).
    const std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,    0,    54,   0,    0,    0,    40,
                                      0,   0,   0,  1, 0, 0, 0, 1, 0,    0,    0,    1,    0,    24,   0,
                                      0,   0,   0,  0, 4, 0, 0, 0, 0x13, 0x0B, 0,    0,    0x13, 0x0B, 0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0,    0x30, 0x20, 0x10, 0};
    const auto decoded = ReadImageFile(bmp);
    ASSERT_TRUE(decoded);
    // The stored bytes 0x30, 0x20, 0x10 are blue, green and red; the fourth is row padding, and
    // the missing alpha becomes 255.
    EXPECT_EQ(decoded->levels[0].argb, std::vector<uint32_t>{0xFF102030});

    // DDS data goes through the same entry point as the other formats.
    EXPECT_TRUE(ReadImageFile(WriteDdsFile(QnDdsFormat::L8, 1, 1, 1, std::vector<uint8_t>{7})));
    // A header claiming a vast image is refused before anything is decoded.
    QnImage vast{10000, 10000, {}};
    std::vector<uint8_t> claim = WriteTgaFile(vast);
    EXPECT_FALSE(ReadImageFile(claim));
    // Bytes that fit no known format, and then no bytes at all, are both refused.
    EXPECT_FALSE(ReadImageFile(std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(ReadImageFile({}));
}

}  // namespace
