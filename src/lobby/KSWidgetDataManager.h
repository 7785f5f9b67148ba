// The lobby widgets' machine lists: most played, top featured, VIP, slots
// preview and featured, machines featured by a marketing event, two sheets
// merged by a count field, newly added machines and the player's favourites.
// Static operations over the machine catalogue, the player's play statistics,
// the marketing-event calendar and the game-data sheets. Each list is a new
// dictionary of KSIconContainerVO (inserted in display order) that the caller
// owns and releases, or null. The slots-preview status is the one piece of
// process-wide state. Main thread.
#pragma once

#include "engine/Dictionary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSWidgetDataManager {
public:
    // Category -2 asks for every category, 7 for bingo and keno, 9 for
    // blackjack and roulette.
    static engine::Dictionary* GetMachinesForMostPlayedWidget(int count, int iconType, int category);
    static engine::Dictionary* GetMachinesForTopFeaturedWidget(int iconType);
    static engine::Dictionary* GetMachinesForVIPLobby(int iconType);
    static engine::Dictionary* GetMachinesForSlotsPreviewWidget(int iconType);
    static int64_t GetRemainingTimeForSlotsPreviewWidget();
    static bool GetSlotsPreviewWidgetEnabledStatus();
    static void ResetPreviewStateForIcon(const std::string& machineId);
    static engine::Dictionary* GetMachinesForSlotsFeaturedWidget(int iconType);
    static engine::Dictionary* GetMachinesForFeaturing(int iconType, const std::string& eventName,
                                                       int category);
    // Keys are id + "_" + type here, so one machine may appear in both sizes.
    static engine::Dictionary* CombineMachinesByCount(const std::string& firstSheet,
                                                      const std::string& countKey,
                                                      const std::string& secondSheet);
    static engine::Dictionary* GetMachinesWithNewTag(int iconType, int category);
    // `iconTypes` is used in turn, one type per entry.
    static engine::Dictionary* GetMachinesForFavoritesWidget(int count, const std::vector<int>& iconTypes,
                                                             int category);
};

}  // namespace kestova
