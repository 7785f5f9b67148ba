/*
 * Builds and runs one inbox row from its cell-info dictionary. The constructor first turns the
 * dictionary into params, because the row's kind decides which button the layout creates, then
 * loads the layout, settles the texts and starts the picture. Afterwards touches are converted to
 * the row's own coordinates and passed to the two buttons, whose callbacks report to the base
 * screen. PostDraw advances the entry animation by one step per call and draws the parts itself.
 * Unloading sets the part pointers to null, and the later code checks them before use, so an
 * unloaded row can still be touched, drawn or destroyed.
 */
#include "gifting/framework/KSGiftingInboxCell.h"

#include "engine/Log.h"
#include "engine/MatrixStack.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "gifting/framework/KSGiftingLookups.h"
#include "gifting/framework/KSGiftingManager.h"
#include "gifting/framework/KSGiftingPopupBase.h"
#include "net/ServerPathCheck.h"
#include "net/assets/KSProfilePicLoader.h"

#include <cmath>

namespace zobrin {

using giftinglookups::Manager;

namespace {

// A null dictionary counts as one without the key.
bool Holds(engine::Dictionary* dictionary, const char* key) {
    return dictionary && dictionary->objectForKey(key);
}

// Converts from text to 64 bits, so a gift value or request time above 2147483647 is not cut down
// to an int.
int64_t Int64In(engine::Dictionary* dictionary, const char* key) {
    return ZBRString(TextMember(dictionary, key)).longLongValue();
}

std::string FacebookPicture(const std::string& id) {
    std::string token;  // filled by the call; never logged
    return ZBRUtils::GetFacebookProfilePicURL(id, "square", 50, 50, token);
}

// Setting the pointer to null makes a second release harmless, as when the destructor follows
// UnloadContent, and lets CreateCustomObject build the part again on a later load.
template <class T>
void ReleasePart(T*& part) {
    if (part) part->release();
    part = nullptr;
}

}  // namespace

KSGiftingInboxCell::KSGiftingInboxCell(engine::Dictionary* info, int index, bool animate) {
    cellIndex = index;
    appearFrames = kAppearFrames;
    // The counter starts further below zero for each later row, which staggers the entry: row 0
    // starts at -10, row 1 at -20. Without animation it starts at 11, past the 10 appear frames,
    // so the row is drawn in its final place from the first frame.
    appearCounter = animate ? static_cast<float>(-10 - 10 * index) : static_cast<float>(appearFrames + 1);
    ReadParams(info);
    userID = params.id;
    nameText = params.name;
    descriptionText = params.message;
    pictureFile = PictureFileFor(params.id);
    if (params.imageUrl.empty()) params.imageUrl = FacebookPicture(params.id);
    setCellInfo(info);
    LoadContent();
    // The button is null when the layout has no entry for this kind of row.
    if (params.isLimitExceeded && actionButton) actionButton->DisableButton();
    // Gifts to collect cannot be deleted from the row. The button is disabled as well as hidden
    // because the touch handlers pass touches to it without checking visibility.
    if (params.cellType == GF_InboxCellCollect || params.cellType == GF_InboxCellBot) {
        if (deleteButton) {
            deleteButton->SetVisible(false);
            deleteButton->DisableButton();
        }
    }
    // May be null; the row then keeps the message that came in the dictionary.
    KSGiftingDefaultsVO* defaults = Manager()->getGiftingDefaultsVO();
    if (params.cellType == GF_InboxCellBot) {
        if (defaults)
            descriptionText = ZBRString::replaceString(
                defaults->botGiftMessage, "%s", ZBRUtils::FormatNumberWithComma(defaults->botGiftCoins));
        // The daily gift has no friend's id to name its picture, so the file is named after the
        // image itself: an image URL ending in "daily.png" gives "daily", stored as
        // "daily-hd.jpeg".
        const std::string file =
            ZBRString::getStringByDeletingPathExtension(ZBRString::getLastPathComponent(params.imageUrl));
        pictureFile = PictureFileFor(file);
    } else if (params.cellType == GF_InboxCellCollect && defaults) {
        // With a sendMessage of "Enjoy %gift" and a gift value of 5000, the row reads "Enjoy 5,000
        // Coins". This replaces the message from the dictionary.
        const std::string placeholder =
            defaults->collectCoinsReplaceText.empty() ? "%gift" : defaults->collectCoinsReplaceText;
        descriptionText = ZBRString::replaceString(defaults->sendMessage, placeholder,
                                                   ZBRUtils::FormatNumberWithComma(setGiftValue) + " Coins");
    }
    // Runs only now because loading the layout left filler texts in both labels and the
    // description may just have been rebuilt.
    SetUserName(nameText, descriptionText);
    // Without a file of its own the picture is neither shown nor fetched.
    if (profilePicture) profilePicture->Init(params.imageUrl, pictureFile, false, "");
}

// The base screen is not released here, as the cell took no reference on it.
KSGiftingInboxCell::~KSGiftingInboxCell() {
    ReleaseParts();
    engine::safeRelease(cellInfo);
}

void KSGiftingInboxCell::ReadParams(engine::Dictionary* info) {
    // "data" is JSON text inside the dictionary. If it does not parse to a dictionary, the gift
    // and action types stay empty and the request time stays 0.
    if (auto* data = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(TextMember(info, "data")))) {
        params.giftType = TextMember(data, "gift_type");
        params.actionType = TextMember(data, "action_type");
        params.requestTime = Int64In(data, "request_time");
    }
    params.id = TextMember(info, "id");
    params.imageUrl = TextMember(info, "imageUrl");
    params.message = TextMember(info, "message");
    params.name = TextMember(info, "name");
    params.giftValue = Int64In(info, "giftValue");
    // A separate copy: setSetGiftValue changes this one and leaves params as it was read.
    setGiftValue = params.giftValue;
    params.isLimitExceeded =
        Holds(info, "isLimitExceeded") && ZBRString(TextMember(info, "isLimitExceeded")).boolValue();
    // An explicit "cellType" wins over the action type, so "4" gives the daily gift row. Otherwise
    // the action is seen from the receiver's side: what a friend sent is collected, what a friend
    // requested asks for help. "send" is tested first, so a text with both words gives a collect
    // row. The action type must already have been read above.
    if (Holds(info, "cellType"))
        params.cellType = static_cast<GF_InboxCellType>(ZBRString(TextMember(info, "cellType")).intValue());
    else if (params.actionType.find("send") != std::string::npos)
        params.cellType = GF_InboxCellCollect;
    else if (params.actionType.find("request") != std::string::npos)
        params.cellType = GF_InboxCellHelp;
    else
        // Neither a gift nor a request: a gift row, the kind that only collects.
        params.cellType = GF_InboxCellCollect;
}

