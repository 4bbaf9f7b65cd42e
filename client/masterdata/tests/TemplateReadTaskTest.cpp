#include "client/masterdata/TemplateReadTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/masterdata/TemplateRegistry.h"
#include "client/masterdata/tests/RecordTestSupport.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/Text.h"

namespace {

constexpr std::uint32_t kFrames = 71;

class RecordingCursor final : public BusyCursor {
  public:
    void SetBusyCursor(bool busy) override { calls.push_back(busy); }
    std::vector<bool> calls;
};

// Forwards to the files in memory and notes every file asked for.
class ObservedFileSystem final : public QnFileSystem {
  public:
    std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) override {
        reads.emplace_back(path);
        return files.ReadFile(path);
    }
    uint32_t Attributes(std::string_view path) override { return files.Attributes(path); }
    bool CanWrite(std::string_view path) override { return files.CanWrite(path); }
    bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes) override {
        return files.ReplaceFile(path, bytes);
    }
    bool WriteAt(std::string_view path, uint64_t offset, std::span<const uint8_t> bytes) override {
        return files.WriteAt(path, offset, bytes);
    }

    QnMemoryFileSystem files;
    std::vector<std::string> reads;
};

using testsupport::Narrow;

class TemplateReadTaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFile_ = QN::g_pGlobal->pFile;
        QN::g_pGlobal->pFile = &file_;
        main_ = tasks_.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
    }
    void TearDown() override { QN::g_pGlobal->pFile = savedFile_; }

    // The data folder as the installer left it: its spelling differs from the client's.
    void AddFolder(std::uint32_t rows, const std::string& left_out = "") {
        for (auto& [name, bytes] : SampleTableFiles(rows)) {
            if (name != left_out) fs_.files.AddFile("Resource/Data/DAT_0008/" + name, bytes.Bytes());
        }
    }

    tagQN_TCB* LoadingTcb() const { return tasks_.SearchTcb(main_, u"TemplateRead"); }

    void RunFrames(std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i) tasks_.ExecuteAllTask();
    }

    ObservedFileSystem fs_;
    CQnFile file_{fs_};
    CQnFile* savedFile_ = nullptr;
    CQnTask tasks_;
    tagQN_TASK* main_ = nullptr;
    TemplateRegistry registry_;
    RecordingCursor cursor_;
};

// A lookup into the tables of the first, middle and last steps.
struct Probe {
    const char* name;
    std::uint32_t step;
    bool (*found)(const TemplateRegistry&);
};

const Probe kProbes[] = {
    {"containers", 0, [](const TemplateRegistry& r) { return r.GetContainerTemplate(110002) != nullptr; }},
    {"weapons", 7, [](const TemplateRegistry& r) { return r.GetWeaponTemplate(280001) != nullptr; }},
    {"event tanks", 34, [](const TemplateRegistry& r) { return r.GetVehicleTemplate(1060002) != nullptr; }},
    {"equipment", 35, [](const TemplateRegistry& r) { return r.FindVehicleEquipment(1) != nullptr; }},
    {"improvement levels", 50,
     [](const TemplateRegistry& r) { return r.GetVehicleImprovementLevel(0, 3) != nullptr; }},
    {"shops", 57, [](const TemplateRegistry& r) { return r.FindShopInfo(2) != nullptr; }},
    {"factories", 59, [](const TemplateRegistry& r) { return r.FindFacilityInfoType3(2) != nullptr; }},
    {"mine blocks", 61, [](const TemplateRegistry& r) { return r.FindMineBlock(2) != nullptr; }},
    {"basic facilities", 62, [](const TemplateRegistry& r) { return r.FindFacilityInfo(1, 2) != nullptr; }},
    {"crime config", 67, [](const TemplateRegistry& r) { return r.GetCrimeConfig(2) == 6; }},
    {"strings", 68, [](const TemplateRegistry& r) { return r.FindString(2) != nullptr; }},
    {"error messages", 69, [](const TemplateRegistry& r) { return r.GetErrorMessage(2) != nullptr; }},
};

