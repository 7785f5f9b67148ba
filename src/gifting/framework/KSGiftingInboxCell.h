// One row of the framework gifting inbox: a friend's gift, the game's daily
// gift, a friend's gift request, a friend who may be sent a gift or a friend
// who may be invited. Built from a cell-info dictionary, it shows the
// friend's picture, name and description with one action button for its kind
// and a delete button, slides in with a short staggered depth animation and
// hands every press to its base screen.
//
// Ownership: the cell holds one reference on each of its seven parts and on
// its dictionary; the inbox screen owns the cell; the base screen is not
// retained. Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRTouchable.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSButton;
class KSGiftingPopupBase;
class KSProfilePicLoader;
class ZBRBMFontLabel;

enum GF_InboxCellType : int32_t {
    GF_InboxCellCollect = 0,
    GF_InboxCellInvite = 1,
    GF_InboxCellHelp = 2,
    GF_InboxCellGift = 3,
    GF_InboxCellBot = 4,
};

// The values of one row the inbox makes itself (value semantics).
struct InboxCellDataParams {
    int64_t requestTime = 0;
    int64_t giftValue = 0;
    std::string giftType;
    std::string actionType;
    std::string id;
    std::string imageUrl;
    std::string message;
    std::string name;
    bool isLimitExceeded = false;
    GF_InboxCellType cellType = GF_InboxCellCollect;
};

class KSGiftingInboxCell : public ZBRBasicObject, public ZBRLayouter, public ZBRTouchable {
public:
    static constexpr int kAppearFrames = 10;
    // The depth offset of a row not yet shown.
    static constexpr float kHiddenOffset = -1000.0f;

    KSGiftingInboxCell(engine::Dictionary* cellInfo, int index, bool animate);
    ~KSGiftingInboxCell() override;

    // The layout named by the manager's inbox name, then the arrangement.
    void LoadContent();
    void ArrangeLayoutObjects();
    // Releases the parts and the dictionary.
    void UnloadContent();

    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // Both texts exactly as given: they are a friend's name and message.
    void SetUserName(const std::string& name, const std::string& description);
    void OnActionButtonClick(engine::Object* sender);
    void OnDeleteBtnClick(engine::Object* sender);
    // The action button's centre in the cell's frame of reference.
    engine::Point GetActionButtonPos();

    // ---- ZBRTouchable: to the action button, then the delete button ----
    void EnableTouch() override {}
    void DisableTouch() override {}
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void SetTranslationX(float value) override { translationX = value; }
    void SetTranslationY(float value) override { translationY = value; }

    // ---- Drawing: the entry animation, then the parts under the depth offset ----
    void Draw() override;
    void PostDraw() override;

    // ---- Accessors ----
    virtual engine::Dictionary* getCellInfo() { return cellInfo; }
    // Retains the new dictionary and releases the old one.
    virtual void setCellInfo(engine::Dictionary* info);
    virtual KSGiftingPopupBase* getBaseScreen() { return baseScreen; }
    virtual void setBaseScreen(KSGiftingPopupBase* screen) { baseScreen = screen; }
    virtual std::string getUserID() { return userID; }
    virtual void setUserID(const std::string& id) { userID = id; }
    virtual int64_t getSetGiftValue() { return setGiftValue; }
    virtual void setSetGiftValue(int64_t value) { setGiftValue = value; }
    virtual bool getLimitExceeded() { return limitExceeded; }
    virtual void setLimitExceeded(bool exceeded) { limitExceeded = exceeded; }
    virtual engine::Point getInitialPos() { return initialPos; }
    virtual void setInitialPos(engine::Point pos) { initialPos = pos; }

    // ---- State the inbox screen drives ----
    int GetCellIndex() const { return cellIndex; }
    void SetCellIndex(int index) { cellIndex = index; }
    bool IsRemoved() const { return isRemoved; }
    void SetRemoved(bool removed) { isRemoved = removed; }
    float GetDepthFactor() const { return depthFactor; }
    void SetDepthFactor(float factor) { depthFactor = factor; }
    GF_InboxCellType GetCellType() const { return params.cellType; }
    const InboxCellDataParams& GetParams() const { return params; }
    const std::string& GetNameText() const { return nameText; }
    const std::string& GetDescriptionText() const { return descriptionText; }
    // Empty when the id may not name a file.
    const std::string& GetPictureFile() const { return pictureFile; }
    ZBRBasicObject* GetBaseObject() const { return baseObject; }
    ZBRBasicObject* GetProfileFrame() const { return profileFrame; }
    ZBRBMFontLabel* GetNameLabel() const { return nameLabel; }
    ZBRBMFontLabel* GetDescriptionLabel() const { return descriptionLabel; }
    KSProfilePicLoader* GetProfilePicture() const { return profilePicture; }
    KSButton* GetActionButton() const { return actionButton; }
    KSButton* GetDeleteButton() const { return deleteButton; }
    // The depth the parts were drawn at in the last drawn frame (offset ×
    // depth factor); false when the row drew nothing then.
    bool GetLastDrawDepth(float* depth) const;

private:
    void ReadParams(engine::Dictionary* info);
    std::string PictureFileFor(const std::string& name) const;
    void ReleaseParts();

    int cellIndex = 0;
    bool isRemoved = false;
    float depthFactor = 1.0f;
    float appearCounter = 0;
    int appearFrames = kAppearFrames;
    float translationX = 0;
    float translationY = 0;
    InboxCellDataParams params;
    std::string nameText;
    std::string descriptionText;
    ZBRBasicObject* baseObject = nullptr;
    ZBRBasicObject* profileFrame = nullptr;
    ZBRBMFontLabel* nameLabel = nullptr;
    ZBRBMFontLabel* descriptionLabel = nullptr;
    KSProfilePicLoader* profilePicture = nullptr;
    KSButton* actionButton = nullptr;
    KSButton* deleteButton = nullptr;
    engine::Dictionary* cellInfo = nullptr;
    KSGiftingPopupBase* baseScreen = nullptr;
    std::string userID;
    int64_t setGiftValue = 0;
    bool limitExceeded = false;
    engine::Point initialPos{0, 0};
    std::string pictureFile;
    bool drewLastFrame = false;
    float lastDrawDepth = 0;
};

}  // namespace zobrin
