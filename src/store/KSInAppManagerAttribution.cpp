/*
 * Counts the rows of a game-data sheet whose condition equals a given name and logs the total,
 * leaving the manager's state unchanged.
 */
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "game/data/KSGameDataManager.h"
#include "store/KSInAppManager.h"

namespace kestova {

void KSInAppManager::CheckAdjustEvent(const std::string& name) {
    engine::Array* rows = KSGameDataManager::GetInstance()->getSheetData("SKANConditions");
    int matching = 0;
    if (rows) {
        for (engine::Object* element : *rows) {
            auto* row = dynamic_cast<engine::Dictionary*>(element);
            // A row that is no dictionary, or whose "conditions" is no string, is passed over
            // without ending the count.
            auto* condition = row ? dynamic_cast<engine::String*>(row->objectForKey("conditions")) : nullptr;
            if (condition && condition->getString() == name) ++matching;
        }
    }
    engine::log("[KSInAppManager] attribution conditions \"%s\": %d rows", name.c_str(), matching);
}

}  // namespace kestova
