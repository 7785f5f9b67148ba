#include "game/user/WLUserData.h"

#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"

namespace whitelabel {

std::string WLUserData::GetPowerAnalyticsList(engine::Dictionary* powerUps, bool skipZero) const {
    engine::Dictionary* list = engine::Dictionary::create();
    if (powerUps) {
        for (const auto& entry : *powerUps) {
            auto* count = dynamic_cast<engine::String*>(entry.object);
            const int value = count ? count->intValue() : 0;
            if (skipZero && value == 0) continue;
            list->setObject(zobrin::ZBRString::createWithInt(value), entry.key);
        }
    }
    return zobrin::ZBRJSONParser::GetJsonString(list);
}

}  // namespace whitelabel
