#include "chrComms/chrDNSResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdio>

#include "platform/dns/DnsQuery.h"

namespace devUZI {

namespace {

bool LookUpHost(const char* host, std::uint32_t& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

// Builds the one-address server list and sends the query; prints the failure lines.
bool Query(const char* dnsServer, const char* name, std::uint16_t type, platform::dns::QueryResult& result) {
    DnsServerList list(1);
    if (!chrDNSResolver::SetServerList(dnsServer, &list)) {
        std::printf("**error SetServerList()\n");
        return false;
    }
    result = platform::dns::Query(list.addresses[0], name == nullptr ? "" : name, type);
    if (result.error != platform::dns::kSuccess) {
        std::printf("Failed to query the host record for %s and the error is %d \n",
                    name == nullptr ? "" : name, result.error);
        return false;
    }
    return true;
}

}  // namespace

bool chrDNSResolver::SetServerList(const char* server, DnsServerList* list) {
    if (list == nullptr || list->count >= list->addresses.size() || server == nullptr) return false;
    std::uint32_t address = inet_addr(server);
    // The parser's no-address answer is all ones, so "255.255.255.255" is looked up as a name.
    if (address == INADDR_NONE) {
        std::printf("gethostbyname() : %s\n", server);
        if (!LookUpHost(server, address)) {
            std::printf("error AddrArray\n");
            return false;
        }
    }
    list->addresses[list->count++] = address;
    return true;
}

bool chrDNSResolver::QueryHostAddress(const char* dnsServer, const char* host, chrMString& result) {
    platform::dns::QueryResult answer;
    if (!Query(dnsServer, host, platform::dns::kTypeA, answer)) return false;
    in_addr address{};
    address.s_addr = answer.addresses.front();
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address, text, sizeof text);
    result.Assign(text);
    return true;
}

bool chrDNSResolver::QueryService(const char* dnsServer, const char* service, DnsServiceRecord& result) {
    platform::dns::QueryResult answer;
    if (!Query(dnsServer, service, platform::dns::kTypeSrv, answer)) return false;
    const auto& first = answer.services.front();
    result.target.Assign(first.target.c_str());
    result.priority = first.priority;
    result.weight = first.weight;
    result.port = first.port;
    return true;
}

}  // namespace devUZI
