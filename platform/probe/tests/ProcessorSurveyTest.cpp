#include "platform/probe/ProcessorSurvey.h"

#include <gtest/gtest.h>

namespace platform::probe {
namespace {

TEST(ProcessorSurvey, TheAffinityAfterTheSurveyIsTheOneBefore) {
    const std::string before = AffinityText();
    ASSERT_FALSE(before.empty());
    const ProcessorSurvey survey = SurveyProcessors();
    EXPECT_EQ(AffinityText(), before);
    EXPECT_GT(survey.processors, 0);
    EXPECT_FALSE(survey.vendor.empty());
}

}  // namespace
}  // namespace platform::probe
