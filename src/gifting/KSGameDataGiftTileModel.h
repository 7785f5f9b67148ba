// The models of the gift center's offers that a row of the rewarding
// configuration describes (its message and reward): watch an ad, take a
// survey, connect Facebook, link an e-mail login or a partner account. The
// base is abstract; each subclass adds only its claim.
#pragma once

#include "engine/Dictionary.h"
#include "gifting/KSGiftTileModel.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSGameDataGiftTileModel : public KSGiftTileModel {
public:
    // The last of "coins", "energy" and "powerup" the row names gives the
    // amount and the icon.
    explicit KSGameDataGiftTileModel(engine::Dictionary* row);

    std::string GetMessage(KSGiftType_) override { return m_message; }
    std::string GetRewardValue() override;
    std::string GetRewardIconPath() override { return m_iconPath; }
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override = 0;

    int64_t GetAmount() const { return m_amount; }

protected:
    std::string m_message;
    int64_t m_amount = 0;
    std::string m_iconPath;
};

class KSAdsTileModel : public KSGameDataGiftTileModel {
public:
    using KSGameDataGiftTileModel::KSGameDataGiftTileModel;
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;
};

class KSSurveyTileModel : public KSGameDataGiftTileModel {
public:
    using KSGameDataGiftTileModel::KSGameDataGiftTileModel;
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;
};

class KSFBConnectTileModel : public KSGameDataGiftTileModel {
public:
    using KSGameDataGiftTileModel::KSGameDataGiftTileModel;
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;
};

class KSEmailConnectTileModel : public KSGameDataGiftTileModel {
public:
    using KSGameDataGiftTileModel::KSGameDataGiftTileModel;
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;
};

class KSQClubConnectTileModel : public KSGameDataGiftTileModel {
public:
    using KSGameDataGiftTileModel::KSGameDataGiftTileModel;
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;
};

class KSZQConnectTileModel : public KSGameDataGiftTileModel {
public:
    using KSGameDataGiftTileModel::KSGameDataGiftTileModel;
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;
};

}  // namespace kestova
