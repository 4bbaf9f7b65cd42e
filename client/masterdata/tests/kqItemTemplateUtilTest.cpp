/*
 * Checks a process-wide utility that sorts template ids into kinds, classes, record types, list
 * codes and groups, and that prints a line when it is constructed. Because construction happens
 * once, its output is captured while this file's globals are initialised, and a test later
 * compares the saved text. The remaining tests use the same instance and run its lookups against
 * tables of ids, including ids of unknown kinds.
 */
#include "client/masterdata/kqItemTemplateUtil.h"
#include "tests/support/OutputCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// What standard output received while the utility was first asked for, twice,
// before any test ran (the object can be built only once per process).
std::string CaptureFirstUse() {
    // Text already buffered must go to the real output first, or it would end up in the captured
    // file.
    std::fflush(stdout);
    // A writable array is needed because mkstemp replaces the six X characters in place.
    char path[] = "/tmp/kqItemTemplateUtilXXXXXX";
    const int file = mkstemp(path);
    const int saved = dup(STDOUT_FILENO);
    // Redirecting the descriptor itself catches whatever reaches standard output, whichever
    // library call wrote it.
    dup2(file, STDOUT_FILENO);
    kqItemTemplateUtil::Instance();
    // The second call must add nothing; a second construction would double the captured line.
    kqItemTemplateUtil::Instance();
    // Has to come before the descriptor is restored, or buffered text would go to the real output
    // and the capture would stay empty.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string text;
    char chunk[256];
    // Writing moved the file offset, which both descriptors share, to the end, so it is set back
    // before reading.
    lseek(file, 0, SEEK_SET);
    // read gives 0 at the end of the file and -1 on an error, and either ends the loop.
    for (ssize_t n; (n = read(file, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    close(file);
    unlink(path);
    return text;
}

// Initialised before main starts the tests, so no test can use up the single construction line
// first.
const std::string kFirstUseOutput = CaptureFirstUse();

TEST(kqItemTemplateUtil, ConstructionLinePrintedOnce) {
    EXPECT_EQ(kFirstUseOutput, "[kqItemTemplateUtil] : now construct...\n");
    // The instance exists by now, so this capture must stay empty.
    testsupport::OutputCapture capture;
    kqItemTemplateUtil::Instance();
    EXPECT_EQ(capture.Take(), "");
    EXPECT_EQ(&kqItemTemplateUtil::Instance(), &kqItemTemplateUtil::Instance());
}

TEST(kqItemTemplateUtil, KindsOfTemplateIds) {
    struct Case {
        // The kind is the id divided by 10000, so 280001 is kind 28. The remainder plays no part.
        std::uint32_t templateId;
        // 0 stands for an unknown kind, which also gets -1 as class and record type.
        std::int32_t validKind;
        std::int32_t classType;
        std::int32_t recordType;
        // 32 does not by itself mean unknown: known kinds such as 11 and 44 get it too. Kinds 100
        // to 106 repeat the codes of 40 to 46, so 100 and 40 both give 165.
        std::uint16_t listCode;
    };
    // Template id -1 is kind 429496; the rows cover every class, every list code and the gaps.
    const Case kCases[] = {
        {0, 0, -1, -1, 32},         {0xFFFFFFFF, 0, -1, -1, 32}, {100001, 10, 0, 0, 32},
        {110001, 11, 1, 1, 32},     {120001, 12, 2, 2, 32},      {200001, 20, 0, 0, 144},
        {280001, 28, 0, 0, 152},    {320001, 32, 0, 0, 156},     {330001, 33, 0, 0, 172},
        {340001, 34, 0, 0, 171},    {350001, 35, 0, 0, 174},     {360001, 36, 0, 0, 173},
        {370001, 0, -1, -1, 32},    {400005, 40, 9, 2, 165},     {410001, 41, 9, 2, 163},
        {420001, 42, 9, 2, 164},    {430001, 43, 9, 2, 166},     {440001, 44, 10, 2, 32},
        {450001, 45, 10, 2, 167},   {460001, 46, 9, 2, 170},     {470001, 0, -1, -1, 32},
        {500000, 50, 0, 0, 157},    {510001, 51, 0, 0, 158},     {520001, 52, 0, 0, 159},
        {530001, 53, 0, 0, 160},    {540001, 54, 0, 0, 161},     {550001, 55, 0, 0, 162},
        {560001, 56, 0, 0, 162},    {570001, 57, 0, 0, 32},      {600001, 60, 3, 0, 32},
        {630001, 63, 6, 0, 32},     {640001, 64, 7, 0, 32},      {680001, 68, 4, 0, 32},
        {700001, 70, 13, 0, 32},    {710001, 71, 5, 0, 32},      {740001, 74, 11, 0, 32},
        {800001, 80, 12, 0, 32},    {810001, 81, 8, 0, 32},      {900001, 0, -1, -1, 32},
        {1000001, 100, 9, 2, 165},  {1030001, 103, 9, 2, 166},   {1040001, 104, 10, 2, 32},
        {1050001, 105, 10, 2, 167}, {1060001, 106, 9, 2, 170},   {1090000, 0, -1, -1, 32},
        {1100000, 0, -1, -1, 32},   {610001, 61, 3, 0, 32},      {620001, 62, 3, 0, 32},
        {650001, 65, 3, 0, 32},     {660001, 66, 3, 0, 32},      {670001, 67, 3, 0, 32},
        {690001, 69, 3, 0, 32},     {720001, 72, 3, 0, 32},      {730001, 73, 3, 0, 32},
        {1010001, 101, 9, 2, 163},  {1020001, 102, 9, 2, 164},   {210001, 21, 0, 0, 145},
        {240001, 24, 0, 0, 148},    {290001, 29, 0, 0, 153},     {310001, 31, 0, 0, 155},
        {390001, 0, -1, -1, 32},    {490001, 0, -1, -1, 32},     {580001, 0, -1, -1, 32},
        {750001, 0, -1, -1, 32},    {790001, 0, -1, -1, 32},     {820001, 0, -1, -1, 32},
        {990001, 0, -1, -1, 32},    {1070001, 0, -1, -1, 32},    {90001, 0, -1, -1, 32},
        {130001, 0, -1, -1, 32},
    };
    const kqItemTemplateUtil& util = kqItemTemplateUtil::Instance();
    for (const Case& c : kCases) {
        EXPECT_EQ(util.ValidKind(c.templateId), c.validKind) << c.templateId;
        EXPECT_EQ(util.ClassType(c.templateId), c.classType) << c.templateId;
        EXPECT_EQ(util.RecordType(c.templateId), c.recordType) << c.templateId;
        EXPECT_EQ(util.GetListCode(c.templateId), c.listCode) << c.templateId;
    }
}

TEST(kqItemTemplateUtil, KindGroupsFoldTheProductsAndTheMaterialsWithMoney) {
    const struct {
        std::uint32_t templateId;
        // Products such as 21 and 26 fold into 20, while 27 keeps its own number. 51, 53 and 57
        // fold into 50, kind 106 is not folded into 46, and unknown kinds give 0.
        std::int32_t group;
    } kCases[] = {
        {200001, 20}, {210001, 20}, {220001, 20}, {260001, 20}, {270001, 27},    {280001, 28},
        {330001, 33}, {340001, 34}, {360001, 36}, {400001, 40}, {460001, 46},    {500000, 50},
        {510001, 50}, {530001, 50}, {570001, 50}, {600001, 60}, {1060001, 106},  {100001, 10},
        {0, 0},       {370001, 0},  {580001, 0},  {1100000, 0}, {0xFFFFFFFF, 0},
    };
    const kqItemTemplateUtil& util = kqItemTemplateUtil::Instance();
    for (const auto& c : kCases) EXPECT_EQ(util.KindGroup(c.templateId), c.group) << c.templateId;
}

TEST(kqItemTemplateUtil, EveryKnownKindHasAClassAndARecordType) {
    const kqItemTemplateUtil& util = kqItemTemplateUtil::Instance();
    int known = 0;
    for (std::uint32_t kind = 0; kind < kqItemTemplateUtil::kKindCount; ++kind) {
        // The lowest id of the kind, for example 28 * 10000 = 280000.
        const std::uint32_t id = kind * kqItemTemplateUtil::kKindDivisor;
        const bool isKnown = util.ValidKind(id) != 0;
        known += isKnown;
        if (isKnown) {
            EXPECT_EQ(util.ValidKind(id), static_cast<std::int32_t>(kind));
        }
        // Class and record type must be present exactly when the kind is known, so a kind added to
        // one table but not to the others fails here.
        EXPECT_EQ(util.ClassType(id) >= 0, isKnown) << kind;
        EXPECT_EQ(util.RecordType(id) >= 0, isKnown) << kind;
    }
    // Fixes the total, so adding or removing a kind means changing this number as well.
    EXPECT_EQ(known, 59);
}

TEST(kqItemTemplateUtil, ClassTypeNames) {
    struct Case {
        std::int32_t classType;
        const char* name;
    };
    // Names exist for 0 to 13. 14 is the first value past them, and -1 is what ClassType returns
    // for an unknown kind, so its result can be passed on without a check.
    const Case kCases[] = {
        {0, "Item"},        {1, "Container"},     {2, "Vector Container"},   {3, "Building"},
        {4, "Factory"},     {5, "Arable Land"},   {6, "Self Storage"},       {7, "Store"},
        {8, "Real Estate"}, {9, "Vehicle"},       {10, "Vehicle with Room"}, {11, "Public Office"},
        {12, "Room"},       {13, "Pasture Land"}, {14, "not class"},         {15, "not class"},
        {-1, "not class"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(kqItemTemplateUtil::ClassTypeName(c.classType), c.name) << c.classType;
}

}  // namespace
