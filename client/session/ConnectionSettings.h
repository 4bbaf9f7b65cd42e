#pragma once

#include <cstddef>
#include <cstdint>

#include "chrCommon/chrMString.h"
#include "chrComms/chrTCPClient.h"

// What the client takes from its connection-settings file (gameclient.cfg): where the login,
// info, communication and chat servers are, which DNS server to ask, the server group, the
// communication-log switch, and the protocol key that every framed connection enciphers with.
// Filled once at start-up, read by the connection steps.
class ConnectionSettings {
  public:
    ConnectionSettings() = default;
    virtual ~ConnectionSettings() = default;

    // Reads the file through the engine's file factory. 1 when it was read, 0 when it could not be
    // opened or held no key = value pair (the settings are then left as they were).
    std::int32_t Read(const char* fileName);
    // The same for the file's bytes.
    std::int32_t Parse(const std::uint8_t* bytes, std::size_t size);

    devUZI::chrMString serverGroup;          // ServerGroup
    devUZI::chrMString infoServer;           // InfoServer (service name)
    devUZI::chrMString loginServer;          // LoginServer (service name)
    devUZI::chrMString cmsServer;            // CmsServer (service name)
    devUZI::chrMString dnsServerIP;          // DNSServer_IP
    devUZI::chrMString infoServerIP;         // InfoServer_IP
    devUZI::chrMString loginServerIP;        // LoginServer_IP
    devUZI::chrMString chatServerIP;         // ChatServer_IP
    std::uint32_t infoServerPort = 0;        // InfoServer_Port
    std::uint32_t loginServerPort = 0;       // LoginServer_Port
    std::uint32_t chatServerServerPort = 0;  // ChatServer_ServerPort
    std::uint32_t chatServerClientPort = 0;  // ChatServer_ClientPort
    std::uint32_t commLog = 0;               // CommLog
    // ProtocolKey: must equal the servers' key; without it no connection can send.
    devUZI::chrMString protocolKey;
    // How long a send may make no progress and a connect may wait for its answer before the connection
    // gives up (SendTimeout, ConnectTimeout; milliseconds).
    std::uint32_t sendTimeoutMs = devUZI::chrTCPClient::kDefaultSendTimeoutMs;
    std::uint32_t connectTimeoutMs = devUZI::chrTCPClient::kDefaultConnectTimeoutMs;
};
