// The model of a tile that sends the gift to one Facebook friend, or claims
// a gift a friend sent as an app request. It holds one reference on each of
// its records (gift, friend, request), any of which may be missing.
#pragma once

#include "gifting/FBAppRequestDetailsVO.h"
#include "gifting/KSGiftTileModel.h"
#include "gifting/KSGiftingDataVO.h"
#include "gifting/KSGiftingUserDetails.h"

#include <string>

namespace kestova {

class KSFBGiftTileModel : public KSGiftTileModel {
public:
    // The send tile of a friend.
    KSFBGiftTileModel(KSGiftingDataVO* gift, KSGiftingUserDetails* user);
    // The claim tile of a received request: the model reads its own copy of
    // it, the first time the request is asked for.
    explicit KSFBGiftTileModel(FBAppRequestDetailsVO* request);
    ~KSFBGiftTileModel() override;
    KSFBGiftTileModel(const KSFBGiftTileModel&) = delete;
    KSFBGiftTileModel& operator=(const KSFBGiftTileModel&) = delete;

    // Type 4 the send message for the friend, type 5 the request's message.
    std::string GetMessage(KSGiftType_ type) override;
    // A received gift is worth what its type is configured at here, whatever
    // the sender wrote; a gift to send carries that value already.
    std::string GetRewardValue() override;
    std::string GetRewardIconPath() override;
    void PerformSendAction(zobrin::KSWidgetView* tileView) override;
    void PerformRequestAction(zobrin::KSWidgetView* tileView) override;
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;

    virtual KSGiftingDataVO* getGiftData() { return m_giftData; }
    virtual void setGiftData(KSGiftingDataVO* gift);
    virtual KSGiftingUserDetails* getUserData() { return m_userData; }
    virtual void setUserData(KSGiftingUserDetails* user);
    virtual FBAppRequestDetailsVO* getRequestData();
    virtual void setRequestData(FBAppRequestDetailsVO* request);

    // The friend's id, else the request sender's, else "".
    std::string GetUserID();

private:
    KSGiftingDataVO* m_giftData = nullptr;
    KSGiftingUserDetails* m_userData = nullptr;
    FBAppRequestDetailsVO* m_requestData = nullptr;
    // The received request the copy is still to be read from (one reference).
    FBAppRequestDetailsVO* m_requestSource = nullptr;
};

}  // namespace kestova
