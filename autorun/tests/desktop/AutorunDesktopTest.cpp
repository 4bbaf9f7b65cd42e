// The autorun's version query on a real display (a virtual X server with Mesa, which offers 3.3 core).
#include <gtest/gtest.h>

#include "autorun/autorun.h"
#include "platform/probe/GlProbe.h"

namespace autorun {
namespace {

TEST(AutorunOnTheDesktop, AThreeThreeCoreContextAnswersNineAndNineHundredFour) {
    const auto gl = platform::probe::ProbeOpenGl();
    ASSERT_TRUE(gl);
    EXPECT_TRUE(gl->core33);
    EXPECT_FALSE(gl->shadingLanguage.empty());
    std::uint32_t version = 7, revision = 7;
    ASSERT_TRUE(GetDirectXVersion(version, revision));
    EXPECT_EQ(version, 9u);
    EXPECT_EQ(revision, 904u);
}

}  // namespace
}  // namespace autorun
