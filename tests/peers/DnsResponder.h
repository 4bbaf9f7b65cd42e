#pragma once
// A DNS server on 127.0.0.1 (UDP, ephemeral port) that answers from a table the test fills.
// Its message encoder is written from the DNS wire rules: uncompressed names, class IN.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testpeers {

struct DnsRecord {
    std::string owner;
    std::uint16_t type = 0;
    std::vector<std::uint8_t> data;
};

DnsRecord ARecord(const std::string& owner, const std::string& dotted);
DnsRecord CnameRecord(const std::string& owner, const std::string& target);
DnsRecord SrvRecord(const std::string& owner, std::uint16_t priority, std::uint16_t weight,
                    std::uint16_t port, const std::string& target);

std::vector<std::uint8_t> EncodeName(const std::string& name);
std::vector<std::uint8_t> EncodeResponse(std::uint16_t id, const std::string& question, std::uint16_t type,
                                         std::uint8_t rcode, const std::vector<DnsRecord>& answers);

class DnsResponder {
  public:
    DnsResponder();
    ~DnsResponder();

    std::uint16_t Port() const { return port_; }
    // The answer to a question (name, type); unknown questions get "name error".
    void Answer(const std::string& name, std::uint16_t type, std::vector<DnsRecord> records,
                std::uint8_t rcode = 0);
    int QueriesSeen() const { return queries_.load(); }

  private:
    struct Reply {
        std::uint8_t rcode = 3;
        std::vector<DnsRecord> records;
    };
    void Serve();

    int socket_ = -1;
    int stop_ = -1;
    std::uint16_t port_ = 0;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::uint16_t>, Reply> replies_;
    std::atomic<int> queries_{0};
    std::thread thread_;
};

}  // namespace testpeers
