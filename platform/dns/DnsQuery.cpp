/*
 * Asks one server one question through c-ares and reduces the raw reply to matching records. Query
 * sets up a channel, hands c-ares a Pending on its own stack and runs a poll loop until OnAnswer
 * marks it done; OnAnswer passes any message received to ParseAnswer, which can also be called
 * alone. ParseAnswer walks the message with a Reader that checks lengths as it goes. Calls share
 * only the chosen port, the port read from the environment and the one-time library set-up.
 */
#include "platform/dns/DnsQuery.h"

#include <ares.h>
#include <arpa/nameser.h>
#include <poll.h>
#include <strings.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::dns {

namespace {

constexpr std::uint16_t kStandardPort = 53;
// 0 while SetServerPort has given none.
std::atomic<std::uint16_t> serverPort{0};

constexpr int kQueryTimeoutMs = 2000;
constexpr int kQueryTries = 2;
// A DNS header is six 16-bit fields, 6 * 2 = 12 bytes.
constexpr std::size_t kHeaderBytes = 12;
// Bounds the alias chain an answer can make us follow.
constexpr int kMaxAliases = 8;

// Used when c-ares ends the query without a message; when there is one, its own response code
// decides through FromRcode. Statuses not listed count as a bad packet.
int FromAresStatus(int status) {
    switch (status) {
        case ARES_SUCCESS:
            return kSuccess;
        case ARES_ENODATA:
            return kInfoNoRecords;
        case ARES_EFORMERR:
            return kErrorFormat;
        case ARES_ESERVFAIL:
            return kErrorServerFailure;
        case ARES_ENOTFOUND:
            return kErrorNameError;
        case ARES_ENOTIMP:
            return kErrorNotImplemented;
        case ARES_EREFUSED:
            return kErrorRefused;
        case ARES_EBADNAME:
            return kErrorInvalidName;
        case ARES_ETIMEOUT:
            return kErrorTimeout;
        case ARES_ECONNREFUSED:
            return kErrorConnectionRefused;
        case ARES_ENOMEM:
            return kErrorNotEnoughMemory;
        default:
            return kErrorBadPacket;
    }
}

int FromRcode(int rcode) {
    switch (rcode) {
        case ns_r_noerror:
            return kSuccess;
        case ns_r_formerr:
            return kErrorFormat;
        case ns_r_servfail:
            return kErrorServerFailure;
        case ns_r_nxdomain:
            return kErrorNameError;
        case ns_r_notimpl:
            return kErrorNotImplemented;
        case ns_r_refused:
            return kErrorRefused;
        default:
            return kErrorBadPacket;
    }
}

// A cursor over a message it does not copy, so the bytes must outlive it. It keeps offset_ at or
// below length_, which is why the unsigned subtractions in U16 and Skip cannot wrap. A failed read
// leaves the offset where it was.
class Reader {
  public:
    Reader(const std::uint8_t* message, std::size_t length) : message_(message), length_(length) {}

    bool U16(std::uint16_t& value) {
        if (length_ - offset_ < 2) return false;
        // Fields are big-endian on the wire: bytes 0x00 0x35 give 53.
        value = static_cast<std::uint16_t>(message_[offset_] << 8 | message_[offset_ + 1]);
        offset_ += 2;
        return true;
    }
    bool Skip(std::size_t n) {
        // Compares with what is left instead of adding n to the offset, so a large n cannot
        // overflow the check.
        if (length_ - offset_ < n) return false;
        offset_ += n;
        return true;
    }
    // A possibly compressed name; ares_expand_name checks every pointer against the message.
    bool Name(std::string& out) {
        if (offset_ >= length_) return false;
        char* expanded = nullptr;
        long used = 0;
        if (ares_expand_name(message_ + offset_, message_, static_cast<int>(length_), &expanded, &used) !=
            ARES_SUCCESS) {
            return false;
        }
        out = expanded;
        ares_free_string(expanded);
        // used counts the bytes taken at this place, not those behind a pointer: a name that is
        // just a pointer advances by 2.
        offset_ += static_cast<std::size_t>(used);
        return true;
    }
    std::size_t Offset() const { return offset_; }
    const std::uint8_t* At(std::size_t offset) const { return message_ + offset; }
    // Does no check of its own; callers pass only the start of record data that the reader has
    // already stepped over.
    void Seek(std::size_t offset) { offset_ = offset; }

