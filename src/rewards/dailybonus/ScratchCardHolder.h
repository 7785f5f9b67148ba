// The strip of scratch cards: one card per "ScratchObjectHolder_" entry of
// its layout "ScratchCardHolderWidget", in layout order. It passes each
// card's questions on to the game (its delegate, not owned) and restarts the
// cards. A child widget of the scratcher view; it owns its cards through its
// display list. The reward table it is given is not retained until it is set
// through its setter.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/dailybonus/ScratchCardObjectDelegate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class ScratchCardHolderDelegate;
class ScratchCardObject;

class ScratchCardHolder : public KSWidgetView, public ScratchCardObjectDelegate {
public:
    ScratchCardHolder(const std::string& name, engine::Dictionary* rewardDict,
                      ScratchCardHolderDelegate* delegate);
    ~ScratchCardHolder() override;

    void OnInitcompleted() override {}
    // Loads the layout "ScratchCardHolderWidget", which builds the cards.
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    void OnSetCenterUpdate() override {}
    virtual engine::Dictionary* getScratcherRewardDict() { return scratcherRewardDict; }
    // Retains the new table and releases the one it holds.
    virtual void setScratcherRewardDict(engine::Dictionary* dict);
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    int64_t OnScratchInitiate() override;
    void OnScratchComplete() override;

    // Every card fresh again, in order.
    void ResetCard();

    const std::vector<ScratchCardObject*>& GetCards() const { return cards; }

private:
    ScratchCardHolderDelegate* delegate;
    engine::Dictionary* scratcherRewardDict;
    // Whether the holder holds a reference on the table (only once set).
    bool retainsRewardDict = false;
    std::vector<ScratchCardObject*> cards;
};

}  // namespace zobrin
