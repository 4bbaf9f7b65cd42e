// The autorun's version query on a real display (a virtual X server with Mesa, which offers 3.3 core).
#include <gtest/gtest.h>

#include "autorun/autorun.h"
#include "platform/probe/GlProbe.h"
#include "tests/support/DesktopBoxes.h"
#include "tests/support/TempFolder.h"

namespace autorun {
namespace {

TEST(AutorunOnTheDesktop, AThreeThreeCoreContextAnswersNineAndNineHundredFour) {
    // Probing directly first makes a display without 3.3 core fail here, and not as a puzzling
    // revision further down.
    const auto gl = platform::probe::ProbeOpenGl();
    ASSERT_TRUE(gl);
    EXPECT_TRUE(gl->core33);
    EXPECT_FALSE(gl->shadingLanguage.empty());
    // 7 is neither the cleared value nor an expected answer, so the checks below prove that both
    // outputs were written.
    std::uint32_t version = 7, revision = 7;
    ASSERT_TRUE(GetDirectXVersion(version, revision));
    EXPECT_EQ(version, 9u);
    EXPECT_EQ(revision, 904u);
}

TEST(AutorunOnTheDesktop, TheQuestionIsDrawnInTheDialogsFont) {
    testsupport::TempFolder folder;
    const auto noVersion = [](std::uint32_t&, std::uint32_t&) { return false; };
    // The failing query forces the question, and answering No keeps the run from starting a
    // program.
    const auto boxes = testsupport::ShowOnTheDesktop(
        [&] { EXPECT_EQ(RunAutorun(noVersion, folder.Path().string()), 0); }, platform::IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(u"DirectX"), std::u16string::npos);
    EXPECT_EQ(testsupport::TextPixelsDiffering(boxes[0]), 0);
}

}  // namespace
}  // namespace autorun
