#include "casino/WLCasinoInterface.h"

#include "game/hub/KSGame.h"
#include "game/user/WLUserData.h"

namespace whitelabel {

namespace {

WLUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<WLUserData>();
}

}  // namespace

void WLCasinoInterface::AddPrimaryCurrency(int64_t amount) {
    if (WLUserData* record = Record()) record->AddCoins(amount);
}

void WLCasinoInterface::AddPrimaryCurrencyForDisplay(int64_t amount) {
    if (WLUserData* record = Record()) record->AddCoinOffsetForDisplay(amount);
}

void WLCasinoInterface::AddSecondaryCurrencyForDisplay(int64_t amount) {
    if (WLUserData* record = Record()) record->AddEnergyOffsetForDisplay(amount);
}

int64_t WLCasinoInterface::GetPrimaryCurrency() {
    WLUserData* record = Record();
    return record ? record->GetPrimaryCurrency() : 0;
}

int64_t WLCasinoInterface::GetXP() {
    WLUserData* record = Record();
    return record ? record->GetXp() : 0;
}

}  // namespace whitelabel
