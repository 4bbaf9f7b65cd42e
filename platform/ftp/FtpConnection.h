#pragma once
// The FTP library of the patch library: a connection record, connections that open with a login, get
// the files matching a remote pattern into a local folder and close, and the library that makes them.
// Transfers are binary, never recurse into remote folders, and use TLS whenever the server offers it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::ftp {

// Each text field holds a NUL-terminated text of at most 63 bytes.
inline constexpr std::size_t kTextField = 64;

// The messages a transfer hands the progress routine.
inline constexpr int kTransferBegins = 1;
inline constexpr int kTransferAdvances = 2;
inline constexpr int kTransferEnds = 3;

// A get whose connection carries fewer than kStallBytesPerSecond bytes a second for kStallSeconds fails
// as a dropped one does, so a server that keeps a transfer open and sends nothing cannot hold it for ever.
inline constexpr std::uint32_t kStallBytesPerSecond = 1;
inline constexpr std::uint32_t kStallSeconds = 60;

struct ConnectionInfo {
    char host[kTextField] = {};
    char user[kTextField] = {};
    char password[kTextField] = {};
    unsigned port = 21;
    // Called on the transferring thread; owner is where the routine finds its caller.
    void (*progress)(ConnectionInfo& info, int message) = nullptr;
    void* owner = nullptr;
    // The stalled-transfer bound of the gets (tests shorten it).
    std::uint32_t stallBytesPerSecond = kStallBytesPerSecond;
    std::uint32_t stallSeconds = kStallSeconds;
};

struct GetRequest {
    // A server path whose last part may hold "*" and "?"; "\" separates folders as "/" does.
    std::string remotePattern;
    // The local folder the files are written into, open (O_PATH will do) and kept open by the caller; each
    // file is made, renamed and removed there by its name alone, never through a link.
    int localFolder = -1;
    // The local name for a name of the server's listing; an empty answer skips the file. The answer is
    // written only when it is a plain listing name (IsPlainListingName).
    std::function<std::string(std::string_view listingName)> localName;
};

// Results are 0 or more on success and negative on failure.
class Connection {
  public:
    virtual ~Connection() = default;
    // Connects and logs in with the record's host, port, user and password; an open connection is
    // closed first.
    virtual int Open(ConnectionInfo& info) = 0;
    // Every remote file (no folder) that matches the pattern, each written under a temporary name in the
    // local folder and renamed to its own name when it is whole. Needs an open connection. A transfer
    // that stalls beyond the record's bound fails, and so does one whose temporary name holds a link.
    virtual int GetFiles(ConnectionInfo& info, const GetRequest& request) = 0;
    // Ends the connection; closing a closed one does nothing and succeeds.
    virtual int Close() = 0;
    // From any thread: the transfer in progress fails within a second and every socket of the
    // connection is shut down; the connection stays to be closed by its own thread. Open clears it.
    virtual void Interrupt() = 0;
    // Bytes received by the transfers since the connection was made.
    virtual std::uint64_t BytesTransferred() const = 0;
};

class Library {
  public:
    virtual ~Library() = default;
    // Prepares the library once for the process; 0 or a negative code.
    virtual int Init() = 0;
    // A closed connection with a transfer buffer of the given size; null when it cannot be made.
    virtual std::unique_ptr<Connection> NewConnection(std::size_t bufferSize) = 0;
};

// The library over libcurl.
Library& CurlLibrary();

// Whether a failed result of the libcurl library is the server's certificate failing verification (when
// the server offered TLS): a fault of the server's set-up that no further attempt mends.
bool IsCertificateFailure(int result);

}  // namespace platform::ftp
