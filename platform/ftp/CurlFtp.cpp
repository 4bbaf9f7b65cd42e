// The FTP library over libcurl. One easy handle is one control connection: Open logs in with a request
// that transfers nothing, and the gets reuse the connection it left in the handle.
#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file/FileCopy.h"
#include "platform/ftp/FtpConnection.h"
#include "platform/ftp/ListingName.h"
#include "platform/ftp/PartialFiles.h"
#include "platform/text/Cp932.h"

namespace platform::ftp {

namespace {

constexpr long kConnectTimeoutMs = 30000;
// Counted in seconds, unlike the connect timeout above, because the two libcurl options take
// different units.
constexpr long kResponseTimeoutS = 60;

// Success stays 0 and an error turns negative: CURLE_COULDNT_CONNECT, 7, gives -7.
// IsCertificateFailure compares through the same mapping.
int Failure(CURLcode code) { return code == CURLE_OK ? 0 : -static_cast<int>(code); }

// The remote path for the URL: "\" (a byte of its own, not the second byte of a double-byte character)
// becomes "/", and every byte but the unreserved ones, "/" and the wildcards of the last part is escaped.
std::string UrlPath(std::string_view remote) {
    std::string slashed;
    for (std::size_t i = 0; i < remote.size(); ++i) {
        const auto byte = static_cast<unsigned char>(remote[i]);
        // A lead byte takes the next byte along unchanged: 95 5C is one character whose second
        // byte equals "\", and turning that into "/" would cut the name in two. A lead byte at the
        // very end has no partner and goes through the other branch.
        if (IsCp932LeadByte(byte) && i + 1 < remote.size()) {
            slashed += remote[i];
            slashed += remote[++i];
        } else {
            slashed += byte == '\\' ? '/' : remote[i];
        }
    }
    // Taken after the backslashes have become slashes, or a "\" would not count as a separator.
    // "a*\b*.txt" becomes "/a%2A/b*.txt": the star in the folder is escaped, the one in the last
    // part stays a wildcard.
    const std::size_t lastPart = slashed.rfind('/') == std::string::npos ? 0 : slashed.rfind('/') + 1;
    std::string path = "/";
    constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < slashed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(slashed[i]);
        const bool wildcard = i >= lastPart && (byte == '*' || byte == '?');
        const bool unreserved =
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        if (unreserved || byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/' ||
            wildcard) {
            path += static_cast<char>(byte);
        } else {
            path += '%';
            // High half first, so a space, 0x20, becomes "%20". The byte is unsigned, which keeps
            // both indexes within 0 to 15 for values from 0x80 up.
            path += kHex[byte >> 4];
            path += kHex[byte & 0xF];
        }
    }
    return path;
}

// The -1 for a character that is no hex digit lets Unescaped tell an escape from a plain percent
// sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The pattern as the URL carries it, its escapes undone.
std::string Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits have to be present and valid, otherwise the percent sign is copied like any
        // other byte: "a%20b" gives "a b", while "50%" and "%zz" stay as they are.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            plain += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// "*" any run of bytes, "?" one byte, every other byte itself ignoring the case of A-Z (the lists were
// made where names ignore case). Backtracks only to the last "*", so the time stays proportional to the
// product of the lengths.
bool Matches(std::string_view pattern, std::string_view name) {
    // star is the place of the last "*" passed in the pattern, and resume is where in the name the
    // run it covers ends at present.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one more byte and tries the rest again. For "*ab" against
            // "aab", the "b" fails on the second "a", resume goes from 0 to 1, and "ab" then
            // matches from there.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so the match holds if nothing but stars was left in the pattern.
    return p == pattern.size();
}

// The library hands its pattern over as the URL spells it.
int MatchListingName(void*, const char* pattern, const char* name) {
    return Matches(Unescaped(pattern), name) ? CURL_FNMATCHFUNC_MATCH : CURL_FNMATCHFUNC_NOMATCH;
}

// Open, GetFiles and Close use the handle without a lock, so they must not overlap. Interrupt and
// BytesTransferred touch only locked or atomic state and can come from another thread meanwhile.
// The handle holds this object's address for its callbacks, so the object has to outlive it.
class CurlConnection final : public Connection {
  public:
    explicit CurlConnection(std::size_t bufferSize) : bufferSize_(bufferSize) {}
    // Cleaning up the handle can call CloseSocket on this object, which needs the mutex and the
    // socket list, so it happens here, before the members are destroyed.
    ~CurlConnection() override { Close(); }

