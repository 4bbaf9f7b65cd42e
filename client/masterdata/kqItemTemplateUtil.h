#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What kind of thing a template is, decided from its kind alone (kind = template
// id / 10000, unsigned) without touching the loaded templates. One process-wide
// object, built on first use by Instance() and never changed afterwards.
class kqItemTemplateUtil {
  public:
    static constexpr std::uint32_t kKindCount = 110;
    static constexpr std::uint32_t kKindDivisor = 10000;

    // Class types; callers treat 1, 2, 9 and 10 as holding other items.
    enum : std::int32_t {
        ClassItem = 0,
        ClassContainer = 1,
        ClassVectorContainer = 2,
        ClassBuilding = 3,
        ClassFactory = 4,
        ClassArableLand = 5,
        ClassSelfStorage = 6,
        ClassStore = 7,
        ClassRealEstate = 8,
        ClassVehicle = 9,
        ClassVehicleWithRoom = 10,
        ClassPublicOffice = 11,
        ClassRoom = 12,
        ClassPastureLand = 13,
        ClassNotClass = 14,
    };

    // Record types: which item record holds an item of the kind.
    enum : std::int32_t { RecordPlainItem = 0, RecordContainer = 1, RecordVectorContainer = 2 };

    static constexpr std::int32_t kNoClass = -1;
    static constexpr std::uint16_t kDefaultListCode = 32;

    // Prints "[kqItemTemplateUtil] : now construct...\n" on the call that builds it.
    static kqItemTemplateUtil& Instance();

    static constexpr std::uint32_t KindOf(std::uint32_t templateId) { return templateId / kKindDivisor; }

    // The kind itself for a known kind, 0 otherwise (and for kinds of 110 or more).
    std::int32_t ValidKind(std::uint32_t templateId) const;
    // -1 for an unknown kind and for kinds of 110 or more.
    std::int32_t ClassType(std::uint32_t templateId) const;
    std::int32_t RecordType(std::uint32_t templateId) const;
    // The group windows sort and drop items by: the products (kinds 20 to 26) in group 20, money with the
    // materials (50 to 57) in group 50, every other known kind alone; 0 for unknown kinds.
    std::int32_t KindGroup(std::uint32_t templateId) const;
    // The list-box entry id or list-view row value under which windows list the item.
    std::uint16_t GetListCode(std::uint32_t templateId) const;

    // Containers and vehicles: the class types whose items hold other items (and weigh nothing themselves).
    static constexpr bool HoldsItems(std::int32_t classType) {
        return classType == ClassContainer || classType == ClassVectorContainer ||
               classType == ClassVehicle || classType == ClassVehicleWithRoom;
    }

    bool TemplateHoldsItems(std::uint32_t templateId) const { return HoldsItems(ClassType(templateId)); }

    // Machines: the two vehicle classes.
    static constexpr bool IsVehicleClass(std::int32_t classType) {
        return classType == ClassVehicle || classType == ClassVehicleWithRoom;
    }
    bool IsVehicleTemplate(std::uint32_t templateId) const { return IsVehicleClass(ClassType(templateId)); }

    static constexpr std::int32_t kMoneyKind = 50;
    bool IsMoneyTemplate(std::uint32_t templateId) const { return ValidKind(templateId) == kMoneyKind; }

    // The name the system gives a class type; "not class" for anything unnamed.
    static std::string_view ClassTypeName(std::int32_t classType);

    kqItemTemplateUtil(const kqItemTemplateUtil&) = delete;
    kqItemTemplateUtil& operator=(const kqItemTemplateUtil&) = delete;

  private:
    kqItemTemplateUtil();

    std::array<std::int32_t, kKindCount> validKind_{};
    std::array<std::int32_t, kKindCount> classType_{};
    std::array<std::int32_t, kKindCount> recordType_{};
};
