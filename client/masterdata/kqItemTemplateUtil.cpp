/*
 * Sorts item templates by the number left when their id is divided by 10000. The constant range
 * tables are expanded once, in the constructor, into arrays indexed by that kind, so validity,
 * class and record look-ups are one division, one bound check and one read. Grouping and list
 * codes start from ValidKind instead and search short tables, so unknown ids reach them as kind 0.
 * Instance() builds the single object, which is only read afterwards.
 */
#include "client/masterdata/kqItemTemplateUtil.h"

#include <initializer_list>

#include "chrCommon/chrOutput.h"
#include "client/core/LongLived.h"
#include "serial/DumpPrint.h"

namespace {

// Both ends are inclusive.
struct KindRange {
    std::int32_t first;
    std::int32_t last;
};

// The list only refers to its elements, which live as long as the table entry; a copy of an entry
// does not copy the ranges.
struct ClassOfKinds {
    std::int32_t classType;
    std::initializer_list<KindRange> kinds;
};

// The ranges of kinds that share one group, named by their first kind.
constexpr KindRange kFoldedKindGroups[] = {{20, 26}, {50, 57}};

// A kind added here also needs a range in kClassTable, or it counts as valid while its class stays
// -1. Ranges must stay below kKindCount, because the constructor indexes its arrays with them
// unchecked.
constexpr KindRange kKnownKinds[] = {{10, 12}, {20, 36}, {40, 46}, {50, 57}, {60, 74}, {80, 81}, {100, 106}};

const ClassOfKinds kClassTable[] = {
    {kqItemTemplateUtil::ClassItem, {{10, 10}, {20, 36}, {50, 57}}},
    {kqItemTemplateUtil::ClassContainer, {{11, 11}}},
    {kqItemTemplateUtil::ClassVectorContainer, {{12, 12}}},
    {kqItemTemplateUtil::ClassBuilding, {{60, 62}, {65, 67}, {69, 69}, {72, 73}}},
    {kqItemTemplateUtil::ClassFactory, {{68, 68}}},
    {kqItemTemplateUtil::ClassArableLand, {{71, 71}}},
    {kqItemTemplateUtil::ClassSelfStorage, {{63, 63}}},
    {kqItemTemplateUtil::ClassStore, {{64, 64}}},
    {kqItemTemplateUtil::ClassRealEstate, {{81, 81}}},
    {kqItemTemplateUtil::ClassVehicle, {{40, 43}, {46, 46}, {100, 103}, {106, 106}}},
    {kqItemTemplateUtil::ClassVehicleWithRoom, {{44, 45}, {104, 105}}},
    {kqItemTemplateUtil::ClassPublicOffice, {{74, 74}}},
    {kqItemTemplateUtil::ClassRoom, {{80, 80}}},
    {kqItemTemplateUtil::ClassPastureLand, {{70, 70}}},
};

// Indexed by class type, so the order must follow the enum, with "not class" last at 14.
constexpr std::string_view kClassTypeNames[] = {
    "Item",         "Container",    "Vector Container", "Building", "Factory",           "Arable Land",
    "Self Storage", "Store",        "Real Estate",      "Vehicle",  "Vehicle with Room", "Public Office",
    "Room",         "Pasture Land", "not class",
};

// Kinds 20 to 32 are numbered from 144; kinds in neither list take the default code.
struct ListCodeOfKind {
    std::int32_t kind;
    std::uint16_t code;
};

// Kinds may share a code, as 55 and 56 do; known kinds such as 44 and 57 are left to the default.
constexpr ListCodeOfKind kListCodes[] = {
    {33, 172}, {34, 171},  {35, 174}, {36, 173},  {40, 165}, {100, 165}, {41, 163}, {101, 163},
    {42, 164}, {102, 164}, {43, 166}, {103, 166}, {45, 167}, {105, 167}, {46, 170}, {106, 170},
    {50, 157}, {51, 158},  {52, 159}, {53, 160},  {54, 161}, {55, 162},  {56, 162},
};

constexpr std::int32_t kFirstNumberedListKind = 20;
constexpr std::int32_t kLastNumberedListKind = 32;
constexpr std::uint16_t kFirstNumberedListCode = 144;

}  // namespace

