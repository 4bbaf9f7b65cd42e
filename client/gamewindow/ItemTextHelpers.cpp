#include "client/gamewindow/ItemTextHelpers.h"

#include "client/core/GameWindowIds.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RemainPercent.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kWeaponKind = 28;
constexpr std::uint32_t kShieldKind = 36;

}  // namespace

std::int32_t GetOwnedItemDamagePercent(const KQ_ItemIDPack& item) {
    std::int32_t value = 0;
    std::int32_t maximum = 0;
    const std::uint32_t kind = kqItemTemplateUtil::KindOf(item._templateID);
    if ((kind == kWeaponKind || kind == kShieldKind) &&
        !GetClientSession()->GetWeaponDurabilityAndMax(item._itemID, value, maximum)) {
        value = maximum = 0;
    }
    return ComputeRemainPercent(value, maximum);
}

void FormatItemAmountCell(std::int32_t templateId, std::uint64_t count, std::u16string& out) {
    out.clear();
    if (templateId == -1) return;
    if (IsCountableItemTemplate(static_cast<std::uint32_t>(templateId)))
        out = platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(count));
}

void GetDevelopWindowIds(std::vector<std::int32_t>& out) {
    out.clear();
    out.insert(out.end(), std::begin(kDevelopWindowIds), std::end(kDevelopWindowIds));
}
