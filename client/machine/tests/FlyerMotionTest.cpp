/*
 * Checks two helpers of the flight states with fixed inputs, without a machine or a frame: one
 * picks the motion to play from the wanted and the current one, the other limits a vector in
 * place.
 */
#include "client/machine/FlyerMotion.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Several motions come as start, loop and end: wanting 112 from 0 gives 111 first, and wanting 82
// from 112 gives 113 first. A wanted motion that has no rule, such as 50, leaves the current one,
// here 7.
TEST(FlyerMotionTest, TheTransitionRuleAnswersOverItsWholeTable) {
    struct Case {
        std::uint32_t wanted, current, result;
    };
    const Case cases[] = {
        {0, 3, 3},      {0, 34, 34},     {0, 2, 3},       {0, 33, 34},    {0, 117, 118},   {0, 107, 108},
        {0, 5, 0},      {2, 2, 2},       {2, 35, 2},      {2, 32, 34},    {2, 33, 34},     {2, 116, 116},
        {2, 118, 118},  {2, 117, 118},   {2, 5, 1},       {2, 0, 1},      {35, 2, 35},     {35, 35, 35},
        {35, 32, 34},   {35, 33, 34},    {35, 116, 116},  {35, 118, 118}, {35, 117, 118},  {35, 0, 1},
        {36, 33, 36},   {36, 36, 36},    {36, 2, 3},      {36, 35, 3},    {36, 0, 32},     {82, 111, 111},
        {82, 113, 113}, {82, 112, 113},  {82, 0, 82},     {84, 120, 120}, {84, 122, 122},  {84, 121, 122},
        {84, 0, 84},    {107, 106, 106}, {107, 107, 107}, {107, 0, 106},  {112, 111, 111}, {112, 112, 112},
        {112, 0, 111},  {117, 116, 116}, {117, 117, 117}, {117, 0, 116},  {121, 120, 120}, {121, 121, 121},
        {121, 0, 120},  {50, 7, 7},      {1, 2, 2},       {118, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectTransitionMotion(c.wanted, c.current), c.result)
            << "wanted " << c.wanted << ", current " << c.current;
}

// Components are cut separately, so the vector's direction can change. The vector is refilled
// between calls because a call overwrites it.
TEST(FlyerMotionTest, TheClampHoldsEachComponentAndTellsWhetherItChangedAny) {
    tagQN_3DVECTOR v{5.0f, -7.0f, 1.0f};
    EXPECT_EQ(ClampVectorComponents(v, 6.0f), 1);
    EXPECT_EQ(v, (tagQN_3DVECTOR{5.0f, -6.0f, 1.0f}));
    v = {5.0f, -7.0f, 1.0f};
    EXPECT_EQ(ClampVectorComponents(v, 10.0f), 0);
    EXPECT_EQ(v, (tagQN_3DVECTOR{5.0f, -7.0f, 1.0f}));
    v = {8.0f, 0.0f, -9.0f};
    EXPECT_EQ(ClampVectorComponents(v, 2.0f), 1);
    EXPECT_EQ(v, (tagQN_3DVECTOR{2.0f, 0.0f, -2.0f}));
}

}  // namespace
