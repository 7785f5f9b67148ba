// The product delegate's side of a bingo round: the lobby reactions the
// casino interface asks for, and the custom dauber lookups.
#include "bingo/inventory/CustomDaubColorsVO.h"
#include "bingo/inventory/CustomDaubItemVO.h"
#include "game/data/KSGameDataManager.h"
#include "product/LVBGameDelegate.h"

#include <cstdint>

namespace lvb {

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for anything else; GetRGBFromHexString stops
// reading on the -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Goes through find rather than operator[], so an unknown id gives null and leaves no empty row
// behind in the map.
template <class T>
T* Lookup(const std::map<std::string, T*>& rows, const std::string& id) {
    auto found = rows.find(id);
    return found == rows.end() ? nullptr : found->second;
}

}  // namespace

whitelabel::CustomDaubItemVO* LVBGameDelegate::GetCustomDaubItemVO(const std::string& id) {
    // The first lookup reads both sheets together. The flag goes up before the reads, so sheets
    // that come back empty are not read again.
    if (!m_customDaubsRead) {
        m_customDaubsRead = true;
        m_customDaubItems = kestova::KSGameDataManager::GetVOMap<whitelabel::CustomDaubItemVO>(
            whitelabel::CustomDaubItemVO::kSheetName, whitelabel::CustomDaubItemVO::kKeyColumn);
        m_customDaubColors = kestova::KSGameDataManager::GetVOMap<whitelabel::CustomDaubColorsVO>(
            whitelabel::CustomDaubColorsVO::kSheetName, whitelabel::CustomDaubColorsVO::kKeyColumn);
    }
    return Lookup(m_customDaubItems, id);
}

whitelabel::CustomDaubColorsVO* LVBGameDelegate::GetCustomDaubColorVO(const std::string& id) {
    // The empty id only serves to trigger the shared load; its result is dropped.
    if (!m_customDaubsRead) GetCustomDaubItemVO(std::string());
    return Lookup(m_customDaubColors, id);
}

engine::Color4F LVBGameDelegate::GetRGBFromHexString(const std::string& hex) {
    uint64_t v = 0;
    for (char c : hex) {
        const int digit = HexDigit(c);
        // Reading ends at the first character that is no hex digit and keeps what came before; an
        // empty string gives opaque black.
        if (digit < 0) break;
        v = v * 16 + static_cast<uint64_t>(digit);
    }
    engine::Color4F color;
    // Only the low 24 bits count: "FF8000" gives red 255/255, green 128/255 and blue 0.
    color.r = static_cast<float>((v >> 16) & 255) / 255.0f;
    color.g = static_cast<float>((v >> 8) & 255) / 255.0f;
    color.b = static_cast<float>(v & 255) / 255.0f;
    color.a = 1.0f;
    return color;
}

}  // namespace lvb