std::string KSGiftingInboxCell::PictureFileFor(const std::string& name) const {
    // The id comes from Facebook or the server: it may only name a file inside
    // the picture folder.
    if (!ServerPathCheck::IsPlainName(name)) return std::string();
    // Joined without a separator, so the folder must end with its own.
    return Manager()->GetGiftingProfilePicDir() + name + "-hd.jpeg";
}

// ---- Layout --------------------------------------------------------------------------------------

void KSGiftingInboxCell::LoadContent() {
    // Needs params.cellType to be set, since CreateCustomObject picks the action button by it. The
    // arrangement comes second because it writes to the name label created here.
    LoadLayout(Manager()->getPopupInboxName(), 1);
    ArrangeLayoutObjects();
}

void KSGiftingInboxCell::ArrangeLayoutObjects() {
    // Applies to the cell's own object; what the player sees are the parts, which PostDraw draws.
    SetVisible(false);
    if (nameLabel) nameLabel->SetText("Player" + std::to_string(cellIndex));
}

// Creates the part for one layout entry and keeps it in its member. If the layout repeats a name,
// the first part stays and the repeat gives null, so a held reference is not overwritten. The
// picture and the buttons are also kept but answered with null, as are names the row does not use.
ZBRDrawable* KSGiftingInboxCell::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                    bool animated) {
    const std::string& name = entry.name;
    if (name == "Base" || name == "ProfileFrame") {
        // A reference to the member pointer, so that one branch can fill either part.
        ZBRBasicObject*& part = name == "Base" ? baseObject : profileFrame;
        if (part) return nullptr;
        part = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, false);
        return part;
    }
    if (name == "NameLbl" || name == "GiftDesLbl") {
        ZBRBMFontLabel*& label = name == "NameLbl" ? nameLabel : descriptionLabel;
        if (label) return nullptr;
        label = CreateObjectFromLayout<ZBRBMFontLabel>(frameName, entry, animated);
        label->InitWithString("0", Manager()->getGiftLabelFont(), 0);
        label->SetScaleFromCenter(Manager()->getGiftLabelFontScale());
        // Moves the label left by a quarter of its layout width: an entry at x 100 with width 200
        // starts at 50.
        label->SetOrigin(engine::Point{entry.x - entry.w / 4, entry.y});
        label->SetAlignment(0);
        return label;
    }
    if (name == "ProfileImage") {
        if (!profilePicture)
            profilePicture = CreateObjectFromLayout<KSProfilePicLoader>(frameName, entry, false);
        return nullptr;
    }
    const GF_InboxCellType type = params.cellType;
    // A layout may carry the buttons of several kinds; only the one matching this row is built. A
    // gift row shares "HelpCellBtn" with the help row, and the daily gift shares "CollectCellBtn"
    // with the collect row.
    const bool ownAction =
        (name == "CollectCellBtn" && (type == GF_InboxCellCollect || type == GF_InboxCellBot)) ||
        (name == "HelpCellBtn" && (type == GF_InboxCellHelp || type == GF_InboxCellGift)) ||
        (name == "InviteCellBtn" && type == GF_InboxCellInvite);
    if (ownAction) {
        if (!actionButton) {
            actionButton = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
            actionButton->SetCallback(this,
                                      engine::callfuncO_selector(&KSGiftingInboxCell::OnActionButtonClick));
        }
        return nullptr;
    }
    if (name == "DeleteBtn") {
        if (!deleteButton) {
            deleteButton = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
            deleteButton->SetCallback(this,
                                      engine::callfuncO_selector(&KSGiftingInboxCell::OnDeleteBtnClick));
        }
        return nullptr;
    }
    return nullptr;
}