  private:
    const std::uint8_t* message_;
    std::size_t length_;
    std::size_t offset_ = 0;
};

// Ignores case and one trailing dot, so "H.Test." equals "h.test". Sizes are compared first
// because strncasecmp is given only one length.
bool SameName(const std::string& a, std::string_view b) {
    auto trim = [](std::string_view s) {
        return !s.empty() && s.back() == '.' ? s.substr(0, s.size() - 1) : s;
    };
    const std::string_view x = trim(a), y = trim(b);
    return x.size() == y.size() && strncasecmp(x.data(), y.data(), x.size()) == 0;
}

// One record as found in the message. data is an offset rather than a copy, because a name inside
// it may be compressed and point back to earlier bytes.
struct Answer {
    std::string owner;
    std::uint16_t type = 0;
    std::size_t data = 0;
    std::uint16_t dataLength = 0;
};

struct Channel {
    ares_channel channel = nullptr;
    ~Channel() {
        if (channel != nullptr) ares_destroy(channel);
    }
};

struct Pending {
    bool done = false;
    QueryResult result;
    std::string name;
    std::uint16_t type = 0;
};

// c-ares can report a failure and still pass the reply. A name error with a message is therefore
// parsed, and its response code 3 becomes kErrorNameError; the status is translated only when
// nothing came.
void OnAnswer(void* arg, int status, int, unsigned char* message, int length) {
    auto* pending = static_cast<Pending*>(arg);
    pending->done = true;
    if (status != ARES_SUCCESS && (message == nullptr || length <= 0)) {
        pending->result.error = FromAresStatus(status);
        return;
    }
    pending->result = ParseAnswer(message, static_cast<std::size_t>(length), pending->name, pending->type);
}

void RunUntilDone(ares_channel channel, const Pending& pending) {
    // Tested before the first wait, because c-ares may call OnAnswer from within ares_query, for
    // example for a name it cannot encode.
    while (!pending.done) {
        ares_socket_t sockets[ARES_GETSOCK_MAXNUM];
        const int mask = ares_getsock(channel, sockets, ARES_GETSOCK_MAXNUM);
        pollfd fds[ARES_GETSOCK_MAXNUM];
        nfds_t count = 0;
        for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
            short events = 0;
            if (ARES_GETSOCK_READABLE(mask, i)) events |= POLLIN;
            if (ARES_GETSOCK_WRITABLE(mask, i)) events |= POLLOUT;
            // Only slots flagged in the mask hold a socket, so those are packed to the front.
            // revents starts at 0, so a poll that fails or is interrupted shows nothing ready.
            if (events != 0) fds[count++] = {sockets[i], events, 0};
        }
        // Upper limit for one wait; ares_timeout returns the shorter of this and the next retry
        // time. The division keeps whole seconds only: 2000 gives 2, and 2500 would also give 2.
        timeval limit{kQueryTimeoutMs / 1000, 0};
        timeval wait{};
        const timeval* next = ares_timeout(channel, &limit, &wait);
        const int timeoutMs = static_cast<int>(next->tv_sec * 1000 + next->tv_usec / 1000);
        poll(fds, count, timeoutMs);
        for (nfds_t i = 0; i < count; ++i) {
            // Errors and hang-ups count as readable so that c-ares reads the socket and finds the
            // failure; otherwise poll would keep returning at once.
            const bool readable = (fds[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0;
            const bool writable = (fds[i].revents & POLLOUT) != 0;
            ares_process_fd(channel, readable ? fds[i].fd : ARES_SOCKET_BAD,
                            writable ? fds[i].fd : ARES_SOCKET_BAD);
        }
        // Lets the channel notice time-outs when no socket was ready.
        ares_process_fd(channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);
    }
}

}  // namespace

std::uint16_t PortOverride(const char* text) {
    if (!text || !*text) return kStandardPort;
    std::uint32_t port = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return kStandardPort;
        port = port * 10 + std::uint32_t(*c - '0');
        // Checked after every digit, so port never exceeds 65535 * 10 + 9 = 655359 and a long
        // digit string cannot wrap round to a valid port.
        if (port > 0xFFFF) return kStandardPort;
    }
    return port == 0 ? kStandardPort : std::uint16_t(port);
}

std::uint16_t ServerPort() {
    if (const std::uint16_t set = serverPort.load()) return set;
    // Read once, on the first call that finds no port set; later changes to the environment have
    // no effect.
    static const std::uint16_t fromEnvironment = PortOverride(std::getenv("KQ_DNS_PORT"));
    return fromEnvironment;
}

void SetServerPort(std::uint16_t port) { serverPort.store(port); }