    int Open(ConnectionInfo& info) override;
    int GetFiles(ConnectionInfo& info, const GetRequest& request) override;
    int Close() override;
    void Interrupt() override;
    std::uint64_t BytesTransferred() const override { return bytes_.load(); }

  private:
    // One file of a get while it is written.
    struct Transfer {
        CurlConnection* connection;
        ConnectionInfo* info;
        const GetRequest* request;
        // Open only while a file is being received; Write and ChunkEnds go by this to tell whether
        // there is a file to work on.
        file::Descriptor file;
        // Once ChunkBegins has returned, a non-empty temporary names a partial file made by this
        // get, which Discard may remove.
        std::string temporary, final;
        // The size the listing gives, or -1; bytes written to the file so far.
        std::int64_t expected = -1;
        std::int64_t written = 0;
    };

    bool SetUrl(const ConnectionInfo& info, const std::string& path);
    static curl_socket_t OpenSocket(void* self, curlsocktype, curl_sockaddr* address);
    static int CloseSocket(void* self, curl_socket_t socket);
    static int TransferInfo(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static long ChunkBegins(const void* fileInfo, void* transfer, int remains);
    static long ChunkEnds(void* transfer);
    static std::size_t Write(char* bytes, std::size_t size, std::size_t count, void* transfer);
    static void Discard(Transfer& transfer);

    const std::size_t bufferSize_;
    // Null while there is no connection; GetFiles then refuses.
    CURL* easy_ = nullptr;
    // Adds up over the life of the object; a new Open does not set it back.
    std::atomic<std::uint64_t> bytes_{0};
    // Guards the sockets against an Interrupt from another thread while the handle opens or closes them.
    std::mutex socketsLock_;
    std::vector<curl_socket_t> sockets_;
    // Stays set until the next Open, so a later get on the same connection is aborted as well.
    bool interrupted_ = false;
};

bool CurlConnection::SetUrl(const ConnectionInfo& info, const std::string& path) {
    // curl_url can return null; the chain below then stops at its first test, and both release
    // calls accept null.
    CURLU* url = curl_url();
    const std::string port = std::to_string(info.port);
    // The host is taken as a host alone: a text that would add a user, a path or a query is refused.
    const bool parsed = url != nullptr && curl_url_set(url, CURLUPART_SCHEME, "ftp", 0) == CURLUE_OK &&
                        curl_url_set(url, CURLUPART_HOST, info.host, 0) == CURLUE_OK &&
                        curl_url_set(url, CURLUPART_PORT, port.c_str(), 0) == CURLUE_OK &&
                        curl_url_set(url, CURLUPART_PATH, path.c_str(), 0) == CURLUE_OK;
    char* text = nullptr;
    const bool made = parsed && curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK;
    // libcurl keeps its own copy of the URL, so the text can be freed right after. The path came
    // in already escaped, and the flags of 0 above keep it from being escaped twice.
    const bool set = made && curl_easy_setopt(easy_, CURLOPT_URL, text) == CURLE_OK;
    curl_free(text);
    curl_url_cleanup(url);
    return set;
}

int CurlConnection::Open(ConnectionInfo& info) {
    // Has to run before the lock below is taken: closing the old handle calls CloseSocket, which
    // locks the same mutex, and that mutex is not recursive.
    Close();
    {
        std::lock_guard lock(socketsLock_);
        interrupted_ = false;
    }
    easy_ = curl_easy_init();
    if (easy_ == nullptr) return -static_cast<int>(CURLE_FAILED_INIT);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps libcurl from using signals for its timeouts, since those act on the whole process and
    // do not suit several threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, static_cast<long>(bufferSize_));
    curl_easy_setopt(easy_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_FTP_RESPONSE_TIMEOUT, kResponseTimeoutS);
    curl_easy_setopt(easy_, CURLOPT_USERNAME, info.user);
    curl_easy_setopt(easy_, CURLOPT_PASSWORD, info.password);
    curl_easy_setopt(easy_, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &CurlConnection::OpenSocket);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &CurlConnection::CloseSocket);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
    // libcurl calls TransferInfo only with this at 0; without it the interrupted flag would not be
    // looked at during a transfer.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlConnection::TransferInfo);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    if (!SetUrl(info, "/")) {
        Close();
        return -static_cast<int>(CURLE_URL_MALFORMAT);
    }
    const CURLcode code = curl_easy_perform(easy_);
    if (code != CURLE_OK) Close();
    return Failure(code);
}