kqItemTemplateUtil& kqItemTemplateUtil::Instance() {
    static LongLivedSlot<kqItemTemplateUtil> instance;
    return instance.Get([] {
        DumpPrint("[kqItemTemplateUtil] : now construct...\n");
        // The constructor is private, so std::make_unique could not call it; this lambda can,
        // being inside a member function.
        return std::unique_ptr<kqItemTemplateUtil>(new kqItemTemplateUtil);
    });
}

kqItemTemplateUtil::kqItemTemplateUtil() {
    validKind_.fill(0);
    // Zero is a real class and record type, so unknown kinds need -1 here.
    classType_.fill(kNoClass);
    recordType_.fill(kNoClass);
    for (const KindRange& range : kKnownKinds) {
        for (std::int32_t kind = range.first; kind <= range.last; ++kind) {
            validKind_[kind] = kind;
            recordType_[kind] = RecordPlainItem;
        }
    }
    for (const ClassOfKinds& entry : kClassTable) {
        for (const KindRange& range : entry.kinds) {
            for (std::int32_t kind = range.first; kind <= range.last; ++kind)
                classType_[kind] = entry.classType;
        }
    }
    // These overrides must follow the loop above, which sets each known kind to RecordPlainItem.
    recordType_[11] = RecordContainer;
    for (std::int32_t kind : {12, 40, 41, 42, 43, 44, 45, 46, 100, 101, 102, 103, 104, 105, 106}) {
        recordType_[kind] = RecordVectorContainer;
    }
}

std::int32_t kqItemTemplateUtil::ValidKind(std::uint32_t templateId) const {
    const std::uint32_t kind = KindOf(templateId);
    // The kind is unsigned, so the upper bound is the only check needed: id 1100000 gives kind 110
    // and answers 0.
    return kind < kKindCount ? validKind_[kind] : 0;
}

std::int32_t kqItemTemplateUtil::ClassType(std::uint32_t templateId) const {
    const std::uint32_t kind = KindOf(templateId);
    return kind < kKindCount ? classType_[kind] : kNoClass;
}

std::int32_t kqItemTemplateUtil::RecordType(std::uint32_t templateId) const {
    const std::uint32_t kind = KindOf(templateId);
    return kind < kKindCount ? recordType_[kind] : kNoClass;
}

std::int32_t kqItemTemplateUtil::KindGroup(std::uint32_t templateId) const {
    const std::int32_t kind = ValidKind(templateId);
    for (const KindRange& folded : kFoldedKindGroups)
        if (folded.first <= kind && kind <= folded.last) return folded.first;
    // An unknown id arrives as 0, lies in no folded range and leaves as 0.
    return kind;
}

std::uint16_t kqItemTemplateUtil::GetListCode(std::uint32_t templateId) const {
    const std::int32_t kind = ValidKind(templateId);
    if (kFirstNumberedListKind <= kind && kind <= kLastNumberedListKind) {
        // Id 230017 is kind 23 and gets 144 + 3 = 147; the run ends at 156 for kind 32.
        return static_cast<std::uint16_t>(kFirstNumberedListCode + (kind - kFirstNumberedListKind));
    }
    for (const ListCodeOfKind& entry : kListCodes) {
        if (entry.kind == kind) return entry.code;
    }
    return kDefaultListCode;
}

std::string_view kqItemTemplateUtil::ClassTypeName(std::int32_t classType) {
    // The negative test covers kNoClass, which would otherwise index before the array.
    if (classType < 0 || classType >= static_cast<std::int32_t>(std::size(kClassTypeNames))) {
        return kClassTypeNames[ClassNotClass];
    }
    return kClassTypeNames[classType];
}
