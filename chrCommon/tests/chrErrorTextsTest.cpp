#include "chrCommon/chrErrorTexts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

namespace devUZI {
namespace {

struct FreeText {
    void operator()(void* text) const { std::free(text); }
};

TEST(chrErrorTexts, TextOfTheLastError) {
    errno = ENOENT;
    std::unique_ptr<char, FreeText> text(chrGetLastErrorText());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "No such file or directory");
    EXPECT_EQ(errno, ENOENT);

    errno = EACCES;
    std::unique_ptr<char16_t, FreeText> wide(chrGetLastErrorTextW());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide.get()), u"Permission denied");
}

TEST(chrErrorTexts, NullForCodesWithoutText) {
    for (int code : {-1, 4000, 99999}) {
        errno = code;
        EXPECT_EQ(chrGetLastErrorText(), nullptr) << code;
        EXPECT_EQ(chrGetLastErrorTextW(), nullptr) << code;
    }
}

}  // namespace
}  // namespace devUZI