int CurlConnection::GetFiles(ConnectionInfo& info, const GetRequest& request) {
    if (easy_ == nullptr) return -static_cast<int>(CURLE_COULDNT_CONNECT);
    if (!SetUrl(info, UrlPath(request.remotePattern))) return -static_cast<int>(CURLE_URL_MALFORMAT);
    Transfer transfer{this, &info, &request, {}, {}, {}};
    // Options stay on the handle between requests, so the NOBODY that Open set has to be undone
    // before anything can be transferred.
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(easy_, CURLOPT_WILDCARDMATCH, 1L);
    curl_easy_setopt(easy_, CURLOPT_FNMATCH_FUNCTION, &MatchListingName);
    curl_easy_setopt(easy_, CURLOPT_CHUNK_BGN_FUNCTION, &CurlConnection::ChunkBegins);
    curl_easy_setopt(easy_, CURLOPT_CHUNK_END_FUNCTION, &CurlConnection::ChunkEnds);
    curl_easy_setopt(easy_, CURLOPT_CHUNK_DATA, &transfer);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlConnection::Write);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(info.stallBytesPerSecond));
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(info.stallSeconds));
    const CURLcode code = curl_easy_perform(easy_);
    // A request that breaks off can leave a file half received. After a file that ended well, the
    // descriptor and the temporary name are already empty and this does nothing.
    Discard(transfer);
    // The handle lives on after this function, but transfer does not, so its address must not stay
    // behind.
    curl_easy_setopt(easy_, CURLOPT_CHUNK_DATA, nullptr);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, nullptr);
    return Failure(code);
}

int CurlConnection::Close() {
    // A second Close, or one after a failed Open, finds null and does nothing.
    if (easy_ == nullptr) return 0;
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
    return 0;
}

void CurlConnection::Interrupt() {
    std::lock_guard lock(socketsLock_);
    interrupted_ = true;
    // Shut down, not closed: libcurl still owns the descriptors and closes them through
    // CloseSocket. A thread waiting on one of them wakes up.
    for (const curl_socket_t socket : sockets_) ::shutdown(socket, SHUT_RDWR);
}

curl_socket_t CurlConnection::OpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto& connection = *static_cast<CurlConnection*>(self);
    std::lock_guard lock(connection.socketsLock_);
    // Flag and list are handled under one lock, so an Interrupt either comes first and no socket
    // is made, or comes later and finds the socket in the list.
    if (connection.interrupted_) return CURL_SOCKET_BAD;
    const curl_socket_t socket =
        ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD) connection.sockets_.push_back(socket);
    return socket;
}

int CurlConnection::CloseSocket(void* self, curl_socket_t socket) {
    auto& connection = *static_cast<CurlConnection*>(self);
    std::lock_guard lock(connection.socketsLock_);
    // Taken off the list before the close and under the same lock, or an Interrupt could shut down
    // a descriptor number the system had already given to something else.
    std::erase(connection.sockets_, socket);
    return ::close(socket);
}

int CurlConnection::TransferInfo(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& connection = *static_cast<CurlConnection*>(self);
    std::lock_guard lock(connection.socketsLock_);
    // Any answer but 0 makes libcurl abort; the caller of the get then receives -42, from
    // CURLE_ABORTED_BY_CALLBACK.
    return connection.interrupted_ ? 1 : 0;
}

long CurlConnection::ChunkBegins(const void* fileInfo, void* data, int) {
    auto& transfer = *static_cast<Transfer*>(data);
    const auto& entry = *static_cast<const curl_fileinfo*>(fileInfo);
    if (entry.filetype != CURLFILETYPE_FILE || entry.filename == nullptr) return CURL_CHUNK_BGN_FUNC_SKIP;
    const std::string name = transfer.request->localName ? transfer.request->localName(entry.filename)
                                                         : std::string(entry.filename);
    // Checked after localName has run, so the test covers the name that will be used on disk,
    // whichever way it was found.
    if (!IsPlainListingName(name)) return CURL_CHUNK_BGN_FUNC_SKIP;
    transfer.final = name;
    // Tries up to 100 partial names, 0 to 99, moving on only when a name is already taken.
    for (int attempt = 0; attempt < 100 && !transfer.file; ++attempt) {
        transfer.temporary = PartialName(transfer.final, attempt);
        transfer.file = file::CreateExclusiveIn(transfer.request->localFolder, transfer.temporary);
        // A name taken by a link is no leftover of an earlier get: the write fails rather than pass it.
        if (!transfer.file && errno != EEXIST) break;
    }
    if (!transfer.file) {
        // Nothing was created, so the last name tried may be another's file; clearing it keeps
        // Discard from removing that file.
        transfer.temporary.clear();
        return CURL_CHUNK_BGN_FUNC_FAIL;
    }
    // With no size in the listing, ChunkEnds cannot compare lengths and accepts what arrived.
    transfer.expected = (entry.flags & CURLFINFOFLAG_KNOWN_SIZE) != 0 ? entry.size : -1;
    // The same Transfer serves all files of a get, so the count starts again for each.
    transfer.written = 0;
    if (transfer.info->progress != nullptr) transfer.info->progress(*transfer.info, kTransferBegins);
    return CURL_CHUNK_BGN_FUNC_OK;
}

