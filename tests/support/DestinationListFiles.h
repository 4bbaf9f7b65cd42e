#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "client/sheetwindows/DestinationList.h"
#include "qn/string/QnString.h"

namespace testsupport {

// A destination list file as the client ships them: its header line, then one line a record (kind, the
// name in double quotes in the system's code page, x, y, z in kilometres, faction), each ended by CR LF.
inline std::string WriteDestinationListFile(const std::vector<DestinationRecord>& records) {
    std::string file = "kind,name,x,y,z,faction\r\n";
    for (const DestinationRecord& record : records) {
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, ",%.9g,%.9g,%.9g,%d\r\n", record.position.x, record.position.y,
                      record.position.z, record.faction);
        file += std::to_string(record.areaKind) + ",\"" + tagQN_STRING(record.name).ToMultiByte() + "\"" +
                numbers;
    }
    return file;
}

}  // namespace testsupport
