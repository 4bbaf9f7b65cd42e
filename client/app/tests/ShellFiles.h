#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/tests/FakeShellDevices.h"
#include "platform/text/Cp932.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

// An engine block whose file factory works on files held in memory.
struct MemoryShellFiles {
    MemoryShellFiles() {
        shell.block.pFileSystem = &files;
        shell.block.pFile = &factory;
    }

    // The text as code page 932 bytes, as the client's narrow files hold it.
    static std::vector<uint8_t> Cp932(std::u16string_view text) {
        std::string bytes = platform::EncodeCp932(text).value();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    QnMemoryFileSystem files;
    CQnFile factory{files};
    ScopedShellBlock shell;
};
