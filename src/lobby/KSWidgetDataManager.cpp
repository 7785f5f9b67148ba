#include "lobby/KSWidgetDataManager.h"

#include "engine/Array.h"
#include "engine/String.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineCategory.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSIconContainerVO.h"
#include "marketing/MEConfigManager.h"

#include <cstdlib>
#include <map>

namespace kestova {

namespace {

bool slotsPreviewEnabled = false;

struct StatsSource {
    int category;
    const char* statistics;
    const char* counts;
};

// Visiting order of the most-played list; equal counts end in the reverse of it.
constexpr StatsSource kStatsSources[] = {
    {KSMachineCategorySlots, "slotsStats", "slotmachine_spins"},
    {KSMachineCategoryBingo, "bingoStats", "bingoroom_cards_count"},
    {KSMachineCategoryPoker, "pokerStats", "pokerroom_deals"},
    {KSMachineCategoryBlackjack, "blackjackStats", "blackjackroom_deals"},
    {KSMachineCategoryRoulette, "rouletteStats", "machine_rounds"},
    {KSMachineCategoryKeno, "kenoStats", "kenoroom_draws"},
    {8, "scratcherStats", "machine_rounds"},
};

struct FeatureSection {
    const char* name;
    int category;
};

constexpr FeatureSection kFeatureSections[] = {
    {"slots", KSMachineCategorySlots},
    {"keno", KSMachineCategoryKeno},
    {"poker", KSMachineCategoryPoker},
    {"blackjack", KSMachineCategoryBlackjack},
    {"bingo", KSMachineCategoryBingo},
    {"roulette", KSMachineCategoryRoulette},
    {"scratcher", 8},
};

bool Selects(int query, int category) {
    if (query == -2 || query == category) return true;
    if (query == 7) return category == KSMachineCategoryBingo || category == KSMachineCategoryKeno;
    if (query == 9) return category == KSMachineCategoryBlackjack || category == KSMachineCategoryRoulette;
    return false;
}

engine::Dictionary* DictionaryIn(engine::Dictionary* dictionary, const std::string& key) {
    return dictionary ? dynamic_cast<engine::Dictionary*>(dictionary->objectForKey(key)) : nullptr;
}

engine::Array* ArrayIn(engine::Dictionary* dictionary, const std::string& key) {
    return dictionary ? dynamic_cast<engine::Array*>(dictionary->objectForKey(key)) : nullptr;
}

std::string TextOf(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? text->getString() : std::string();
}

// The catalogue's rows of one category, id to row, in catalogue order.
engine::Dictionary* CatalogueOf(int category) {
    return DictionaryIn(KSMachineManager::GetInstance()->GetAllMachineData(), std::to_string(category));
}

KSMachineVO* RowOf(int category, const std::string& id) {
    engine::Dictionary* rows = CatalogueOf(category);
    return rows ? dynamic_cast<KSMachineVO*>(rows->objectForKey(id)) : nullptr;
}

bool Unlocked(const std::string& id, int category) {
    return KSMachineManager::GetInstance()->IsMachineUnlocked(id, static_cast<KSMachineCategory>(category));
}

void Add(engine::Dictionary* list, const std::string& key, int index, const std::string& id, int category,
         int type) {
    auto* entry = new KSIconContainerVO();  // autoreleased: value objects are the pool's
    entry->Initialise(index, id, category, type);
    list->setObject(entry, key);
}

// A new dictionary the caller owns.
engine::Dictionary* NewList() {
    return new engine::Dictionary();
}

// The null answer for an empty list.
engine::Dictionary* NullWhenEmpty(engine::Dictionary* list) {
    if (list->count() > 0) return list;
    list->release();
    return nullptr;
}

// The preview and featured-slots events: an array of rows naming slot machines.
engine::Dictionary* SlotsOfEvent(engine::Dictionary* event, int iconType) {
    engine::Array* machines = ArrayIn(event, "machines");
    if (!machines) return nullptr;
    engine::Dictionary* list = NewList();
    int index = 1;
    for (engine::Object* element : *machines) {
        auto* row = dynamic_cast<engine::Dictionary*>(element);
        if (!row) continue;
        const std::string machineId = TextOf(row->objectForKey("machine_identifier"));
        KSMachineVO* machine = RowOf(KSMachineCategorySlots, machineId);
        if (!machine) continue;
        Add(list, machineId, index++, machineId, KSMachineCategorySlots, iconType);
        machine->setIsPreviewEnabled(true);
    }
    return NullWhenEmpty(list);
}

engine::Dictionary* PlayerStatistics(const char* name) {
    KSUserData* record = KSUserDataManager::GetInstance()->getKSUserObject();
    return DictionaryIn(record ? record->getParameters() : nullptr, name);
}

}  // namespace

engine::Dictionary* KSWidgetDataManager::GetMachinesForMostPlayedWidget(int count, int iconType,
                                                                        int category) {
    struct Counted {
        std::string id;
        int category;
    };
    // Equal counts keep insertion order here; they are read back newest first.
    std::multimap<long long, Counted> counted;
    for (const StatsSource& source : kStatsSources) {
        if (!Selects(category, source.category)) continue;
        engine::Dictionary* counts = DictionaryIn(PlayerStatistics(source.statistics), source.counts);
        engine::Dictionary* rows = CatalogueOf(source.category);
        if (!counts || !rows) continue;
        for (const auto& entry : *counts) {
            auto* row = dynamic_cast<KSMachineVO*>(rows->objectForKey(entry.key));
            if (!row || !Unlocked(row->machine_identifier, source.category)) continue;
            const long long plays = std::atoll(TextOf(entry.object).c_str());
            if (plays < 1) continue;
            counted.emplace(plays, Counted{entry.key, source.category});
        }
    }
    if (counted.empty()) return nullptr;
    engine::Dictionary* list = NewList();
    int index = 0;
    for (auto it = counted.rbegin(); it != counted.rend() && index < count; ++it) {
        Add(list, it->second.id, index, it->second.id, it->second.category, iconType);
        ++index;
    }
    return list;
}

namespace {

template <class Wanted>
engine::Dictionary* EveryMachineWhere(int iconType, Wanted wanted) {
    engine::Dictionary* list = NewList();
    engine::Dictionary* catalogue = KSMachineManager::GetInstance()->GetAllMachineData();
    if (!catalogue) return list;
    int index = 1;
    for (const auto& section : *catalogue) {
        auto* rows = dynamic_cast<engine::Dictionary*>(section.object);
        if (!rows) continue;
        const int category = std::atoi(section.key.c_str());
        for (const auto& entry : *rows) {
            auto* row = dynamic_cast<KSMachineVO*>(entry.object);
            if (!row || !wanted(row)) continue;
            Add(list, entry.key, index++, row->machine_identifier, category, iconType);
        }
    }
    return list;
}

}  // namespace

engine::Dictionary* KSWidgetDataManager::GetMachinesForTopFeaturedWidget(int iconType) {
    return EveryMachineWhere(iconType, [](KSMachineVO* row) { return row->machine_featured; });
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForVIPLobby(int iconType) {
    return EveryMachineWhere(iconType, [](KSMachineVO* row) { return row->machine_VIPTier > 0; });
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(int iconType) {
    MEConfigManager* events = MEConfigManager::GetInstance();
    if (events->GetRemainingTimeForEvent("slotsPreview") < 1) {
        slotsPreviewEnabled = false;
        return nullptr;
    }
    engine::Dictionary* list = SlotsOfEvent(events->GetEventData("slotsPreview"), iconType);
    if (list) slotsPreviewEnabled = true;
    return list;
}

int64_t KSWidgetDataManager::GetRemainingTimeForSlotsPreviewWidget() {
    // The countdown follows "preview", not "slotsPreview".
    const int64_t remaining = MEConfigManager::GetInstance()->GetRemainingTimeForEvent("preview");
    if (remaining <= 0) slotsPreviewEnabled = false;
    return remaining;
}

bool KSWidgetDataManager::GetSlotsPreviewWidgetEnabledStatus() {
    return slotsPreviewEnabled;
}

void KSWidgetDataManager::ResetPreviewStateForIcon(const std::string& machineId) {
    if (KSMachineVO* machine = RowOf(KSMachineCategorySlots, machineId)) machine->setIsPreviewEnabled(false);
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForSlotsFeaturedWidget(int iconType) {
    if (engine::Dictionary* event = MEConfigManager::GetInstance()->GetEventData("slotsFeatured"))
        return SlotsOfEvent(event, iconType);
    engine::Dictionary* list = NewList();
    engine::Dictionary* rows = CatalogueOf(KSMachineCategorySlots);
    if (!rows) return list;
    int index = 1;
    for (const auto& entry : *rows) {
        auto* row = dynamic_cast<KSMachineVO*>(entry.object);
        if (row && row->machine_featured)
            Add(list, entry.key, index++, row->machine_identifier, KSMachineCategorySlots, iconType);
    }
    return list;
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForFeaturing(int iconType, const std::string& eventName,
                                                                 int category) {
    MEConfigManager* events = MEConfigManager::GetInstance();
    // Only the preview ends with its time; other featurings stay listed.
    if (eventName == "preview" && events->GetRemainingTimeForEvent(eventName) < 1) {
        slotsPreviewEnabled = false;
        return nullptr;
    }
    engine::Dictionary* sections = DictionaryIn(events->GetEventData(eventName), "machines");
    if (!sections) return nullptr;
    engine::Dictionary* list = NewList();
    int index = 1;
    for (const FeatureSection& section : kFeatureSections) {
        if (category != -2 && category != section.category) continue;
        engine::Array* ids = ArrayIn(sections, section.name);
        engine::Dictionary* rows = CatalogueOf(section.category);
        if (!ids || !rows) continue;
        for (engine::Object* element : *ids) {
            const std::string id = TextOf(element);
            auto* row = dynamic_cast<KSMachineVO*>(rows->objectForKey(id));
            if (!row) continue;
            Add(list, id, index++, id, section.category, iconType);
            row->setIsPreviewEnabled(true);
        }
    }
    list = NullWhenEmpty(list);
    if (list) slotsPreviewEnabled = true;
    return list;
}

engine::Dictionary* KSWidgetDataManager::CombineMachinesByCount(const std::string& firstSheet,
                                                                const std::string& countKey,
                                                                const std::string& secondSheet) {
    std::vector<KSIconContainerVO*> first = KSGameDataManager::GetVOVector<KSIconContainerVO>(firstSheet);
    std::vector<KSIconContainerVO*> second = KSGameDataManager::GetVOVector<KSIconContainerVO>(secondSheet);
    engine::Dictionary* list = NewList();
    auto put = [list](KSIconContainerVO* row, int index) {
        row->index = index;
        list->setObject(row, row->id + "_" + std::to_string(row->type));
    };
    int k = 1;
    size_t next = 0;
    for (KSIconContainerVO* row : first) {
        engine::Dictionary* parameters = row->getParameters();
        const int n = parameters ? std::atoi(TextOf(parameters->objectForKey(countKey)).c_str()) : 0;
        for (int taken = 0; taken < n && next < second.size(); ++taken) put(second[next++], k++);
        put(row, k++);
    }
    while (next < second.size()) put(second[next++], k++);
    for (KSIconContainerVO* row : first) row->release();
    for (KSIconContainerVO* row : second) row->release();
    return list;
}

engine::Dictionary* KSWidgetDataManager::GetMachinesWithNewTag(int iconType, int category) {
    engine::Dictionary* list = NewList();
    auto walk = [&](int walked, int& index) {
        engine::Dictionary* rows = CatalogueOf(walked);
        if (!rows) return;
        for (const auto& entry : *rows) {
            auto* row = dynamic_cast<KSMachineVO*>(entry.object);
            if (row && row->machine_isNew && Unlocked(row->machine_identifier, walked))
                Add(list, entry.key, index++, row->machine_identifier, walked, iconType);
        }
    };
    int index = 0;
    if (category == -2) {
        engine::Dictionary* catalogue = KSMachineManager::GetInstance()->GetAllMachineData();
        if (catalogue)
            for (const auto& section : *catalogue) walk(std::atoi(section.key.c_str()), index);
        return list;
    }
    walk(category, index);
    if (list->count() > 0) return list;
    // Nothing new: the category's last two machines stand in.
    engine::Dictionary* rows = CatalogueOf(category);
    if (!rows) return list;
    const size_t from = rows->count() > 2 ? rows->count() - 2 : 0;
    size_t at = 0;
    for (const auto& entry : *rows) {
        auto* row = dynamic_cast<KSMachineVO*>(entry.object);
        if (at++ < from || !row) continue;
        Add(list, entry.key, 1, row->machine_identifier, category, iconType);
    }
    return list;
}

engine::Dictionary* KSWidgetDataManager::GetMachinesForFavoritesWidget(int count,
                                                                       const std::vector<int>& iconTypes,
                                                                       int category) {
    if (iconTypes.empty()) return nullptr;
    engine::Dictionary* list = nullptr;
    size_t nextType = 0;
    int index = 0;
    auto add = [&](const std::string& id) {
        if (!list) list = NewList();
        Add(list, id, index++, id, KSMachineCategorySlots, iconTypes[nextType]);
        nextType = (nextType + 1) % iconTypes.size();
    };
    if (category == KSMachineCategorySlots || category == -2) {
        if (engine::Array* recent = ArrayIn(PlayerStatistics("slotsStats"), "last_played")) {
            for (size_t i = recent->count(); i-- > 0;) {
                const std::string id = TextOf(recent->objectAtIndex(i));
                if (RowOf(KSMachineCategorySlots, id) && Unlocked(id, KSMachineCategorySlots) &&
                    !(list && list->objectForKey(id)))
                    add(id);
            }
        }
    }
    if (count <= 0) return list;
    engine::Dictionary* played = GetMachinesForMostPlayedWidget(count, iconTypes.front(), category);
    if (!played) return list;
    // Inserted in index order already.
    for (const auto& entry : *played) {
        if (list && static_cast<int>(list->count()) >= count) break;
        auto* row = dynamic_cast<KSIconContainerVO*>(entry.object);
        if (!row || (list && list->objectForKey(row->id))) continue;
        if (!list) list = NewList();
        Add(list, row->id, index++, row->id, row->category, iconTypes[nextType]);
        nextType = (nextType + 1) % iconTypes.size();
    }
    played->release();
    return list;
}

}  // namespace kestova
