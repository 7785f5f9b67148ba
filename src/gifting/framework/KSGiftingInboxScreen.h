// The Collect page of the framework gifting popup: a vertical list of the
// gifts friends sent and the game's daily gift, friends' gift requests,
// friends who may be sent a gift and friends who may be invited, one
// KSGiftingInboxCell each. A row's button collects, sends or invites for it;
// Collect All, Help All and Invite All act on many rows; finished rows leave
// with a short animation that closes the gap. Every action goes through the
// framework gifting manager, and the outcomes come back as its notifications.
//
// Ownership: the screen stack owns the screen; the screen owns its scroller,
// its shade and one reference on each row, listed or removed; `removedCell`
// holds one more on the row it names. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Types.h"
#include "framework/display/layoutData.h"
#include "gifting/framework/KSGiftingInboxCell.h"
#include "gifting/framework/KSGiftingPopupBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSButton;
class KSGLScroller;
class ZBRBMFontLabel;
class ZBRBasicObject;

class KSGiftingInboxScreen : public KSGiftingPopupBase {
public:
    static constexpr const char* kDeleteInboxCell = "Delete_Inbox_Cell";
    static constexpr int kRemovalFrames = 10;

    KSGiftingInboxScreen(bool openedFromTab, bool applyTween);
    ~KSGiftingInboxScreen() override;

    virtual float getTotalCellHeight() { return totalCellHeight; }
    virtual void setTotalCellHeight(float height) { totalCellHeight = height; }
    virtual KSGiftingInboxCell* getRemovedCell() { return removedCell; }
    // Retains the new row and releases the old one.
    virtual void setRemovedCell(KSGiftingInboxCell* cell);
    // After each collect that brought coins; nothing here.
    virtual void OnGiftCollect(int64_t amount) { (void)amount; }

    // ---- Screen ----
    void LoadContent() override;
    void UnloadContent() override;
    void ArrangeLayoutObjects();
    using KSGiftingPopupBase::CreateCustomObject;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void PopupScreenRevealed() override;
    void Update(int64_t now) override;
    void DrawPopUp() override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

    // ---- Notifications ----
    void UpdateUI(engine::Object* unused = nullptr);
    void GiftingDataFromServerSuccess(engine::Object* data);
    void GiftingDataFromServerFailed(engine::Object* data = nullptr);
    void GiftingCollectSuccess(engine::Object* result);
    void GiftingCollectAllSuccess(engine::Object* result);
    void CollectBotSuccess(engine::Object* result);
    void CollectBotFailed(engine::Object* result = nullptr);
    void OnInviteSuccess(engine::Object* unused = nullptr);
    void OnGiftSentSuccess(engine::Object* unused = nullptr);
    // The removal notification: its object is the row, holding the
    // reference the poster gave it.
    void DeleteInboxCellItem(engine::Object* cell);
    void FriendsDetailsPopulated(engine::Object* unused = nullptr);

    // ---- Row actions ----
    void OnScrollObjectTouch(engine::Object* cell, bool isDelete) override;
    void HelpAllAction(engine::Object* sender = nullptr);
    void CollectAllAction(engine::Object* sender = nullptr);
    void InviteAllAction(engine::Object* sender = nullptr);
    void GiftFriendsBack();

    // ---- The list ----
    void LoadElements();
    // Takes the array over (emptied and released); the new number of rows.
    int CreateCellsWithData(engine::Array* cellData, GF_InboxCellType type);
    void SetScrollerLimit(bool resetPosition, bool applyLimit);
    void SetTextAndButtonStatus();

    // ---- The rows (KSGiftingInboxScreenRows.cpp) ----
    void GenerateAllCellType();
    void GenerateCollectCell();
    void GenerateHelpCell();
    void GenerateInviteCell();
    // New arrays and dictionaries, one reference for the caller.
    engine::Array* GenerateCellDataArray(GF_InboxCellType type, int limit);
    engine::Dictionary* GenerateCellData(const InboxCellDataParams& params);

    // ---- The removal animation ----
    void ScrollAnimTweenUpdate(engine::Object* value);
    void ScrollAnimTweenComplete();

    // ---- State the tests read ----
    const std::vector<KSGiftingInboxCell*>& GetCells() const { return cells; }
    const std::vector<KSGiftingInboxCell*>& GetRemovedCells() const { return removedCells; }
    int GetHelpAllCount() const { return helpAllCount; }
    int GetInviteAllCount() const { return inviteAllCount; }
    int GetCollectRowCount() const { return collectRowCount; }
    int GetGenerationCount() const { return generationCount; }
    int GetRefreshGate() const { return refreshGate; }
    bool IsAnimating() const { return isAnimating; }
    bool IsBotCollectible() const { return isBotCollectible; }
    int64_t GetGiftCoins() const { return giftCoins; }
    int64_t GetBotGiftCoins() const { return botGiftCoins; }
    float GetScrollUpperLimit() const { return scrollUpperLimit; }
    double GetRemovedCellHeight() const { return removedCellHeight; }
    KSButton* GetCollectAllButton() const { return collectAllButton; }
    KSButton* GetHelpAllButton() const { return helpAllButton; }
    KSButton* GetInviteAllButton() const { return inviteAllButton; }
    ZBRBMFontLabel* GetHintLabel() const { return hintLabel; }
    KSGLScroller* GetScroller() const { return scroller; }
    ZBRBasicObject* GetShade() const { return shade; }
    const layoutData& GetCellLayout() const { return cellLayout; }
    const engine::Rect& GetClipRect() const { return clipRect; }

private:
    void AddObserver(const char* name, engine::SEL_CallFuncO callback);
    void RemoveObservers();
    void PostRemoval(KSGiftingInboxCell* cell);
    void DropPendingRemovals();
    void TrackRowAction(const std::string& action, const std::string& count);
    void TrackCoinsCollected(int64_t amount);
    void UnloadRows(std::vector<KSGiftingInboxCell*>& rows);
    bool Animate() const;
    // A section's count for its all-action: the daily limit once reached.
    static int Capped(int rows, int limit);

    int helpAllCount = 0;
    int inviteAllCount = 0;
    int collectRowCount = 0;
    int generationCount = 0;
    int refreshGate = 0;
    float scrollUpperLimit = 0;
    std::string deleteNotificationName = kDeleteInboxCell;
    double removedCellHeight = 0;
    bool isAnimating = false;
    int64_t botGiftCoins = 0;
    int64_t giftCoins = 0;
    bool isBotCollectible = false;
    KSButton* collectAllButton = nullptr;
    KSButton* helpAllButton = nullptr;
    KSButton* inviteAllButton = nullptr;
    ZBRBMFontLabel* hintLabel = nullptr;
    engine::Rect clipRect;
    KSGLScroller* scroller = nullptr;
    ZBRBasicObject* shade = nullptr;
    layoutData cellLayout;
    std::vector<KSGiftingInboxCell*> cells;
    std::vector<KSGiftingInboxCell*> removedCells;
    float totalCellHeight = 0;
    KSGiftingInboxCell* removedCell = nullptr;
    bool observing = false;
    // Rows posted for removal and not yet handled, one reference each.
    std::vector<KSGiftingInboxCell*> pendingRemovals;
};

}  // namespace zobrin
