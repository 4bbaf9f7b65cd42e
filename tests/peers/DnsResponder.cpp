/*
 * Runs a small DNS server on the loopback address for tests and builds the messages it sends. The
 * constructor binds a UDP socket and starts a thread in Serve, which parses each query, looks up
 * its lowercased name and type in a table, and sends back an encoded response. Tests fill that
 * table through Answer, from their own thread, so a mutex guards it. The record helpers only
 * prepare the data bytes, and EncodeResponse wraps them in owner, type, class and length. An
 * eventfd ends the thread when the object is destroyed.
 */
#include "tests/peers/DnsResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

namespace testpeers {

namespace {

// DNS numbers go high byte first: 0x8180 is appended as 0x81, 0x80.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The question of a query: name (labels only, no compression in queries) and type.
bool ParseQuestion(const std::uint8_t* q, std::size_t n, std::string& name, std::uint16_t& type) {
    // The question starts right after the fixed 12-byte header.
    std::size_t at = 12;
    name.clear();
    while (at < n && q[at] != 0) {
        const std::size_t length = q[at++];
        // A length above 63 is no plain label. The second test keeps the append below inside the
        // datagram.
        if (length > 63 || at + length > n) return false;
        if (!name.empty()) name += '.';
        name.append(reinterpret_cast<const char*>(q + at), length);
        at += length;
    }
    // Five bytes must remain here: the name's closing zero, the type and the class. The class is
    // not looked at.
    if (at + 5 > n) return false;
    type = static_cast<std::uint16_t>(q[at + 1] << 8 | q[at + 2]);
    return true;
}

}  // namespace

// Writes each label behind its length and ends with a zero byte: "a.bc" becomes 1 'a' 2 'b' 'c' 0.
// An empty name gives just the zero, and one trailing dot changes nothing.
std::vector<std::uint8_t> EncodeName(const std::string& name) {
    std::vector<std::uint8_t> out;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t dot = name.find('.', start);
        if (dot == std::string::npos) dot = name.size();
        out.push_back(static_cast<std::uint8_t>(dot - start));
        out.insert(out.end(), name.begin() + start, name.begin() + dot);
        start = dot + 1;
    }
    out.push_back(0);
    return out;
}

DnsRecord ARecord(const std::string& owner, const std::string& dotted) {
    in_addr address{};
    inet_pton(AF_INET, dotted.c_str(), &address);
    // inet_pton stores the address in network order, so its four bytes can be copied as they lie
    // in memory.
    const auto* b = reinterpret_cast<const std::uint8_t*>(&address);
    return {owner, 1, {b, b + 4}};
}

DnsRecord CnameRecord(const std::string& owner, const std::string& target) {
    return {owner, 5, EncodeName(target)};
}

DnsRecord SrvRecord(const std::string& owner, std::uint16_t priority, std::uint16_t weight,
                    std::uint16_t port, const std::string& target) {
    // Service data has a fixed order: priority, weight, port, then the encoded target.
    DnsRecord r{owner, 33, {}};
    Put16(r.data, priority);
    Put16(r.data, weight);
    Put16(r.data, port);
    const auto name = EncodeName(target);
    r.data.insert(r.data.end(), name.begin(), name.end());
    return r;
}

std::vector<std::uint8_t> EncodeResponse(std::uint16_t id, const std::string& question, std::uint16_t type,
                                         std::uint8_t rcode, const std::vector<DnsRecord>& answers) {
    std::vector<std::uint8_t> out;
    Put16(out, id);
    // The mask keeps the code in the low four bits, clear of the flags: code 3 gives 0x8183.
    Put16(out,
          static_cast<std::uint16_t>(0x8180 | (rcode & 0x0F)));  // response, recursion desired and available
    // The four section counts: one question, the answers, no authority records and no additional
    // ones.
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(answers.size()));
    Put16(out, 0);
    Put16(out, 0);
    const auto q = EncodeName(question);
    out.insert(out.end(), q.begin(), q.end());
    Put16(out, type);
    Put16(out, 1);
    for (const auto& a : answers) {
        const auto owner = EncodeName(a.owner);
        out.insert(out.end(), owner.begin(), owner.end());
        Put16(out, a.type);
        Put16(out, 1);
        // The time to live is a 32-bit field, written as a zero high half and then the low half.
        Put16(out, 0);
        Put16(out, 60);  // time to live: 60 seconds
        Put16(out, static_cast<std::uint16_t>(a.data.size()));
        out.insert(out.end(), a.data.begin(), a.data.end());
    }
    return out;
}

DnsResponder::DnsResponder() {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    stop_ = eventfd(0, EFD_CLOEXEC);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The bind left the port at zero, so the kernel chose one, and getsockname is how it becomes
    // known.
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last because Serve uses both descriptors from its first step.
    thread_ = std::thread([this] { Serve(); });
}

DnsResponder::~DnsResponder() {
    // An eventfd takes writes of eight bytes. The write wakes the poll, and the join comes before
    // the closes so that the thread never uses a closed descriptor.
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(stop_, &one, sizeof one);
    thread_.join();
    ::close(socket_);
    ::close(stop_);
}

void DnsResponder::Answer(const std::string& name, std::uint16_t type, std::vector<DnsRecord> records,
                          std::uint8_t rcode) {
    std::lock_guard lock(mutex_);
    // A second call for the same name and type replaces the earlier reply.
    replies_[{Lower(name), type}] = {rcode, std::move(records)};
}

void DnsResponder::Serve() {
    for (;;) {
        pollfd fds[2] = {{socket_, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents != 0) return;
        std::uint8_t query[512];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n =
            ::recvfrom(socket_, query, sizeof query, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        std::string name;
        std::uint16_t type = 0;
        // The length test also catches the -1 of a failed receive before it is cast to an unsigned
        // size. A dropped datagram gets no reply and is not counted.
        if (n < 12 || !ParseQuestion(query, static_cast<std::size_t>(n), name, type)) continue;
        // Counted before the reply goes out, so a client that has its answer is already in the
        // count.
        ++queries_;
        Reply reply;
        {
            // The reply is copied under the lock, so encoding and sending do not hold up Answer.
            // Without a match it keeps its defaults, code 3 and no records.
            std::lock_guard lock(mutex_);
            auto found = replies_.find({Lower(name), type});
            if (found != replies_.end()) reply = found->second;
        }
        const auto id = static_cast<std::uint16_t>(query[0] << 8 | query[1]);
        const auto response = EncodeResponse(id, name, type, reply.rcode, reply.records);
        ::sendto(socket_, response.data(), response.size(), 0, reinterpret_cast<sockaddr*>(&from),
                 fromLength);
    }
}

}  // namespace testpeers
