#pragma once
// The thin layer between the update machine and the FTP library: the server's host, port, user and
// password in the connection record, and remote files fetched into a local folder.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file/ReadBeneath.h"
#include "platform/ftp/FtpConnection.h"

// The local name of a file that the server's listing offers for the local folder: the listing's ANSI
// name in the disk's spelling (a file already there under another case keeps its own). Empty when the
// name is no single plain name, so the file is not written.
std::string LocalNameOfListing(std::u16string_view localFolder, std::string_view listingName);

class ftpClient {
  public:
    explicit ftpClient(platform::ftp::Library& library) : library(library) {}

    // Host, user and password in the ANSI code page, each cut to 63 bytes; the port widened. Does not
    // connect.
    void SetConnection(std::u16string_view host, std::uint16_t port, std::u16string_view user,
                       std::u16string_view password);
    // Every remote file matching the remote path or pattern (in the ANSI code page; no recursion,
    // wildcards on, binary) into the open folder, each under its name as the disk spells it in
    // localFolder (a path of the lists naming the same folder); the library's result, negative on
    // failure.
    int GetFile(std::u16string_view remote, const platform::file::Descriptor& folder,
                std::u16string_view localFolder);

    platform::ftp::Library& library;
    platform::ftp::ConnectionInfo info;
    // Made once by the machine's set-up and kept for the machine's life, so a cancel from another thread
    // always finds the connection it interrupts.
    std::unique_ptr<platform::ftp::Connection> connection;
};
