/*
 * Fills the gifting configuration record from its game-data row by pairing each field's address
 * with the key it is read from. The base class reaches the row through SetVOVariables, and nothing
 * flows back, since the header leaves SetVODictionary empty. Readers such as the inbox cell then
 * use the public fields directly.
 */
#include "gifting/framework/KSGiftingDefaultsVO.h"

namespace zobrin {

// The key strings are the contract with the sheet: each is spelled like its field, so renaming one
// means renaming the sheet's column too. A new field needs a line here, or it keeps its in-class
// default.
void KSGiftingDefaultsVO::SetVOVariables() {
    SetVOVariable(&giftingCooldown, "giftingCooldown");
    SetVOVariable(&sentGiftingCooldown, "sentGiftingCooldown");
    SetVOVariable(&requestGiftingCooldown, "requestGiftingCooldown");
    SetVOVariable(&disableGifting, "disableGifting");
    // May be empty: the inbox cell then looks for "%gift" in sendMessage instead.
    SetVOVariable(&collectCoinsReplaceText, "collectCoinsReplaceText");
    SetVOVariable(&collectiblesLimit, "collectiblesLimit");
    SetVOVariable(&giftSendLimit, "giftSendLimit");
    SetVOVariable(&giftRequestLimit, "giftRequestLimit");
    SetVOVariable(&giftInviteLimit, "giftInviteLimit");
    SetVOVariable(&giftCollectLimit, "giftCollectLimit");
    SetVOVariable(&inviteTitle, "inviteTitle");
    SetVOVariable(&inviteMessage, "inviteMessage");
    SetVOVariable(&requestTitle, "requestTitle");
    SetVOVariable(&requestMessage, "requestMessage");
    SetVOVariable(&sendTitle, "sendTitle");
    SetVOVariable(&sendMessage, "sendMessage");
    SetVOVariable(&giftCollectLimitExceededMsg, "giftCollectLimitExceededMsg");
    SetVOVariable(&giftCollectEmptyMsg, "giftCollectEmptyMsg");
    SetVOVariable(&giftCollectLeftMsg, "giftCollectLeftMsg");
    SetVOVariable(&giftSendEmptyMsg, "giftSendEmptyMsg");
    SetVOVariable(&giftInviteEmptyMsg, "giftInviteEmptyMsg");
    SetVOVariable(&giftRequestEmptyMsg, "giftRequestEmptyMsg");
    SetVOVariable(&inboxCollectListCount, "inboxCollectListCount");
    SetVOVariable(&inboxHelpListCount, "inboxHelpListCount");
    SetVOVariable(&inboxInviteListCount, "inboxInviteListCount");
    SetVOVariable(&sendTabListCount, "sendTabListCount");
    SetVOVariable(&requestTabListCount, "requestTabListCount");
    SetVOVariable(&inviteTabListCount, "inviteTabListCount");
    // The inbox cell formats this number with commas and puts it where botGiftMessage has "%s", so
    // the message needs that mark for the amount to appear.
    SetVOVariable(&botGiftCoins, "botGiftCoins");
    SetVOVariable(&botGiftName, "botGiftName");
    SetVOVariable(&botGiftMessage, "botGiftMessage");
    SetVOVariable(&botImageURL, "botImageURL");
    SetVOVariable(&sendTitleNonFB, "sendTitleNonFB");
    SetVOVariable(&sendSubTitleNonFB, "sendSubTitleNonFB");
    SetVOVariable(&requestTitleNonFB, "requestTitleNonFB");
    SetVOVariable(&requestSubTitleNonFB, "requestSubTitleNonFB");
    SetVOVariable(&collectTitleNonFB, "collectTitleNonFB");
    SetVOVariable(&collectSubTitleNonFB, "collectSubTitleNonFB");
    SetVOVariable(&inviteTitleNonFB, "inviteTitleNonFB");
    SetVOVariable(&inviteSubTitleNonFB, "inviteSubTitleNonFB");
    SetVOVariable(&inviteTitleFB, "inviteTitleFB");
    SetVOVariable(&inviteSubTitleFB, "inviteSubTitleFB");
    SetVOVariable(&mobileInviteImgUrl, "mobileInviteImgUrl");
    SetVOVariable(&mobileInviteTitle, "mobileInviteTitle");
    SetVOVariable(&mobileInviteSubject, "mobileInviteSubject");
}

}  // namespace zobrin
