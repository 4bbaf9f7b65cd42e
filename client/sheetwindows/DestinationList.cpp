#include "client/sheetwindows/DestinationList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/string/QnString.h"

namespace {

constexpr int kLineBytes = 1024;  // 1023 bytes and the terminator
constexpr std::size_t kFields = 6;

// The line's fields split at the commas outside double quotes, the quotes removed and blanks kept.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

// The number at the start of a field, its base taken from its prefix ("0x" hexadecimal, "0" octal); 0
// when the field does not start with one. What follows the number (the line end) is ignored.
unsigned long UnsignedOf(const std::string& field) { return std::strtoul(field.c_str(), nullptr, 0); }
long SignedOf(const std::string& field) { return std::strtol(field.c_str(), nullptr, 0); }
// A coordinate as a float; nothing when it is not a finite float ("nan", "inf", or beyond the float's
// range), which would give the travel windows no place to go.
std::optional<float> CoordinateOf(const std::string& field) {
    const double value = std::strtod(field.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

bool IsComment(const std::string& firstField) { return !firstField.empty() && firstField[0] == '/'; }

}  // namespace

const DestinationRecord* DestinationList::GetAt(std::int32_t i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return records_[static_cast<std::size_t>(i)].get();
}

void DestinationList::Append(const DestinationRecord& record) {
    auto copy = std::make_unique<DestinationRecord>(record);
    copy->index = GetCount();
    records_.push_back(std::move(copy));
}

void DestinationList::RemoveAt(std::int32_t i) {
    if (i < 0 || i >= GetCount()) return;
    records_.erase(records_.begin() + i);
    modified_ = true;
    for (std::int32_t at = i; at < GetCount(); ++at) records_[static_cast<std::size_t>(at)]->index = at;
}

void DestinationList::Clear() {
    records_.clear();
    loaded_ = false;
}

void DestinationList::CopyFrom(const DestinationList& other) {
    loaded_ = other.loaded_;
    modified_ = other.modified_;
    for (const auto& record : other.records_) Append(*record);
}

bool ParseDestinationList(DestinationList& list, const char16_t* path) {
    list.SetLoaded(true);
    CQnFile* factory = QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        factory ? factory->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return false;
    char line[kLineBytes];
    bool header = true;
    while (file->fgets(line, kLineBytes)) {
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> fields = SplitFields({line, std::strlen(line)});
        if (fields.size() < kFields || IsComment(fields[0])) continue;
        const std::optional<float> x = CoordinateOf(fields[2]), y = CoordinateOf(fields[3]),
                                   z = CoordinateOf(fields[4]);
        if (!x || !y || !z) continue;
        DestinationRecord record;
        record.areaKind = static_cast<std::uint16_t>(UnsignedOf(fields[0]));
        record.name = tagQN_STRING::FromMultiByte(fields[1]).str();
        record.position = {*x, *y, *z};
        record.faction = static_cast<std::int32_t>(SignedOf(fields[5]));
        list.Append(record);
    }
    factory->DeleteFileObject(file);
    return true;
}