void KSGiftingInboxCell::SetUserName(const std::string& name, const std::string& description) {
    if (nameLabel) nameLabel->SetText(name);
    if (descriptionLabel) descriptionLabel->SetText(description);
}

void KSGiftingInboxCell::UnloadContent() {
    ReleaseParts();
    setCellInfo(nullptr);
}

void KSGiftingInboxCell::ReleaseParts() {
    // The layout's objects are removed first, while the cell's own references still keep the parts
    // alive.
    RemoveAllLayoutObjects();
    ReleasePart(baseObject);
    ReleasePart(profileFrame);
    ReleasePart(nameLabel);
    ReleasePart(descriptionLabel);
    ReleasePart(profilePicture);
    ReleasePart(actionButton);
    ReleasePart(deleteButton);
}

void KSGiftingInboxCell::setCellInfo(engine::Dictionary* info) {
    if (info == cellInfo) return;
    // Retained before the old one is released, in case the old dictionary holds the last other
    // reference to the new one. Null just drops the old one.
    if (info) info->retain();
    engine::safeRelease(cellInfo);
    cellInfo = info;
}

// ---- Presses and touches -----------------------------------------------------------------------

void KSGiftingInboxCell::OnActionButtonClick(engine::Object*) {
    // The flag tells the screen which button was pressed: false for the action, true for delete.
    // Without a base screen the press does nothing. The screen is not retained, so it must be
    // unset before it is destroyed.
    if (baseScreen) baseScreen->OnScrollObjectTouch(this, false);
}

void KSGiftingInboxCell::OnDeleteBtnClick(engine::Object*) {
    if (baseScreen) baseScreen->OnScrollObjectTouch(this, true);
}

engine::Point KSGiftingInboxCell::GetActionButtonPos() {
    // Falls back to the cell's centre when there is no button. Otherwise the button's centre is
    // relative to the cell: a cell at (300, 200) with a button at (80, 10) gives (380, 210).
    if (!actionButton) return engine::Point{GetCenterX(), GetCenterY()};
    return engine::Point{GetCenterX() + actionButton->GetCenterX(),
                         GetCenterY() + actionButton->GetCenterY()};
}