long CurlConnection::ChunkEnds(void* data) {
    auto& transfer = *static_cast<Transfer*>(data);
    if (!transfer.file) return CURL_CHUNK_END_FUNC_OK;  // a skipped file
    // The library ends a chunk whether or not its transfer failed; only a file of the listed size is whole.
    if (transfer.expected >= 0 && transfer.written != transfer.expected) {
        Discard(transfer);
        return CURL_CHUNK_END_FUNC_FAIL;
    }
    // Closes the file before the rename. The final name is given only past the size check, so a
    // file cut short does not appear under it.
    transfer.file = {};
    if (!file::RenameIn(transfer.request->localFolder, transfer.temporary, transfer.final)) {
        Discard(transfer);
        return CURL_CHUNK_END_FUNC_FAIL;
    }
    // The partial name no longer exists; clearing it leaves the Discard at the end of GetFiles
    // nothing to remove.
    transfer.temporary.clear();
    if (transfer.info->progress != nullptr) transfer.info->progress(*transfer.info, kTransferEnds);
    return CURL_CHUNK_END_FUNC_OK;
}

std::size_t CurlConnection::Write(char* bytes, std::size_t size, std::size_t count, void* data) {
    auto& transfer = *static_cast<Transfer*>(data);
    const std::size_t length = size * count;
    if (!transfer.file) return 0;  // bytes with no file of ours to take them fail the transfer
    std::size_t written = 0;
    while (written < length) {
        // A write may take fewer bytes than offered: if 1000 of 4096 are taken, the next round
        // offers the remaining 3096.
        const ssize_t n = ::write(transfer.file.Get(), bytes + written, length - written);
        if (n <= 0) return 0;  // fails the transfer
        written += static_cast<std::size_t>(n);
    }
    transfer.written += static_cast<std::int64_t>(length);
    transfer.connection->bytes_ += length;
    if (transfer.info->progress != nullptr) transfer.info->progress(*transfer.info, kTransferAdvances);
    // libcurl treats any count other than the one it passed in as a failed write.
    return length;
}

// A file that did not arrive whole leaves nothing behind.
void CurlConnection::Discard(Transfer& transfer) {
    // Closes first, then removes. Both fields end up empty, so a second call, as when GetFiles
    // follows a failed ChunkEnds, does nothing.
    transfer.file = {};
    if (!transfer.temporary.empty()) file::RemoveFileIn(transfer.request->localFolder, transfer.temporary);
    transfer.temporary.clear();
}

class CurlFtpLibrary final : public Library {
  public:
    int Init() override {
        // The global set-up runs once even if several threads call Init together; later calls
        // return the stored result, a failure included.
        std::call_once(once_, [this] { result_ = Failure(curl_global_init(CURL_GLOBAL_DEFAULT)); });
        return result_;
    }
    std::unique_ptr<Connection> NewConnection(std::size_t bufferSize) override {
        // CURL_MAX_WRITE_SIZE is 16384, so the smallest size accepted is 512 bytes; sizes outside
        // the range give null, not an adjusted buffer.
        if (bufferSize < CURL_MAX_WRITE_SIZE / 32 || bufferSize > CURL_MAX_READ_SIZE) return nullptr;
        return std::make_unique<CurlConnection>(bufferSize);
    }

  private:
    std::once_flag once_;
    int result_ = 0;
};

}  // namespace

Library& CurlLibrary() {
    // Built at the first call and shared by all callers, so the once flag in it covers the whole
    // program.
    static CurlFtpLibrary library;
    return library;
}

bool IsCertificateFailure(int result) {
    // Results are compared in their negated form: CURLE_PEER_FAILED_VERIFICATION, 60, matches -60
    // and not 60.
    for (const CURLcode code : {CURLE_PEER_FAILED_VERIFICATION, CURLE_SSL_ISSUER_ERROR,
                                CURLE_SSL_INVALIDCERTSTATUS, CURLE_SSL_PINNEDPUBKEYNOTMATCH}) {
        if (result == Failure(code)) return true;
    }
    return false;
}

}  // namespace platform::ftp
