#pragma once

#include <cstdint>

#include "client/masterdata/kqItemTemplateUtil.h"

// Every item and machine kind that has a template file, in loading order: (kind, name, class type, list
// code). The file is "<name>Template.dat". An item kind's records are <name>Template, read through
// Get<name>Template; every machine kind's records are VehicleTemplate, read through GetVehicleTemplate.
// kqItemTemplateUtil, which knows all 110 kinds, gives these the same class types and list codes.
#define KQ_ITEM_TEMPLATE_KINDS(X)                                     \
    X(11, Container, kqItemTemplateUtil::ClassContainer, 32)          \
    X(12, VecContainer, kqItemTemplateUtil::ClassVectorContainer, 32) \
    X(50, Money, kqItemTemplateUtil::ClassItem, 157)                  \
    X(21, FarmProduct, kqItemTemplateUtil::ClassItem, 145)            \
    X(22, MarineProduct, kqItemTemplateUtil::ClassItem, 146)          \
    X(23, StockFarmProduct, kqItemTemplateUtil::ClassItem, 147)       \
    X(24, Clothes, kqItemTemplateUtil::ClassItem, 148)                \
    X(28, Weapon, kqItemTemplateUtil::ClassItem, 152)                 \
    X(29, Engine, kqItemTemplateUtil::ClassItem, 153)                 \
    X(31, DevelopmentTool, kqItemTemplateUtil::ClassItem, 155)        \
    X(51, RawMaterial, kqItemTemplateUtil::ClassItem, 158)            \
    X(53, Ore, kqItemTemplateUtil::ClassItem, 160)                    \
    X(52, Fuel, kqItemTemplateUtil::ClassItem, 159)                   \
    X(54, Ammunition, kqItemTemplateUtil::ClassItem, 161)             \
    X(55, EventItem, kqItemTemplateUtil::ClassItem, 162)              \
    X(56, BackGroundItem, kqItemTemplateUtil::ClassItem, 162)         \
    X(57, Wreckage, kqItemTemplateUtil::ClassItem, 32)                \
    X(33, Target, kqItemTemplateUtil::ClassItem, 172)                 \
    X(34, Camp, kqItemTemplateUtil::ClassItem, 171)                   \
    X(35, Dye, kqItemTemplateUtil::ClassItem, 174)                    \
    X(36, Shield, kqItemTemplateUtil::ClassItem, 173)

#define KQ_MACHINE_TEMPLATE_KINDS(X)                                           \
    X(40, Car, kqItemTemplateUtil::ClassVehicle, 165)                          \
    X(41, BF, kqItemTemplateUtil::ClassVehicle, 163)                           \
    X(42, HF, kqItemTemplateUtil::ClassVehicle, 164)                           \
    X(43, Fighter, kqItemTemplateUtil::ClassVehicle, 166)                      \
    X(44, VehicleWithRoom, kqItemTemplateUtil::ClassVehicleWithRoom, 32)       \
    X(45, BattleShip, kqItemTemplateUtil::ClassVehicleWithRoom, 167)           \
    X(46, Tank, kqItemTemplateUtil::ClassVehicle, 170)                         \
    X(100, EventCar, kqItemTemplateUtil::ClassVehicle, 165)                    \
    X(101, EventBF, kqItemTemplateUtil::ClassVehicle, 163)                     \
    X(102, EventHF, kqItemTemplateUtil::ClassVehicle, 164)                     \
    X(103, EventFighter, kqItemTemplateUtil::ClassVehicle, 166)                \
    X(104, EventVehicleWithRoom, kqItemTemplateUtil::ClassVehicleWithRoom, 32) \
    X(105, EventBattleShip, kqItemTemplateUtil::ClassVehicleWithRoom, 167)     \
    X(106, EventTank, kqItemTemplateUtil::ClassVehicle, 170)

// The kinds as data.
struct ItemTemplateKind {
    std::uint32_t kind;
    const char16_t* fileName;
    std::int32_t classType;
    std::uint16_t listCode;
    bool machine;
};

#define KQ_ITEM_KIND_ROW(kind, name, classType, listCode) \
    {kind, u"" #name "Template.dat", classType, listCode, false},
#define KQ_MACHINE_KIND_ROW(kind, name, classType, listCode) \
    {kind, u"" #name "Template.dat", classType, listCode, true},
inline constexpr ItemTemplateKind kItemTemplateKinds[] = {KQ_ITEM_TEMPLATE_KINDS(KQ_ITEM_KIND_ROW)
                                                              KQ_MACHINE_TEMPLATE_KINDS(KQ_MACHINE_KIND_ROW)};
#undef KQ_ITEM_KIND_ROW
#undef KQ_MACHINE_KIND_ROW