bool KSGiftingInboxCell::HandleTouchAtX(int x, int y) {
    // A removed row still answers true, but its buttons get nothing.
    if (isRemoved) return true;
    // The buttons work in coordinates relative to the cell's centre, and the translation is taken
    // off too: a touch at x 350 on a cell centred at 300 and translated by 20 arrives as 30.
    const int localX = static_cast<int>(std::trunc(static_cast<float>(x) - GetCenterX() - translationX));
    const int localY = static_cast<int>(std::trunc(static_cast<float>(y) - GetCenterY() - translationY));
    // The buttons may go while a press is handled (the row can be unloaded).
    retain();
    if (actionButton) actionButton->HandleTouchAtX(localX, localY);
    if (deleteButton) deleteButton->HandleTouchAtX(localX, localY);
    // This may destroy the cell if the press dropped the other references, so no member may be
    // used after it.
    release();
    return true;
}

bool KSGiftingInboxCell::HandleTouchMoveAtX(int x, int y) {
    if (isRemoved) return true;
    const int localX = static_cast<int>(std::trunc(static_cast<float>(x) - GetCenterX() - translationX));
    const int localY = static_cast<int>(std::trunc(static_cast<float>(y) - GetCenterY() - translationY));
    // The same guard as in HandleTouchAtX: the second button's pointer is read from the cell after
    // the first has handled the move.
    retain();
    if (actionButton) actionButton->HandleTouchMoveAtX(localX, localY);
    if (deleteButton) deleteButton->HandleTouchMoveAtX(localX, localY);
    release();
    return true;
}

bool KSGiftingInboxCell::HandleTouchEndAtX(int x, int y) {
    if (isRemoved) return true;
    const int localX = static_cast<int>(std::trunc(static_cast<float>(x) - GetCenterX() - translationX));
    const int localY = static_cast<int>(std::trunc(static_cast<float>(y) - GetCenterY() - translationY));
    // Keeps the cell alive until both buttons have had the end of the touch.
    retain();
    if (actionButton) actionButton->HandleTouchEndAtX(localX, localY);
    if (deleteButton) deleteButton->HandleTouchEndAtX(localX, localY);
    release();
    return true;
}

// ---- Drawing ---------------------------------------------------------------------------------------

void KSGiftingInboxCell::Draw() {
    // Cleared before the removed check, so that GetLastDrawDepth answers false for a removed row.
    drewLastFrame = false;
    if (isRemoved) return;
    ZBRBasicObject::Draw();
}

void KSGiftingInboxCell::PostDraw() {
    float offset = kHiddenOffset;
    // While waiting, the counter rises by one per call and the row stays hidden. Row 0, starting
    // at -10, first appears on the 11th call and row 1 on the 21st. Past zero, -1 is the resting
    // depth unless the slide below replaces it.
    if (appearCounter <= 0)
        appearCounter += 1;
    else
        offset = -1;
    // Not an else branch: the call that lifts the counter from 0 to 1 already draws. With 10
    // appear frames the offset runs -45, -40 and so on to -5, then rests at -1 once the counter
    // reaches 10, where it stops rising.
    if (appearCounter > 0 && appearCounter < static_cast<float>(appearFrames)) {
        const float f = appearCounter / static_cast<float>(appearFrames);
        appearCounter += 1;
        offset = -(1 - f) * 50;
    }
    // An exact comparison is sound here, as the offset still holds the very constant assigned
    // above.
    if (offset == kHiddenOffset) return;
    drewLastFrame = true;
    lastDrawDepth = offset * depthFactor;
    engine::pushMatrix();
    engine::translate(0, 0, lastDrawDepth);
    // Drawing order: the base comes first, and the frame follows the picture. All parts share the
    // one depth pushed above.
    ZBRDrawable* parts[] = {baseObject,       profilePicture, profileFrame, nameLabel,
                            descriptionLabel, actionButton,   deleteButton};
    for (ZBRDrawable* part : parts)
        if (part) part->Draw();
    engine::popMatrix();
}

bool KSGiftingInboxCell::GetLastDrawDepth(float* depth) const {
    // On false the caller's value is left untouched; a null pointer is fine when only the answer
    // matters.
    if (!drewLastFrame) return false;
    if (depth) *depth = lastDrawDepth;
    return true;
}

}  // namespace zobrin
