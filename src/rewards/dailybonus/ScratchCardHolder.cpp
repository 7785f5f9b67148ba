/*
 * Creates a card for each matching holder entry of the layout and passes the cards' scratch events
 * on to the delegate. The cards are also kept in a list so that ResetCard can reach them all. The
 * reward dictionary is borrowed when it comes from the constructor and retained when it comes from
 * the setter.
 */
#include "rewards/dailybonus/ScratchCardHolder.h"

#include "rewards/dailybonus/ScratchCardHolderDelegate.h"
#include "rewards/dailybonus/ScratchCardObject.h"

namespace zobrin {

namespace {

constexpr const char kLayout[] = "ScratchCardHolderWidget";
constexpr const char kCardEntry[] = "ScratchObjectHolder_";

}  // namespace

ScratchCardHolder::ScratchCardHolder(const std::string& name, engine::Dictionary* rewardDict,
                                     ScratchCardHolderDelegate* holderDelegate)
    : KSWidgetView(name), delegate(holderDelegate), scratcherRewardDict(rewardDict) {}

ScratchCardHolder::~ScratchCardHolder() {
    // A dictionary from the constructor was never retained here, so releasing it would drop
    // someone else's reference.
    if (retainsRewardDict) engine::safeRelease(scratcherRewardDict);
}

void ScratchCardHolder::setScratcherRewardDict(engine::Dictionary* dict) {
    // Retaining first keeps the dictionary alive when the same one is set again. The flag still
    // describes the old dictionary until the last line, so a borrowed one is not released.
    if (dict) dict->retain();
    if (retainsRewardDict && scratcherRewardDict) scratcherRewardDict->release();
    scratcherRewardDict = dict;
    retainsRewardDict = true;
}

void ScratchCardHolder::OnViewLoad() {
    LoadLayout(kLayout, 1);
}

ZBRDrawable* ScratchCardHolder::CreateCustomObject(engine::String*, const layoutData& entry, bool) {
    if (entry.type != "Holder" || entry.name.find(kCardEntry) == std::string::npos) return nullptr;
    auto* card = new ScratchCardObject(entry.name, this);
    card->LoadFontConfig(GetFontConfigFileName(), GetFontConfigFileCustomPath());
    // The origin moves back by a quarter of the entry's size: x 200 with width 80 gives 180.
    card->SetOrigin(static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4));
    AddWidget(card);
    AddToInteractiveList(card);
    cards.push_back(card);
    return nullptr;
}

int64_t ScratchCardHolder::OnScratchInitiate() {
    return delegate ? delegate->OnScratchInitiate() : 0;
}

void ScratchCardHolder::OnScratchComplete() {
    if (delegate) delegate->OnScratchComplete();
}

void ScratchCardHolder::ResetCard() {
    for (ScratchCardObject* card : cards) card->ResetObject();
}

}  // namespace zobrin
