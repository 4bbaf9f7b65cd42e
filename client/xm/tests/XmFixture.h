#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace xmtest {

struct Report {
    int32_t code;
    std::u16string line;
};

// Files in memory behind the engine's file service, and the library's reports and dump lines caught.
class XmFileTest : public testing::Test {
  protected:
    XmFileTest() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        CXmRootManager::GetInstance().GetErrorLog().SetHandler(
            [this](int32_t code, const char16_t*, const char16_t* line) {
                reports.push_back({code, line});
                return 0;
            });
    }
    ~XmFileTest() override {
        CXmRootManager::GetInstance().GetErrorLog().SetHandler(nullptr);
        *QN::g_pGlobal = saved_;
    }

    std::vector<int32_t> Codes() const {
        std::vector<int32_t> codes;
        for (const Report& r : reports) codes.push_back(r.code);
        return codes;
    }
    // The lines the action writes to the log, joined.
    static std::u16string DumpOf(const std::function<void()>& action) {
        std::u16string text;
        CXmErrorLog& log = CXmRootManager::GetInstance().GetErrorLog();
        log.SetFlags(CXmErrorLog::kToHistory);
        const size_t from = log.History().size();
        action();
        text = log.History().substr(from);
        log.SetFlags(0);
        // Each history line starts with its time and a tab.
        std::u16string lines;
        for (size_t at = 0; at < text.size();) {
            const size_t tab = text.find(u'\t', at), end = text.find(u"\r\n", at);
            if (tab == std::u16string::npos || end == std::u16string::npos) break;
            lines += text.substr(tab + 1, end + 2 - tab - 1);
            at = end + 2;
        }
        return lines;
    }
    // A file the action writes through the engine's file service, and its bytes.
    std::vector<uint8_t> Written(const char16_t* path, const std::function<bool(tagQN_FILE*)>& write) {
        tagQN_FILE* out = file.CreateFileObject(path, kQnGenericWrite, kQnCreateAlways, 0, 1);
        EXPECT_NE(out, nullptr);
        EXPECT_TRUE(write(out));
        file.DeleteFileObject(out);
        const std::string narrow(path, path + std::char_traits<char16_t>::length(path));
        return files.Contents(narrow).value_or(std::vector<uint8_t>{});
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    std::vector<Report> reports;

  private:
    tagQN_GLOBAL saved_;
};

}  // namespace xmtest
