/*
 * Sends small pictures through EncodeBitmap and DecodeBitmap and expects them back unchanged, then
 * damages a good file in several ways and expects a refusal.
 */
#include "platform/splash/SplashPicture.h"

#include <gtest/gtest.h>

namespace platform::splash {
namespace {

TEST(SplashPicture, WhatTheWriterWritesReadsBackAlike) {
    // Widths 3, 1 and 5 need 9, 3 and 15 bytes a row, so each size exercises the row padding.
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{1, 1}, std::pair{5, 4}}) {
        SplashPicture picture{width, height, {}};
        // Alpha is full because the file does not keep it. The largest step, 19, gives 0xbed1e4,
        // so the colors never spill into the alpha byte.
        for (int i = 0; i < width * height; ++i)
            picture.pixels.push_back(0xff000000u | std::uint32_t(i) * 0x0a0b0cu);
        const auto read = DecodeBitmap(EncodeBitmap(picture));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, width);
        EXPECT_EQ(read->height, height);
        EXPECT_EQ(read->pixels, picture.pixels);
    }
}

TEST(SplashPicture, BytesThatAreNoBoundedBitmapAreRefused) {
    SplashPicture picture{2, 2, {0xff010203u, 0xff040506u, 0xff070809u, 0xff0a0b0cu}};
    const std::string good = EncodeBitmap(picture);
    std::string wide = good, tall = good, cut = good;
    wide.replace(18, 4, std::string("\x01\x10\0\0", 4));  // 4097 pixels wide
    tall.replace(22, 4, std::string("\0\0\0\x80", 4));    // the smallest height
    // The whole file is 70 bytes: 54 of headers and two rows of 8. At 60 the header still passes
    // the check of the sides, so the decoder has to notice the missing pixels.
    cut.resize(60);
    for (const std::string& bytes :
         {std::string(), std::string("BM"), wide, tall, cut, std::string("P6 2 2 255\n")})
        EXPECT_FALSE(DecodeBitmap(bytes));
}

}  // namespace
}  // namespace platform::splash
