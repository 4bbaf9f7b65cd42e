#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "serial/WideText.h"

// Texts and switches looked up by number: rank names, account attributes and
// the messages of the system error box.

// "RankNameInfo.dat"; the row at position rank names that rank.
class RankNameInfo : public TemplateRecordOf<RankNameInfo> {
  public:
    std::uint8_t rank = kUnsetU8;
    WideText name;  // shown by the character windows
    WideText secondText;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(rank) && w(name) && w(secondText);
    }
    bool operator==(const RankNameInfo&) const = default;
};

// "AccountAttribute.dat"; the row at position account type holds that type's feature flags.
class AccountAttribute : public TemplateRecordOf<AccountAttribute> {
  public:
    std::uint8_t attribute = kUnsetU8;
    CompactList<std::uint8_t> flags;  // by feature number; not 0: the feature applies

    template <class Walk>
    bool Fields(Walk& w) {
        return w(attribute) && w(flags);
    }
    bool operator==(const AccountAttribute&) const = default;

    // A feature beyond the flag list does not apply.
    bool HasFeature(std::uint32_t feature) const { return feature < flags.size() && flags[feature] != 0; }
};

// "ErrorMessageTable.dat"; the row at position error code is the box for that code.
class ErrorMessageEntry : public TemplateRecordOf<ErrorMessageEntry> {
  public:
    std::uint32_t number = kUnsetU32;
    std::uint32_t shownCode = kUnsetU32;  // printed under the text; 0 prints none
    WideText text;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(number) && w(shownCode) && w(text);
    }
    bool operator==(const ErrorMessageEntry&) const = default;
};