TEST_F(TemplateReadTaskTest, OneTablePerFrameInStepOrder) {
    AddFolder(3);
    ASSERT_NE(CreateTemplateReadTcb(main_, registry_, cursor_), nullptr);
    const auto steps = TemplateReadSteps();
    ASSERT_EQ(steps.size(), 70u);

    for (std::uint32_t frame = 1; frame <= kFrames; ++frame) {
        cursor_.calls.clear();
        RunFrames(1);
        const std::uint32_t stepsDone = std::min(frame, 70u);
        ASSERT_EQ(fs_.reads.size(), stepsDone) << "frame " << frame;
        if (frame <= 70) {
            EXPECT_EQ(fs_.reads.back(), "resource/DATA/dat_0008/" + Narrow(steps[frame - 1].fileName));
            EXPECT_EQ(cursor_.calls, std::vector<bool>{true}) << "frame " << frame;
            EXPECT_NE(LoadingTcb(), nullptr) << "frame " << frame;
        }
        for (const Probe& p : kProbes) {
            EXPECT_EQ(p.found(registry_), p.step < stepsDone) << p.name << " after frame " << frame;
        }
    }
    EXPECT_EQ(cursor_.calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(LoadingTcb(), nullptr);
    RunFrames(1);
    EXPECT_EQ(fs_.reads.size(), 70u);
}

// Files large enough that the next step's file is read while they are parsed: still one table a frame, each
// file read once and in step order, never more than one step ahead, and all reading over when a frame ends.
// A file missing or damaged right after a large one is skipped or dropped as in a frame of its own.
TEST_F(TemplateReadTaskTest, NextFileReadBesideALargeOneStillOneTablePerFrame) {
    AddFolder(400, "VecContainerTemplate.dat");
    const serialbuffer weapons = SampleTableFiles(400)[7].second;
    ASSERT_EQ(TemplateReadSteps()[7].fileName, std::u16string_view(u"WeaponTemplate.dat"));
    fs_.files.AddFile("resource/DATA/dat_0008/WeaponTemplate.dat",
                      Prefix(weapons, weapons.Size() - 1).Bytes());
    ASSERT_NE(CreateTemplateReadTcb(main_, registry_, cursor_), nullptr);
    const auto steps = TemplateReadSteps();

    bool readAhead = false;
    for (std::uint32_t frame = 1; frame <= 70; ++frame) {
        RunFrames(1);
        ASSERT_GE(fs_.reads.size(), frame) << "frame " << frame;
        ASSERT_LE(fs_.reads.size(), frame + 1) << "frame " << frame;
        readAhead = readAhead || fs_.reads.size() == frame + 1;
        for (std::size_t i = 0; i < fs_.reads.size(); ++i) {
            ASSERT_EQ(fs_.reads[i], "resource/DATA/dat_0008/" + Narrow(steps[i].fileName))
                << "frame " << frame;
        }
        for (const Probe& p : kProbes) {
            EXPECT_EQ(p.found(registry_), p.step < frame) << p.name << " after frame " << frame;
        }
        EXPECT_EQ(registry_.GetVecContainerTemplate(120002), nullptr) << "frame " << frame;
        EXPECT_EQ(registry_.GetMoneyTemplate(500002) != nullptr, frame > 2) << "frame " << frame;
        EXPECT_EQ(registry_.GetWeaponTemplate(280398) != nullptr, frame > 7) << "frame " << frame;
        EXPECT_EQ(registry_.GetWeaponTemplate(280399), nullptr) << "the cut row, frame " << frame;
    }
    EXPECT_TRUE(readAhead) << "no file was large enough to read the next one beside it";
    RunFrames(1);
    EXPECT_EQ(fs_.reads.size(), 70u);
    EXPECT_EQ(LoadingTcb(), nullptr);
    EXPECT_EQ(cursor_.calls.back(), false);
}

// A frame without the engine's files skips its step; the next step's file, read in the frame before, goes
// with it and is not taken for the file of the step after.
TEST_F(TemplateReadTaskTest, StepWithoutTheEnginesFilesDropsTheFileReadForIt) {
    AddFolder(400);
    CreateTemplateReadTcb(main_, registry_, cursor_);
    RunFrames(1);
    ASSERT_EQ(fs_.reads.size(), 2u) << "the container file is large enough to read the next one beside it";
    QN::g_pGlobal->pFile = nullptr;
    RunFrames(1);
    QN::g_pGlobal->pFile = &file_;
    RunFrames(1);
    ASSERT_EQ(fs_.reads.size(), 4u);
    EXPECT_EQ(fs_.reads[2], "resource/DATA/dat_0008/MoneyTemplate.dat");
    EXPECT_EQ(registry_.GetVecContainerTemplate(120002), nullptr);
    EXPECT_NE(registry_.GetMoneyTemplate(500002), nullptr);
    EXPECT_NE(registry_.GetContainerTemplate(110002), nullptr);
}

TEST_F(TemplateReadTaskTest, MissingFolderLeavesEveryTableEmpty) {
    ASSERT_NE(CreateTemplateReadTcb(main_, registry_, cursor_), nullptr);
    RunFrames(70);
    EXPECT_EQ(cursor_.calls, std::vector<bool>(70, true));
    EXPECT_NE(LoadingTcb(), nullptr);
    RunFrames(1);
    EXPECT_EQ(cursor_.calls.back(), false);
    EXPECT_EQ(LoadingTcb(), nullptr);
    for (const Probe& p : kProbes) EXPECT_FALSE(p.found(registry_)) << p.name;
}

TEST_F(TemplateReadTaskTest, FacilityMapWithoutTheShopFile) {
    AddFolder(3, "ShopInfoTemplate.dat");
    CreateTemplateReadTcb(main_, registry_, cursor_);
    RunFrames(kFrames);
    EXPECT_EQ(registry_.FindShopInfo(2), nullptr);
    EXPECT_EQ(registry_.FindFacilityInfo(2, 2), nullptr);
    EXPECT_NE(registry_.FindFacilityInfoType3(2), nullptr);
    EXPECT_NE(registry_.FindFacilityInfo(1, 2), nullptr);
}

TEST_F(TemplateReadTaskTest, DamagedFileIsDroppedAndLoadingGoesOn) {
    AddFolder(3);
    const serialbuffer blocks = SampleTableFiles(3)[61].second;
    ASSERT_EQ(TemplateReadSteps()[61].fileName, std::u16string_view(u"MineBlockTemplate.dat"));
    fs_.files.AddFile("resource/DATA/dat_0008/MineBlockTemplate.dat",
                      Prefix(blocks, blocks.Size() - 1).Bytes());
    CreateTemplateReadTcb(main_, registry_, cursor_);
    RunFrames(kFrames);
    for (std::uint32_t id : {0u, 1u, 2u}) EXPECT_EQ(registry_.FindMineBlock(id), nullptr) << id;
    EXPECT_NE(registry_.GetErrorMessage(2), nullptr);
    EXPECT_EQ(LoadingTcb(), nullptr);
}

TEST_F(TemplateReadTaskTest, NullTaskCreatesNothing) {
    EXPECT_EQ(CreateTemplateReadTcb(nullptr, registry_, cursor_), nullptr);
    tagQN_TCB* tcb = CreateTemplateReadTcb(main_, registry_, cursor_);
    ASSERT_NE(tcb, nullptr);
    EXPECT_EQ(tcb->name, u"TemplateRead");
    EXPECT_EQ(tcb->order, 0u);
    ASSERT_TRUE(tcb->HoldsWork<TemplateReadWork>());
    EXPECT_EQ(static_cast<TemplateReadWork*>(tcb->pWork)->step, 0u);
}

TEST(TemplateReadSteps, FileNamesMatchTheSampleSet) {
    const auto steps = TemplateReadSteps();
    const auto files = SampleTableFiles(1);
    ASSERT_EQ(files.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(files[i].first, Narrow(steps[i].fileName)) << i;
}

}  // namespace