// Gathers all answer records before following aliases, so the order of alias and address in the
// message does not matter. One record that runs past the end refuses the whole message, while a
// well-framed one with unusable data is just skipped.
QueryResult ParseAnswer(const std::uint8_t* message, std::size_t length, std::string_view name,
                        std::uint16_t type) {
    QueryResult result;
    Reader reader(message, length);
    std::uint16_t id, flags, questions, answers, authorities, additionals;
    if (length < kHeaderBytes || !reader.U16(id) || !reader.U16(flags) || !reader.U16(questions) ||
        !reader.U16(answers) || !reader.U16(authorities) || !reader.U16(additionals)) {
        result.error = kErrorBadPacket;
        return result;
    }
    // Comes before the sections are read, so an error reply keeps its own code whatever its body
    // holds. Flags 0x8183 give 3, a name error.
    if (const int rcode = flags & 0x000F; rcode != ns_r_noerror) {
        result.error = FromRcode(rcode);
        return result;
    }
    std::string scratch;
    for (std::uint16_t i = 0; i < questions; ++i) {
        // The 4 bytes after each question name are its type and class, two bytes each.
        if (!reader.Name(scratch) || !reader.Skip(4)) {
            result.error = kErrorBadPacket;
            return result;
        }
    }
    std::vector<Answer> records;
    for (std::uint16_t i = 0; i < answers; ++i) {
        Answer a;
        std::uint16_t cls;
        if (!reader.Name(a.owner) || !reader.U16(a.type) || !reader.U16(cls) || !reader.Skip(4) ||
            !reader.U16(a.dataLength)) {
            result.error = kErrorBadPacket;
            return result;
        }
        a.data = reader.Offset();
        // This proves that the data lies inside the message; the later Seek and At on a.data
        // depend on it.
        if (!reader.Skip(a.dataLength)) {
            result.error = kErrorBadPacket;
            return result;
        }
        records.push_back(a);
    }

    // The names that stand for the queried one: itself and the targets of its alias chain.
    std::vector<std::string> names{std::string(name)};
    // Each hop looks for an alias owned by the newest name. A circle such as a to b to a ends
    // after eight hops, with at most nine names collected.
    for (int hop = 0; hop < kMaxAliases; ++hop) {
        bool followed = false;
        for (const auto& a : records) {
            if (a.type != kTypeCname || !SameName(a.owner, names.back())) continue;
            reader.Seek(a.data);
            std::string target;
            // The target must also end within its own record, not merely within the message.
            if (reader.Name(target) && reader.Offset() <= a.data + a.dataLength) {
                names.push_back(target);
                followed = true;
            }
            break;
        }
        if (!followed) break;
    }
    auto belongs = [&names](const std::string& owner) {
        for (const auto& n : names) {
            if (SameName(owner, n)) return true;
        }
        return false;
    };

    for (const auto& a : records) {
        if (a.type != type || !belongs(a.owner)) continue;
        if (type == kTypeA && a.dataLength == 4) {
            const std::uint8_t* b = reader.At(a.data);
            std::uint32_t networkOrder;
            // Copied byte for byte, which keeps network order and needs no alignment.
            std::memcpy(&networkOrder, b, 4);
            result.addresses.push_back(networkOrder);
        } else if (type == kTypeSrv && a.dataLength > 6) {
            // Priority, weight and port take 6 bytes, so more than 6 leaves at least one for the
            // target name.
            reader.Seek(a.data);
            ServiceRecord s;
            if (reader.U16(s.priority) && reader.U16(s.weight) && reader.U16(s.port) &&
                reader.Name(s.target) && reader.Offset() <= a.data + a.dataLength) {
                result.services.push_back(s);
            }
        }
    }
    if (result.addresses.empty() && result.services.empty()) result.error = kInfoNoRecords;
    return result;
}

QueryResult Query(std::uint32_t server, std::string_view name, std::uint16_t type) {
    static std::once_flag libraryInit;
    // c-ares set-up must not run twice at the same time, so simultaneous first queries wait here
    // for one of them to finish it.
    std::call_once(libraryInit, [] { ares_library_init(ARES_LIB_INIT_ALL); });

    QueryResult failed;
    Channel channel;
    ares_options options{};
    // The name is asked as given, without search domains or host aliases. NOCHECKRESP lets replies
    // such as refused or server failure through to OnAnswer instead of being dropped.
    options.flags = ARES_FLAG_NOSEARCH | ARES_FLAG_NOCHECKRESP | ARES_FLAG_NOALIASES;
    options.timeout = kQueryTimeoutMs;
    options.tries = kQueryTries;
    const int optmask = ARES_OPT_FLAGS | ARES_OPT_TIMEOUTMS | ARES_OPT_TRIES;
    if (ares_init_options(&channel.channel, &options, optmask) != ARES_SUCCESS) {
        failed.error = kErrorNotEnoughMemory;
        return failed;
    }
    ares_addr_port_node node{};
    // The zeroed node has no successor, so the list names this one server. The address stays in
    // network order, while c-ares takes the ports in host order.
    node.family = AF_INET;
    std::memcpy(&node.addr.addr4, &server, sizeof server);
    node.udp_port = ServerPort();
    node.tcp_port = ServerPort();
    if (ares_set_servers_ports(channel.channel, &node) != ARES_SUCCESS) {
        failed.error = kErrorNotEnoughMemory;
        return failed;
    }
    Pending pending;
    pending.name = std::string(name);
    pending.type = type;
    ares_query(channel.channel, pending.name.c_str(), ns_c_in, type, OnAnswer, &pending);
    // pending must stay alive until this returns, since OnAnswer writes through the pointer given
    // above.
    RunUntilDone(channel.channel, pending);
    return pending.result;
}

}  // namespace platform::dns
