/*
 * Fills the connection record that GetFile hands to the library and turns names from the server's
 * listing into local names. SetConnection has to come before GetFile, which passes the record
 * along as it stands. The library then works on the open folder and asks LocalNameOfListing,
 * through the callback in the request, what a listed file is to be called.
 */
#include "patch_lib/ftpClient.h"

#include <algorithm>
#include <cstring>

#include "patch_lib/DiskPath.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/commonUtilFunc.h"
#include "platform/text/Utf8.h"

namespace {

// At most 63 bytes; the field's last byte keeps the terminating zero.
void CopyField(const std::string& text, char (&field)[platform::ftp::kTextField]) {
    const std::size_t length = std::min(text.size(), platform::ftp::kTextField - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, platform::ftp::kTextField - 1 - length);
}

}  // namespace

std::string LocalNameOfListing(std::u16string_view localFolder, std::string_view listingName) {
    std::u16string name;
    WideFromAnsi(listingName, name);
    // IsPlainRelativeName alone lets dir/sub pass, so separators are refused first: a listing may
    // name a file of this folder only.
    if (name.find_first_of(u"\\/") != std::u16string::npos || !IsPlainRelativeName(name)) return {};
    std::u16string path(localFolder);
    if (!path.empty() && path.back() != u'\\') path += u'\\';
    const std::string disk = DiskPath(path + name);
    // With no slash rfind gives npos, and npos + 1 is 0, so the whole string is kept.
    return disk.substr(disk.rfind('/') + 1);
}

void ftpClient::SetConnection(std::u16string_view host, std::uint16_t port, std::u16string_view user,
                              std::u16string_view password) {
    std::string ansi;
    AnsiFromWide(host, ansi);
    CopyField(ansi, info.host);
    AnsiFromWide(user, ansi);
    CopyField(ansi, info.user);
    AnsiFromWide(password, ansi);
    CopyField(ansi, info.password);
    std::fill(ansi.begin(), ansi.end(), '\0');
    info.port = port;
}

int ftpClient::GetFile(std::u16string_view remote, const platform::file::Descriptor& folder,
                       std::u16string_view localFolder) {
    if (!connection) return -1;
    platform::ftp::GetRequest request;
    AnsiFromWide(remote, request.remotePattern);
    request.localFolder = folder.Get();
    request.localName = [names = std::u16string(localFolder)](std::string_view listingName) {
        return LocalNameOfListing(names, listingName);
    };
    return connection->GetFiles(info, request);
}
