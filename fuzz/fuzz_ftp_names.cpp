// Names a server's listing might offer, through the checks that stand between them and the disk: the
// FTP library's check of a name it writes and the patch library's mapping of a listing name to a local
// name. Every name that passes is one name that stays in its folder, and the mapping answers only names
// that the library's check passes.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/ftpClient.h"
#include "platform/ftp/ListingName.h"

namespace {

// A folder that does not exist, so the mapping finds no file and keeps the listing's spelling.
constexpr std::u16string_view kLocalFolder = u"\\kq-fuzz-ftp-names-absent\\into\\";
const std::filesystem::path kDiskFolder = "/kq-fuzz-ftp-names-absent/into";

void CheckStaysInside(const std::string& name) {
    const std::filesystem::path path = (kDiskFolder / name).lexically_normal();
    if (path.parent_path() != kDiskFolder || path.filename() != name) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (platform::ftp::IsPlainListingName(name)) CheckStaysInside(name);
    const std::string local = LocalNameOfListing(kLocalFolder, name);
    if (!local.empty()) {
        if (!platform::ftp::IsPlainListingName(local)) std::abort();
        CheckStaysInside(local);
    }
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    // Names as the update server's listing gives the lists' files: their record names in the ANSI code
    // page, written by our conversion.
    for (const std::u16string_view wide : {u"patch.lst", u"patch_list.md5", u"KQUPDATER.dll",
                                           u"\u8cc7\u6599.dat", u"\u30bd\u30d5\u30c8.bin"}) {
        std::string ansi;
        AnsiFromWide(wide, ansi);
        seeds.push_back(ansi);
    }
    for (const char* hostile : {"..", ".", "a/b", "a\\b", "c:x", "x\r\n", ""}) seeds.emplace_back(hostile);
    return seeds;
}
