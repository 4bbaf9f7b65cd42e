/*
 * Counts commas from the left and cuts at the third: "1,2,3,4" gives "1,2,3".
 */
#include "client/logon/ClientVersion.h"

std::u16string ShownVersion(std::u16string_view version) {
    std::size_t commas = 0;
    for (std::size_t i = 0; i < version.size(); ++i)
        if (version[i] == u',' && ++commas == 3) return std::u16string(version.substr(0, i));
    return std::u16string(version);
}
