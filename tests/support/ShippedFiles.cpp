/*
 * Gives tests the shipped connection key and scramble table, both found through ShippedDataPath
 * and loaded on first use.
 */
#include "tests/support/ShippedFiles.h"

#include <stdexcept>

#include "chrCommon/chrConfig.h"

namespace testsupport {

std::string ShippedDataPath(const std::string& name) { return std::string(KQ_DATA_DIR) + "/" + name; }

const std::string& ShippedProtocolKey() {
    // A throw leaves the static unset, so the next call tries again.
    static const std::string key = [] {
        devUZI::chrConfig settings;
        std::string value;
        if (!settings.Load(ShippedDataPath("gameclient.cfg").c_str()) ||
            !settings.GetString("ProtocolKey", value))
            throw std::runtime_error("the shipped gameclient.cfg has no ProtocolKey");
        return value;
    }();
    return key;
}

std::shared_ptr<const devUZI::chrScrambleTable> ShippedScrambleTable() {
    // The first result is kept for the whole run.
    static const auto table = devUZI::chrScrambleTable::Load(ShippedDataPath("scramble.tbl"));
    return table;
}

}  // namespace testsupport
