#include "client/session/CommsRecords.h"

#include "chrCommon/chrOutput.h"

void DumpCommsResult(const comms_result& record) {
    devUZI::chrDbgPrint(" --comms_result--\n");
    devUZI::chrDbgPrint("  player id : %d(0x%x)\n", static_cast<int>(record.playerId), record.playerId);
    devUZI::chrDbgPrint("  result    : %d\n", static_cast<int>(record.result));
    devUZI::chrDbgPrint("  value     : %d\n", static_cast<int>(record.value));
}

namespace {

void DumpResultWithName(const char16_t* title, const CmsResult& record) {
    devUZI::chrDbgPrintW(title);
    record.result.Dump();
    devUZI::chrDbgPrintW(u"  team name : %s\n", record.teamName.c_str());
}

}  // namespace

void DumpCmsResult(const CmsResult& record) { DumpResultWithName(u" --CmsResult--\n", record); }

void DumpCmsResultCreateTeam(const CmsResult& record) {
    DumpResultWithName(u" --CmsResultCreateTeam--\n", record);
}
