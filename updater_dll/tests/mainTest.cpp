// The library as the start program sees it: loaded with dlopen, bound through GetObjects, its dialogs
// shown by the back end that this host program offers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "platform/dialog/RecordingBackEnd.h"
#include "tests/support/TempFolder.h"
#include "updater_dll/UpdaterObjects.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/module.h"

namespace {

// Set for the lifetime of each UpdaterEntry fixture and null in between, so a back end that has
// been destroyed is not handed out.
platform::dialog::BackEnd* hostBackEnd = nullptr;

}  // namespace

// Defined outside the unnamed namespace, which would give it internal linkage, and with C linkage
// so that its symbol has this plain name.
extern "C" platform::dialog::BackEnd* KqHostDialogBackEnd() { return hostBackEnd; }

namespace updater {
namespace {

using platform::dialog::RecordingBackEnd;
using platform::dialog::RecordingDialog;

// Owns one dlopen reference. Copying is deleted because two owners would close the same handle
// twice. RTLD_NOW makes an unresolved symbol fail the load itself, where Loaded reports it, and
// not a later call; RTLD_LOCAL keeps the library's symbols from serving other look-ups.
class LoadedLibrary {
  public:
    LoadedLibrary() : handle_(::dlopen(KQ_UPDATER_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary() { Unload(); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    UpdaterObjects Objects() const {
        // Starts zeroed, so when the entry point is not found the caller gets null pointers that
        // the tests can check. The pointers lead into the library and are valid only until Unload.
        UpdaterObjects table{};
        const auto entry = reinterpret_cast<GetObjectsEntry>(::dlsym(handle_, "GetObjects"));
        if (entry) {
            EXPECT_EQ(entry(&table), &table);
        }
        return table;
    }
    void* Symbol(const char* name) const { return ::dlsym(handle_, name); }
    void Unload() {
        if (handle_) ::dlclose(handle_);
        // Cleared so that the destructor does nothing after an explicit Unload.
        handle_ = nullptr;
    }

  private:
    void* handle_;
};

bool StillLoaded() {
    // RTLD_NOLOAD yields a handle only if the library is already resident and does not load it. A
    // handle obtained this way adds a reference, which is given back at once; otherwise the
    // question itself would keep the library loaded.
    void* handle = ::dlopen(KQ_UPDATER_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

// In a fresh install folder, with the host's recording back end.
class UpdaterEntry : public ::testing::Test {
  protected:
    UpdaterEntry() : inFolder(folder.Path()) {
        // Set before any library is loaded. Each test holds its LoadedLibrary as a local, so the
        // library is closed before the fixture and its back end go away.
        hostBackEnd = &backEnd;
        backEnd.stallWait = std::chrono::seconds(2);
    }
    ~UpdaterEntry() override { hostBackEnd = nullptr; }

    // With this list in place the U01 box stays away and start is enabled in mode 0. ASSERT_TRUE
    // returns only from this helper, so after a failed write the calling test still goes on.
    static void WriteInstalledList() {
        patchList list;
        list.records.push_back(fileRecord(u"KQClient"));
        ASSERT_TRUE(WriteWholeFile(list, u".\\patch.lst"));
    }
    void PressCancel() {
        // Must be queued before runUpdater is called, since that call returns only after the
        // dialog has ended.
        backEnd.script.push_back([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_CANCEL)); });
    }

    testsupport::TempFolder folder;
    testsupport::InFolder inFolder;
    RecordingBackEnd backEnd;
};

TEST_F(UpdaterEntry, OnlyGetObjectsIsExportedAndItFillsTheThreeEntries) {
    LoadedLibrary library;
    ASSERT_TRUE(library.Loaded()) << ::dlerror();
    const UpdaterObjects objects = library.Objects();
    EXPECT_NE(objects.runUpdater, nullptr);
    EXPECT_NE(objects.deleteInstalledFiles, nullptr);
    EXPECT_NE(objects.showVersionInfo, nullptr);
    // The plain name and the C++ mangled names are tried, since a symbol could be exported under
    // either form.
    for (const char* hidden : {"RunUpdater", "_ZN7updater10RunUpdaterEPvPi", "_ZN7updater10GlobalDataE"})
        EXPECT_EQ(library.Symbol(hidden), nullptr) << hidden;
}

TEST_F(UpdaterEntry, AnUnknownModeShowsOneBoxAndAnswersThreeWithoutADialog) {
    LoadedLibrary library;
    ASSERT_TRUE(library.Loaded()) << ::dlerror();
    // A value outside the modes the other tests use (0, 1 and 2). It must come back unchanged, and
    // the box has no owner because no dialog exists at that time.
    std::int32_t mode = 7;
    EXPECT_EQ(library.Objects().runUpdater(nullptr, &mode), kRunFinished);
    EXPECT_EQ(mode, 7);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, u"unknown flag");
    EXPECT_EQ(backEnd.boxes[0].type, platform::MB_ICONWARNING);
    EXPECT_FALSE(backEnd.boxes[0].owned);
    EXPECT_TRUE(backEnd.dialogs.empty());
}

TEST_F(UpdaterEntry, WithoutAnInstalledListTheU01BoxComesFirstAndStartIsDisabled) {
    LoadedLibrary library;
    ASSERT_TRUE(library.Loaded()) << ::dlerror();
    // This step runs while the dialog is open, so finding one box already recorded proves the
    // order. Repair stays enabled although start does not.
    backEnd.script.push_back([this](RecordingDialog& dialog) {
        EXPECT_EQ(backEnd.boxes.size(), 1u) << "shown before the dialog";
        EXPECT_FALSE(dialog.Control(IDC_START)->enabled);
        EXPECT_TRUE(dialog.Control(IDC_REPAIR)->enabled);
        EXPECT_TRUE(dialog.Press(IDC_CANCEL));
    });
    std::int32_t mode = 0;
    EXPECT_EQ(library.Objects().runUpdater(nullptr, &mode), kRunFinished);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, FindUpdaterError(u"U01")->text);
    EXPECT_EQ(backEnd.boxes[0].type, platform::MB_OK) << "no icon";
    EXPECT_FALSE(backEnd.boxes[0].owned);
    ASSERT_EQ(backEnd.dialogs.size(), 1u);
    EXPECT_EQ(backEnd.dialogs[0].id, IDD_UPDATE);
}

TEST_F(UpdaterEntry, TheDialogsResultDecidesTheAnswerAndTheMode) {
    WriteInstalledList();
    LoadedLibrary library;
    ASSERT_TRUE(library.Loaded()) << ::dlerror();
    const UpdaterObjects objects = library.Objects();
    // One round: the message posted to the dialog, the result the dialog ends with, what
    // runUpdater answers and the mode it leaves. For example, UM_NEW_UPDATER_READY ends the dialog
    // with 4, which becomes kRunAgainWithNewLibrary and changes the mode from 0 to 1.
    struct Case {
        std::uint32_t posted;
        std::int32_t dialogResult, answer, mode;
    };
    for (const Case& c :
         {Case{UM_NEW_UPDATER_READY, 4, kRunAgainWithNewLibrary, 1},
          Case{UM_UPDATE_COMPLETE, 1, kRunFinished, 0}, Case{platform::WM_CLOSE, 2, kRunFinished, 0}}) {
        // Capturing the case by reference works because the step is used up by the runUpdater call
        // in the same round.
        backEnd.script.push_back([&c](RecordingDialog& dialog) { dialog.Post(c.posted); });
        // Set anew each round, as the first case leaves 1 in it.
        std::int32_t mode = 0;
        EXPECT_EQ(objects.runUpdater(nullptr, &mode), c.answer) << c.posted;
        EXPECT_EQ(mode, c.mode) << c.posted;
        EXPECT_EQ(backEnd.dialogs.back().result, c.dialogResult) << c.posted;
    }
    EXPECT_TRUE(backEnd.boxes.empty());
}

// A library loaded again after a self-update starts from a zero record: start enabled is clear.
TEST_F(UpdaterEntry, AfterUnloadingAndLoadingAgainStartEnabledIsClear) {
    WriteInstalledList();
    LoadedLibrary library;
    ASSERT_TRUE(library.Loaded()) << ::dlerror();
    PressCancel();
    std::int32_t mode = 0;
    // This run has to leave the start-enabled flag set in the library's own record; without that,
    // the clear flag seen after reloading would prove nothing.
    library.Objects().runUpdater(nullptr, &mode);
    ASSERT_EQ(backEnd.dialogs.size(), 1u);
    EXPECT_TRUE(backEnd.dialogs[0].controls.at(IDC_START).enabled);

    // The object stays in scope with a null handle. Were the library still resident, the next
    // dlopen would return the same image with its old globals, so the unload is confirmed before
    // loading again.
    library.Unload();
    EXPECT_FALSE(StillLoaded()) << "dlclose unloads the library";
    LoadedLibrary again;
    ASSERT_TRUE(again.Loaded()) << ::dlerror();
    PressCancel();
    // Mode 1 shows the flag as the fresh load left it, even though the installed list is still
    // there.
    mode = 1;
    EXPECT_EQ(again.Objects().runUpdater(nullptr, &mode), kRunFinished);
    ASSERT_EQ(backEnd.dialogs.size(), 2u);
    EXPECT_FALSE(backEnd.dialogs[1].controls.at(IDC_START).enabled);
}

TEST_F(UpdaterEntry, ModeTwoListsTheInstallFolderBeforeTheDialog) {
    // No "patch.lst" exists beforehand, so the missing U01 box shows that the list was made before
    // it was looked for. The single record read back below also shows that the list does not
    // contain itself.
    folder.Write("KQClient", "client bytes");
    LoadedLibrary library;
    ASSERT_TRUE(library.Loaded()) << ::dlerror();
    PressCancel();
    std::int32_t mode = 2;
    EXPECT_EQ(library.Objects().runUpdater(nullptr, &mode), kRunFinished);
    EXPECT_TRUE(backEnd.boxes.empty());
    EXPECT_TRUE(backEnd.dialogs[0].controls.at(IDC_START).enabled);
    patchList written;
    ASSERT_TRUE(ReadFileList(written, u".\\patch.lst"));
    ASSERT_EQ(written.records.size(), 1u);
    EXPECT_EQ(written.records[0].path, u"KQClient");
}

TEST_F(UpdaterEntry, ModeTwoThatCannotWriteTheListShowsU04AndDisablesStart) {
    // A folder with the list's name cannot be opened for writing as a file, whatever rights the
    // user has. The dialog still opens after the warning, but without start.
    std::filesystem::create_directory(folder.Path() / "patch.lst");
    LoadedLibrary library;
    ASSERT_TRUE(library.Loaded()) << ::dlerror();
    PressCancel();
    std::int32_t mode = 2;
    EXPECT_EQ(library.Objects().runUpdater(nullptr, &mode), kRunFinished);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, FindUpdaterError(u"U04")->text);
    EXPECT_EQ(backEnd.boxes[0].type, platform::MB_ICONWARNING);
    EXPECT_FALSE(backEnd.dialogs[0].controls.at(IDC_START).enabled);
}

}  // namespace
}  // namespace updater
