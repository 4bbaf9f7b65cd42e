/*
 * Points the engine's global file system, file and path objects at in-memory ones for the length
 * of a test and puts the former globals back afterwards. Derived tests add weapon parts and lists
 * to the file system and read the reported error codes from codes.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "tests/support/ObjectDataFiles.h"

namespace objdatatest {

// An in-memory file system as the engine's, and the asset library's error codes collected.
class ObjectDataTest : public testing::Test {
  protected:
    ObjectDataTest() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pPath = &paths;
        CXmRootManager::GetInstance().GetErrorLog().SetHandler(
            [this](int32_t code, const char16_t*, const char16_t*) { return codes.push_back(code), 0; });
    }
    ~ObjectDataTest() override {
        // The handler captures this fixture, so it has to go before the fixture does; otherwise a
        // later error would write to a destroyed list.
        CXmRootManager::GetInstance().GetErrorLog().SetHandler(nullptr);
        *QN::g_pGlobal = saved_;
    }

    // The part as a file of the weapon folder.
    void AddPart(const std::string& name, const testsupport::WeaponPartFixture& part) {
        files.AddFile("resource/OBJECT/OBJ_0007/" + name, testsupport::WriteWeaponPart(part));
    }
    void AddWeaponList(const std::vector<testsupport::WeaponListEntryFixture>& entries) {
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf", testsupport::WriteWeaponList(entries));
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::vector<int32_t> codes;

  private:
    tagQN_GLOBAL saved_;
};

}  // namespace objdatatest
