// The game windows' and HUD's data lists read from untrusted bytes: the town and facility lists, the help
// index and its pages, and the index-value table. The first byte picks the reader. A town is held once
// per id, a facility once per town and index, a help text holds no CR, and the table is always 65536
// values long.
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/gamewindow/HelpTextReader.h"
#include "client/gamewindow/TownInfoList.h"
#include "client/gamewindow/IndexValueTable.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/IndexValueTableFile.h"

namespace {

void ReadTowns() {
    TownInfoList& list = TownInfoList::GetInstance();
    if (list.LoadTowns() != 1 || list.LoadFacilities(5) != 1) std::abort();
    std::set<std::int32_t> ids;
    TownInfoEntry town;
    for (std::size_t i = 0; list.Towns().GetAt(i, town); ++i) {
        if (!ids.insert(town.id).second || town.position.z != 0.0f) std::abort();
    }
    if (ids.size() != list.Towns().Count()) std::abort();
    std::vector<FacilityInfoEntry> facilities;
    list.Facilities().Collect(5, facilities);
    std::set<std::int32_t> indexes;
    for (const FacilityInfoEntry& facility : facilities) {
        if (!indexes.insert(facility.facilityIndex).second) std::abort();
    }
    TownInfoList::DeleteInstance();
}

void ReadHelp() {
    HelpTextReader reader(u"./resource/DATA/DAT_0005/", u"helpInit.hbd");
    for (const char16_t* topic : {u"Move", u"Fight", u"page.txt"}) {
        HelpTextReader::Entry entry;
        if (!reader.Find(entry, topic)) continue;
        if (entry.topic.str() != topic || entry.text.str().find(u'\r') != std::u16string::npos) std::abort();
        if (!entry.text.IsEmpty() && entry.text.str().back() != u'\n') std::abort();
    }
}

void ReadTable() {
    std::vector<std::uint32_t> table(3, 7);
    if (!ReadIndexValueTable(u"./resource/DATA/DAT_0001/PREVIEWCOLOR.DAT", table)) std::abort();
    if (table.size() != kIndexValueTableSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<std::uint8_t> body(data + 1, data + size);
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnFile factory{files};
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pFile = &factory;
    switch (data[0] % 3) {
        case 0:
            files.AddFile("resource/DATA/DAT_0010/towninfo.lst", body);
            files.AddFile("resource/DATA/DAT_0010/facilityinfo05.lst", body);
            ReadTowns();
            break;
        case 1:
            files.AddFile("resource/DATA/DAT_0005/helpInit.hbd", body);
            files.AddFile("resource/DATA/DAT_0005/page.txt", body);
            files.AddFile("resource/DATA/DAT_0005/move.txt", std::string_view("Walk with W.\t// keys\n"));
            ReadHelp();
            break;
        default:
            files.AddFile("resource/DATA/DAT_0001/PREVIEWCOLOR.DAT", body);
            ReadTable();
            break;
    }
    *QN::g_pGlobal = saved;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    const std::vector<std::uint8_t> table =
        testsupport::WriteIndexValueTableFile({{3, 0xFF00FF00}, {65535, 1}, {65536, 2}, {3, 4}});
    return {
        // The lists have no writer of ours: they are written by hand.
        KqSeed('\0',
               "1,Harbour,0,10.5,-20\r\n2,\"Fort, "
               "North\",1,3,4\r\n5,Dock,0,100,1.5,2.5,3.5\n5,Dock,0,1,0,0,0\n"),
        KqSeed('\1', "Move, move.txt //c\r\n[Fight] \"page.txt\"\nOut,../x.txt\npage.txt,page.txt\n"),
        KqSeed('\2', table),
        KqSeed('\2', std::string("\xFF\xFF\x01\x00\x00\x00", 6)),
    };
}
