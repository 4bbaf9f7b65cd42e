#pragma once

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace testsupport {

// The engine's file factory over files held in memory for the life of the object; the factory found
// before comes back afterwards.
class ScopedMemoryFiles {
  public:
    ScopedMemoryFiles() : savedSystem_(QN::g_pGlobal->pFileSystem), savedFactory_(QN::g_pGlobal->pFile) {
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &factory;
    }
    ~ScopedMemoryFiles() {
        QN::g_pGlobal->pFileSystem = savedSystem_;
        QN::g_pGlobal->pFile = savedFactory_;
    }
    ScopedMemoryFiles(const ScopedMemoryFiles&) = delete;
    ScopedMemoryFiles& operator=(const ScopedMemoryFiles&) = delete;

    QnMemoryFileSystem files;
    CQnFile factory{files};

  private:
    QnFileSystem* savedSystem_;
    CQnFile* savedFactory_;
};

}  // namespace testsupport
