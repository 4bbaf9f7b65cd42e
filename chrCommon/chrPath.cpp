#include "chrCommon/chrPath.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace devUZI {
namespace {

constexpr std::size_t kMaxPartBytes = 255;

void AssignPart(chrMString& out, std::string_view part) {
    if (part.size() > kMaxPartBytes) part = part.substr(0, kMaxPartBytes);
    out.AssignBytes(std::int32_t(part.size()), part.data());
}

std::mutex programPathLock;
std::string programPathOverride;

}  // namespace

bool chrGetFullPathName(chrMString& out, const char* name) {
    if (name && *name) {
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(name, error);
        if (!error) {
            out.FreeBuffer();
            out.Assign(full.lexically_normal().c_str());
            return true;
        }
    }
    out.FreeBuffer();
    out.Assign(name);
    return false;
}

chrPathParts chrSplitPath(const char* path) {
    const std::string_view text = path ? path : "";
    const std::size_t separator = text.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::string_view name = text.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    chrPathParts parts;
    AssignPart(parts.folder, text.substr(0, nameStart));
    AssignPart(parts.baseName, name.substr(0, dot));
    if (dot != std::string_view::npos) AssignPart(parts.extension, name.substr(dot + 1));
    return parts;
}

void chrSplitBaseName(const char* path, chrMString& out) {
    out.FreeBuffer();
    out = chrSplitPath(path).baseName;
}

void chrSplitNameAndExtension(const char* path, chrMString& out) {
    const chrPathParts parts = chrSplitPath(path);
    out.FreeBuffer();
    out = parts.baseName;
    if (!parts.extension.IsEmpty()) {
        out += '.';
        out += parts.extension;
    }
}

chrMString chrGetProgramPath() {
    {
        std::lock_guard lock(programPathLock);
        if (!programPathOverride.empty()) return chrMString(programPathOverride.c_str());
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? chrMString() : chrMString(program.c_str());
}

void chrSetProgramPath(const char* path) {
    std::lock_guard lock(programPathLock);
    programPathOverride = path ? path : "";
}

}  // namespace devUZI
