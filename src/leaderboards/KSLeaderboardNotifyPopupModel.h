// The tournament-end popup's model: the generic container model with the
// reward-status reply that ended the period (not retained; the view does not
// read it).
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSGenericPopupContainer.h"

namespace kestova {

class KSLeaderboardNotifyPopupModel : public zobrin::KSGenericPopupContainerModel {
public:
    KSLeaderboardNotifyPopupModel(const zobrin::KSGenericPopupConfiguration* configuration,
                                  engine::Dictionary* reply)
        : KSGenericPopupContainerModel(configuration), m_responseDic(reply) {}

    virtual engine::Dictionary* getResponseDic() { return m_responseDic; }
    virtual void setResponseDic(engine::Dictionary* reply) { m_responseDic = reply; }

private:
    engine::Dictionary* m_responseDic = nullptr;
};

}  // namespace kestova
