// One server-defined sale, as far as the game asks about it so far: its tag
// (the moment it is for) and whether it is available and running. Its
// record fields and layouts arrive with the sales subsystem; the sales
// manager holds the live sales.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSSalesVO : public KSBasicVO {
public:
    struct Tag {
        static constexpr const char* NPS = "nps";
        static constexpr const char* SALE = "sale";
        static constexpr const char* SUBSCRIPTION = "subscription";
    };

    std::string getTag() const { return m_tag; }
    void setTag(const std::string& tag) { m_tag = tag; }
    bool getIsAvailable() const { return m_available; }
    void setIsAvailable(bool available) { m_available = available; }
    bool getIsActive() const { return m_active; }
    void setIsActive(bool active) { m_active = active; }
    // Whether the cart plays its currency animation for this sale.
    bool getCartAnimNeeded() const { return m_cartAnimNeeded; }
    void setCartAnimNeeded(bool needed) { m_cartAnimNeeded = needed; }

    // The sale's kind ("type") and version; the other keys of the record are read by the
    // sales subsystem.
    void SetVOVariables() override {
        SetVOVariable(&type, "type");
        SetVOVariable(&saleVersion, "saleVersion");
        if (saleVersion.empty()) saleVersion = "v1";
    }
    void SetVODictionary() override {}
    // Where the sale's layout for the file group is, and where its asset
    // file of that name is; empty when the sale has none. Until the sale's
    // downloaded files arrive, a sale of a kind has them under "sales/" +
    // type + "/" + the name, and a sale without a kind has none.
    std::string GetResourcePathForFileGroup(const std::string& name) const { return PathOf(name); }
    std::string GetResourcePathForCustomFile(const std::string& name) const { return PathOf(name); }

    std::string type;
    // "v1" unless the record says otherwise; "v2" sales bring their own cart layouts.
    std::string saleVersion = "v1";

private:
    std::string PathOf(const std::string& name) const {
        return type.empty() ? "" : "sales/" + type + "/" + name;
    }

    std::string m_tag;
    bool m_available = false;
    bool m_active = false;
    bool m_cartAnimNeeded = false;
};

}  // namespace kestova
