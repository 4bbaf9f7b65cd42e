#pragma once
// An FTP library that follows a script instead of a server: the results of its opens and gets, what a
// successful get writes, and a record of what reached it. For tests of the update machine that need no
// server; the library's records are the connection records the machine handed over.
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ftp/FtpConnection.h"

namespace testpeers {

class ScriptedFtpLibrary final : public platform::ftp::Library {
  public:
    int Init() override { return initResult; }
    std::unique_ptr<platform::ftp::Connection> NewConnection(std::size_t bufferSize) override {
        bufferSizes.push_back(bufferSize);
        if (!makeConnections) return nullptr;
        return std::make_unique<Connection>(*this);
    }

    // The script. An empty queue answers 0.
    int initResult = 0;
    bool makeConnections = true;
    std::deque<int> openResults;
    std::deque<int> getResults;
    // Written into the local folder by a successful get, with progress messages 1, 2 and 3.
    std::map<std::string, std::string> served;

    // What reached the library.
    std::vector<std::size_t> bufferSizes;
    std::vector<std::string> hosts, users, passwords, patterns, folders;
    std::vector<unsigned> ports;
    int closes = 0;
    int interrupts = 0;

  private:
    static int Next(std::deque<int>& results) {
        if (results.empty()) return 0;
        const int result = results.front();
        results.pop_front();
        return result;
    }

    class Connection final : public platform::ftp::Connection {
      public:
        explicit Connection(ScriptedFtpLibrary& library) : library_(library) {}
        int Open(platform::ftp::ConnectionInfo& info) override {
            library_.hosts.push_back(info.host);
            library_.users.push_back(info.user);
            library_.passwords.push_back(info.password);
            library_.ports.push_back(info.port);
            // A library may leave anything in the field; the caller puts the password back.
            std::memset(info.password, 'x', sizeof info.password);
            return Next(library_.openResults);
        }
        int GetFiles(platform::ftp::ConnectionInfo& info, const platform::ftp::GetRequest& request) override {
            library_.patterns.push_back(request.remotePattern);
            library_.folders.push_back(
                std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(request.localFolder))
                    .string());
            const int result = Next(library_.getResults);
            if (result < 0) return result;
            for (const auto& [name, bytes] : library_.served) {
                info.progress(info, platform::ftp::kTransferBegins);
                std::ofstream(library_.folders.back() + "/" + name, std::ios::binary) << bytes;
                bytes_ += bytes.size();
                info.progress(info, platform::ftp::kTransferAdvances);
                info.progress(info, platform::ftp::kTransferEnds);
            }
            return result;
        }
        int Close() override {
            ++library_.closes;
            return 0;
        }
        void Interrupt() override { ++library_.interrupts; }
        std::uint64_t BytesTransferred() const override { return bytes_; }

      private:
        ScriptedFtpLibrary& library_;
        std::uint64_t bytes_ = 0;
    };
};

}  // namespace testpeers
