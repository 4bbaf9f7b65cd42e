/*
 * Fills a PowerStatus from the Linux sysfs power supply entries, reading the first line of each
 * small attribute file.
 */
#include "platform/window/PowerStatus.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace platform {

namespace {

std::string ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

bool GetSystemPowerStatus(PowerStatus& status) {
    status = PowerStatus{};
    status.acLineStatus = 1;
    std::error_code ec;
    std::filesystem::directory_iterator it("/sys/class/power_supply", ec), end;
    if (ec) return true;
    bool mainsSeen = false;
    bool mainsOnline = false;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::string type = ReadLine(it->path() / "type");
        if (type == "Mains") {
            mainsSeen = true;
            // One online supply is enough: entries reading 0, 1 and 0 still give online.
            mainsOnline = mainsOnline || ReadLine(it->path() / "online") == "1";
        } else if (type == "Battery") {
            std::string capacity = ReadLine(it->path() / "capacity");
            // The digit and length tests keep stoi from throwing. An unreadable file gives an
            // empty line and leaves the percentage as it was, 255 unless an earlier battery set
            // it.
            if (!capacity.empty() && capacity.size() <= 3 &&
                capacity.find_first_not_of("0123456789") == std::string::npos)
                status.batteryLifePercent = static_cast<uint8_t>(std::stoi(capacity));
        }
    }
    if (mainsSeen) status.acLineStatus = mainsOnline ? 1 : 0;
    return true;
}

}  // namespace platform
