/*
 * Fills the settings object from a file of key = value pairs. Read fetches the raw bytes through
 * the engine's file factory and hands them to Parse, which builds a chrConfig from them and then
 * copies one key after another into the fields. Both answer 0 before a field has been touched, so
 * a failed load keeps the earlier values.
 */
#include "client/session/ConnectionSettings.h"

#include <string>

#include "chrCommon/chrConfig.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

namespace {

constexpr std::uint32_t kModeWord = 9;
constexpr std::uint32_t kReserved = 1;

// A text key that is missing stores the empty text.
void ReadText(const devUZI::chrConfig& config, const char* key, devUZI::chrMString& field) {
    if (!config.GetString(key, field)) field.Clear();
}

// A number key that is missing leaves the field as it was.
void ReadNumber(const devUZI::chrConfig& config, const char* key, std::uint32_t& field) {
    config.GetNumber(key, field, 0);
}

// Can only turn the switch on: a missing key, or a value other than the four spellings compared
// here ("True" or "1", say), leaves the field at the value it had.
void ReadSwitch(const devUZI::chrConfig& config, const char* key, std::uint32_t& field) {
    std::string value;
    if (!config.GetString(key, value)) return;
    if (value == "TRUE" || value == "ON" || value == "true" || value == "on") field = 1;
}

}  // namespace

std::int32_t ConnectionSettings::Read(const char* fileName) {
    if (!QN::g_pGlobal || !QN::g_pGlobal->pFile || !fileName) return 0;
    CQnFile& factory = *QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        factory.CreateFileObject(fileName, kQnGenericRead, kQnOpenExisting, kModeWord, kReserved);
    if (!file) return 0;
    // The file's size bounds the text; a zero byte inside it does not end it early.
    const std::int32_t result = Parse(file->GetBuffer(), file->GetSize());
    // Parse reads straight from the file object's buffer, so the object may be deleted only after
    // Parse has returned.
    factory.DeleteFileObject(file);
    return result;
}

std::int32_t ConnectionSettings::Parse(const std::uint8_t* bytes, std::size_t size) {
    devUZI::chrConfig config;
    if (bytes) config.Parse(std::string(reinterpret_cast<const char*>(bytes), size));
    // Null bytes skip the parse above and leave config empty, so they end here as well.
    if (config.IsEmpty()) return 0;
    ReadText(config, "DNSServer_IP", dnsServerIP);
    ReadText(config, "InfoServer", infoServer);
    ReadText(config, "InfoServer_IP", infoServerIP);
    ReadNumber(config, "InfoServer_Port", infoServerPort);
    ReadText(config, "LoginServer", loginServer);
    ReadText(config, "LoginServer_IP", loginServerIP);
    ReadNumber(config, "LoginServer_Port", loginServerPort);
    ReadText(config, "CmsServer", cmsServer);
    ReadText(config, "ChatServer_IP", chatServerIP);
    ReadNumber(config, "ChatServer_ServerPort", chatServerServerPort);
    ReadNumber(config, "ChatServer_ClientPort", chatServerClientPort);
    ReadText(config, "ServerGroup", serverGroup);
    ReadSwitch(config, "CommLog", commLog);
    ReadText(config, "ProtocolKey", protocolKey);
    ReadNumber(config, "SendTimeout", sendTimeoutMs);
    ReadNumber(config, "ConnectTimeout", connectTimeoutMs);
    return 1;
}
