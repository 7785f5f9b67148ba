/*
 * Builds one friend's half of a list row from a layout that serves both columns, and turns a touch
 * on the tick into a selection. The constructor loads the layout, whose entries reach
 * CreateCustomObject, and then puts the finished parts on the display list. The tick's frame is
 * the only record of the selection, while isEnabled decides whether touches count. Later methods
 * check a part for null before using it.
 */
#include "gifting/framework/KSGiftingPlayerCell.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "gifting/framework/KSGiftingManager.h"
#include "gifting/framework/KSGiftingPopupBase.h"
#include "net/ServerPathCheck.h"
#include "net/assets/KSProfilePicLoader.h"

namespace zobrin {

// position is set before LoadContent runs, since getColumn and the placeholder name read it.
// Virtual calls made from here stay in this class, so a subclass's CreateCustomObject is not
// reached.
KSGiftingPlayerCell::KSGiftingPlayerCell(int32_t position) : position(position), FbArrIndex(position) {
    LoadContent();
}

// Position 4 is column 1 and gives "SendTick1"; position 5 is column 2 and gives "SendTick2".
std::string KSGiftingPlayerCell::ColumnName(const char* prefix) const {
    return prefix + std::to_string(getColumn());
}

void KSGiftingPlayerCell::LoadContent() {
    LoadLayout(KSGiftingManager::GetInstance()->getPlayerCellName(), 1);
    ArrangeLayoutObjects();
}

ZBRDrawable* KSGiftingPlayerCell::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                     bool animated) {
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    if (entry.name == "SendBase") {
        // One backdrop per row: the left cell's.
        if (getColumn() != 1 || rowBase) return nullptr;
        rowBase = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        return rowBase;
    }
    // Taken once, like the other parts: a further entry of the same name falls through to the end
    // and creates nothing.
    if (entry.name == ColumnName("SendProfileFrame") && !profileFrame) {
        profileFrame = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        return profileFrame;
    }
    if (entry.name == ColumnName("SendNameLbl") && !nameLabel) {
        nameLabel = CreateObjectFromLayout<ZBRBMFontLabel>(frameName, entry, animated);
        nameLabel->InitWithString("0", manager->getGiftLabelFont(), 0);
        nameLabel->SetScaleFromCenter(manager->getGiftLabelFontScale());
        nameLabel->SetOrigin(engine::Point{entry.x - entry.w / 4, entry.y});
        nameLabel->SetAlignment(0);
        return nameLabel;
    }
    if (entry.name == ColumnName("SendTick") && !tick) {
        tick = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        tick->SetAnimated(false);
        tick->SetFrame(1);
        return tick;
    }
    if (entry.name == ColumnName("SendProfileImage") && !profilePicture) {
        // Held by the display list from the arrangement on, not by the layout.
        profilePicture = CreateObjectFromLayout<KSProfilePicLoader>(frameName, entry, animated);
        return nullptr;
    }
    return nullptr;
}

void KSGiftingPlayerCell::ArrangeLayoutObjects() {
    SetVisible(false);
    addDisplayChild(rowBase);
    addDisplayChild(profilePicture);
    addDisplayChild(profileFrame);
    addDisplayChild(nameLabel);
    addDisplayChild(tick);
    if (nameLabel) nameLabel->SetText("Player" + std::to_string(position));
}

void KSGiftingPlayerCell::PostDraw() {
    DisplayContainer::Draw();
}

void KSGiftingPlayerCell::SetUserName(const std::string& name) {
    if (nameLabel) nameLabel->SetText(name);
}

void KSGiftingPlayerCell::SetUserFbId(const std::string& id) {
    std::string noToken;
    SetUserFbId(id, ZBRUtils::GetFacebookProfilePicURL(id, "square", 50, 50, noToken));
}

// The id is stored before the checks, so getUserID answers even when no picture is loaded. Id
// "123" is kept as "123-hd.jpeg".
void KSGiftingPlayerCell::SetUserFbId(const std::string& id, const std::string& address) {
    UserID = id;
    if (!profilePicture) return;
    // The id names the picture's file: one that could reach outside the
    // picture folder gets no file and keeps the placeholder.
    if (!ServerPathCheck::IsPlainName(id)) {
        engine::log("[KSGiftingPlayerCell] a friend id that is no plain name gets no picture");
        return;
    }
    profilePicture->Init(
        address, KSGiftingManager::GetInstance()->GetGiftingProfilePicDir() + id + "-hd.jpeg", false, "");
}

// Changes the frame alone; the sound and the notice to the base screen come from OnTickClicked.
void KSGiftingPlayerCell::ToggleTick(bool on) {
    if (tick) tick->SetFrame(on ? 0 : 1);
}

bool KSGiftingPlayerCell::GetIsSelected() {
    return tick && tick->GetFrame() == 0;
}

// The backdrop is left out: the left cell draws it for the whole row, so greying one friend leaves
// the other's half as it was.
void KSGiftingPlayerCell::SetCellColor(float r, float g, float b) {
    for (ZBRDrawable* part :
         {static_cast<ZBRDrawable*>(profileFrame), static_cast<ZBRDrawable*>(profilePicture),
          static_cast<ZBRDrawable*>(tick), static_cast<ZBRDrawable*>(nameLabel)})
        if (part) part->SetColor(r, g, b, 1);
}

// The tick keeps its frame, so a friend picked earlier still counts as selected while disabled.
void KSGiftingPlayerCell::DisablePlayerCell() {
    SetCellColor(0.5f, 0.5f, 0.5f);
    isEnabled = false;
}

void KSGiftingPlayerCell::EnablePlayerCell() {
    SetCellColor(1, 1, 1);
    isEnabled = true;
}

bool KSGiftingPlayerCell::HandleTouchAtX(int x, int y) {
    // The tick lies relative to the cell's centre, so the touch is moved into that space first: y
    // 300 with centre 200 and translationY 40 gives cellY 60.
    const int cellX = static_cast<int>(static_cast<float>(x) - GetCenterX());
    const int cellY = static_cast<int>(static_cast<float>(y) - GetCenterY() - translationY);
    if (!tick || !isEnabled || !tick->ContainsPoint(cellX, cellY)) return false;
    OnTickClicked();
    return true;
}

void KSGiftingPlayerCell::OnTickClicked() {
    // The frame changes before the base screen is told, so GetIsSelected already gives the new
    // state there.
    ToggleTick(!GetIsSelected());
    engine::AudioEngine::getInstance().playEffect(kTickSound, false);
    if (BaseScreen) BaseScreen->OnScrollObjectTouch(this, false);
}

}  // namespace zobrin
