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
    // The sale's "type": its purchase cart is "PurchaseCart" followed by it.
    std::string getType() const { return m_type; }
    void setType(const std::string& type) { m_type = type; }

    // The sale record's keys are read by the sales subsystem.
    void SetVOVariables() override {}
    void SetVODictionary() override {}

private:
    std::string m_tag;
    bool m_available = false;
    bool m_active = false;
    std::string m_type;
};

}  // namespace kestova
