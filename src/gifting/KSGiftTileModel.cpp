/*
 * Gives the answers a tile falls back on when its model overrides nothing; only collecting does
 * work, handing the gift type key and a screen point to the game's delegate.
 */
#include "gifting/KSGiftTileModel.h"

#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "gifting/KSGiftingDataDelegate.h"

namespace kestova {

std::string KSGiftTileModel::GetMessage(KSGiftType_) {
    return "value";
}

std::string KSGiftTileModel::GetRewardValue() {
    return "value";
}

std::string KSGiftTileModel::GetRewardIconPath() {
    return std::string();
}

void KSGiftTileModel::PerformSendAction(zobrin::KSWidgetView*) {}

void KSGiftTileModel::PerformRequestAction(zobrin::KSWidgetView*) {}

bool KSGiftTileModel::PerformClaimAction(zobrin::KSWidgetView*) {
    return false;
}

void KSGiftTileModel::PerformCollectAction(int x, int y) {
    // Without a delegate of this type the call ends quietly.
    if (auto* product = KSGame::GetCustomeGameDelegate<KSGiftingDataDelegate>())
        product->UpdateCurrencyInHudWith(giftTypeKey, x, y);
}

}  // namespace kestova
