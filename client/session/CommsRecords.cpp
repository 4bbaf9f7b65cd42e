/*
 * Prints communication-server results as text; both CmsResult forms share one helper and differ
 * just in the title, since their type names are aliases.
 */
#include "client/session/CommsRecords.h"

#include "serial/DumpPrint.h"

void DumpCommsResult(const comms_result& record) {
    DumpPrint(" --comms_result--\n");
    // The id is printed signed and in hex, so an unset id shows as -1(0xffffffff).
    DumpPrint("  player id : %d(0x%x)\n", static_cast<int>(record.playerId), record.playerId);
    DumpPrint("  result    : %d\n", static_cast<int>(record.result));
    DumpPrint("  value     : %d\n", static_cast<int>(record.value));
}

namespace {

void DumpResultWithName(const char16_t* title, const CmsResult& record) {
    DumpPrintW(title);
    record.result.Dump();
    DumpPrintW(u"  team name : %s\n", record.teamName.c_str());
}

}  // namespace

void DumpCmsResult(const CmsResult& record) { DumpResultWithName(u" --CmsResult--\n", record); }

void DumpCmsResultCreateTeam(const CmsResult& record) {
    DumpResultWithName(u" --CmsResultCreateTeam--\n", record);
}
