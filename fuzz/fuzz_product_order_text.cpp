// The production order text a server's item records carry, read as the reserve container and the product
// request header read it: whatever values it gives, the formatter writes them to a text that reads back
// the same.
#include <cstdlib>
#include <string>

#include "client/protocol/ProductionRecords.h"
#include "fuzz/FuzzTarget.h"

namespace {

struct OrderValues {
    std::uint16_t version = 0, kind = 0, value9 = 0;
    std::uint32_t productTemplateID = 0, townID = 0, atrID = 0, factoryID = 0, productTime = 0,
                  productNumber = 0, value10 = 0;

    bool Parse(const std::u16string& text) {
        return ParseProductOrderText(text, version, kind, productTemplateID, townID, atrID, factoryID,
                                     productTime, productNumber, value9, value10);
    }
    bool SameOrder(const OrderValues& o) const {
        return kind == o.kind && value9 == o.value9 && productTemplateID == o.productTemplateID &&
               townID == o.townID && atrID == o.atrID && factoryID == o.factoryID &&
               productTime == o.productTime && productNumber == o.productNumber && value10 == o.value10;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text's UTF-16 units, little-endian, as the records hold them.
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    KQ_ReserveContainer container;
    container.ParseProductOrderText(text);
    ProductRequestHeader header;
    header.ParseProductOrderText(text);
    OrderValues read;
    if (!read.Parse(text)) return 0;
    std::u16string written;
    FormatProductOrderText(read.kind, read.productTemplateID, read.townID, read.atrID, read.factoryID,
                           read.productTime, read.productNumber, read.value9, read.value10, written);
    OrderValues again;
    if (!again.Parse(written) || again.version != 1 || !again.SameOrder(read)) std::abort();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    const auto add = [&](const std::u16string& text) {
        std::string bytes;
        for (const char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
        seeds.push_back(bytes);
    };
    std::u16string text;
    FormatProductOrderText(3, 410001, 12, 7, 99, 3600, 5, 0, 2, text);
    add(text);
    FormatProductOrderText(9, 0xFFFFFFFF, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFF, 4, text);
    add(text);
    add(text.substr(0, text.size() / 2));
    return seeds;
}
