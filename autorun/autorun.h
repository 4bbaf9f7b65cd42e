#pragma once
// The disc's autorun: with a graphics set-up new enough it opens the game's installer, otherwise it asks
// whether to run the graphics set-up that lies on the disc.
#include <cstdint>
#include <functional>
#include <string>

namespace autorun {

// The set-up library's version query: the version and the revision, true on success.
using VersionQuery = std::function<bool(std::uint32_t& version, std::uint32_t& revision)>;

// The whole program; its exit code, always 0. The files are opened relative to the program's folder.
int RunAutorun(const VersionQuery& query, const std::string& programFolder);

// The query over the OpenGL probe: a 3.3 core context answers 9 and 904, an older context 9 and 901,
// none a failure.
bool GetDirectXVersion(std::uint32_t& version, std::uint32_t& revision);

// Relative to the program's folder.
inline constexpr const char* kInstaller = "KQTA/setup";
inline constexpr const char* kDirectXSetup = "DirectX9/dxsetup";

}  // namespace autorun
