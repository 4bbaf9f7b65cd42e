#pragma once
// The FTP server of tests/peers/ftp_peer.py (pyftpdlib) on 127.0.0.1, serving a folder the test made,
// started with the object and stopped with it. It logs in "anonymous" with any password and "kq" with
// "secret".
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testpeers {

struct FtpPeerFaults {
    bool refuseLogins = false;
    // The first n downloads are refused, or send half the file and drop the connection; the next n after
    // those that drop send half the file and a byte, then keep the data connection open sending nothing.
    int failRetr = 0;
    int closeMidFile = 0;
    int stallMidFile = 0;
    // Files of this name are served with every byte inverted.
    std::string otherBytes;
    // A PEM file with an Ed25519 private key: every "<name>.md5" of the folder gets "<name>.md5.sig",
    // a release stamp and the signature of the stamp and the list's bytes, before the server starts.
    std::string signingKey;
    // The stamps' serial, and their set (0: the set of the list's name).
    int signedSerial = 1;
    int signedSet = 0;
    // Not the folder's server but one that offers TLS with a self-signed certificate made at its start,
    // and ends each connection after the handshake.
    bool selfSignedTls = false;
};

class FtpPeer {
  public:
    explicit FtpPeer(const std::string& root, const FtpPeerFaults& faults = {});
    ~FtpPeer();
    FtpPeer(const FtpPeer&) = delete;
    FtpPeer& operator=(const FtpPeer&) = delete;

    // 0 when the server did not start.
    std::uint16_t Port() const { return port_; }
    // The events so far: "connect", "login <user>", "retr <path>"; every event the peer logged before
    // the call is among them.
    std::vector<std::string> Events();
    int Count(const std::string& event);

  private:
    void ReadEvents();
    // Waits until the reader has taken every line the peer wrote before this call.
    void Sync(std::unique_lock<std::mutex>& lock);

    int pid_ = -1;
    int toPeer_ = -1;
    int fromPeer_ = -1;
    std::uint16_t port_ = 0;
    std::thread reader_;
    mutable std::mutex lock_;
    std::condition_variable started_;
    bool ended_ = false;
    int syncsAnswered_ = 0;
    std::vector<std::string> events_;
};

}  // namespace testpeers
