// The framework gifting popup's screen for its send, request and invite
// tabs: the friends the gifting manager allows for the tab in a scrolling
// two-column list of player cells, as many pre-selected as the manager's
// remaining count allows, ticking and unticking within that limit, a search
// over the names, and one action button that hands the chosen friends to the
// manager. The invite tab also offers the Facebook invitation and the mobile
// share sheet. It is the delegate of its search field.
//
// Ownership: the friend list of the tab, the cells, the shade and the
// scroller are the screen's; the buttons, the search field and the layout's
// other objects belong to its display list. The scroller draws the cells
// without owning them.
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"
#include "framework/display/layoutData.h"
#include "framework/ui/text/ZBRTextFieldTTF.h"
#include "gifting/framework/KSGiftingPopupBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSGLScroller;
class KSGiftingPlayerCell;

class KSGiftingInviteScreen : public KSGiftingPopupBase, public ZBRTextFieldDelegate {
public:
    static constexpr const char* kSearchPlaceholder = "Search Friends";

    KSGiftingInviteScreen(GiftingScreenSrc openedFrom, GiftingScreenSrc type, bool openedFromTab,
                          bool applyTween);
    ~KSGiftingInviteScreen() override;

    // ---- KSGiftingPopupBase ----
    // The frame, then the send layout, the search and the list.
    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override { KSGiftingPopupBase::Update(now); }
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    using KSGiftingPopupBase::CreateCustomObject;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // The list, the shade, then the footer and frame over them.
    void DrawPopUp() override;
    // A cell's tick changed.
    void OnScrollObjectTouch(engine::Object* cell, bool flag) override;

    // ---- ZBRTextFieldDelegate: each lets the field apply the edit ----
    bool onTextFieldInsertText(ZBRTextFieldTTF* field, const char* text, int length) override;
    bool onTextFieldDetachWithIME(ZBRTextFieldTTF* field) override;
    bool onTextFieldDeleteBackward(ZBRTextFieldTTF* field, const char* deleted, int length) override;

    // Rebuilds the list for a search text ("" for all) and selects afresh.
    void GenerateUserCells(const std::string& search);
    // Empties the search and rebuilds (the manager's data changed, an invitation ended).
    void UpdateUI(engine::Object* unused = nullptr);
    void OnInviteSuccess(engine::Object* unused = nullptr) { UpdateUI(unused); }
    void SetPlayerCellState(KSGiftingPlayerCell* cell, bool initial);
    // Unticked cells go grey and deaf; and every cell back.
    void ChangeUnselectedCells();
    void ResetAllCells();
    // 0: the send button, 1: the send-all button (every listed friend ticked).
    void ToggleActionButton(int32_t mode);
    void SetScrollerLimit();
    void SendGiftAction(engine::Object* sender = nullptr);
    void RequestGiftAction(engine::Object* sender = nullptr);
    void InviteButtonAction(engine::Object* sender = nullptr);
    void FBInviteBtnAction(engine::Object* sender = nullptr);
    void OnSearchClearBtnAction(engine::Object* sender = nullptr);
    void BackButton(engine::Object* sender = nullptr) { (void)sender; }

    // ---- State ----
    KSButton* getBackBtn() const { return backBtn; }
    KSButton* getSendBtn() const { return sendBtn; }
    KSButton* getSendAllBtn() const { return sendAllBtn; }
    KSButton* getActionBtn() const { return actionBtn; }
    KSButton* getFbInviteBtn() const { return fbInviteBtn; }
    KSButton* getSearchClearBtn() const { return searchClearBtn; }
    ZBRTextFieldTTF* getSearchField() const { return searchField; }
    ZBRBasicObject* getSendShade() const { return sendShade; }
    ZBRBasicObject* getSearchPanel() const { return searchPanel; }
    GiftingScreenSrc getOpenedFrom() const { return openedFrom; }
    KSGLScroller* getScroller() const { return scroller; }
    const engine::Rect& getScrollRect() const { return scrollRect; }
    const std::vector<KSGiftingPlayerCell*>& getCells() const { return cells; }
    int32_t getSelectedCount() const { return selectedCount; }
    int32_t getFriendCount() const { return friendCount; }
    int32_t getActionMode() const { return actionMode; }
    bool getSearchEnabled() const { return searchEnabled; }
    const layoutData& getCellLayout() const { return cellLayout; }
    const std::vector<std::string>& getSelectedUserIDs() const { return selectedUserIDs; }

private:
    // The per-tab values of the table of tabs.
    int LimitOfType() const;
    int RemainingOfType() const;
    KSButton* MakeButton(engine::String* frameName, const layoutData& entry, bool animated);
    void ReleaseFriendLists();
    void ReleaseCells();
    void StopObserving();
    void RunAction(const char* tracked);

    KSButton* backBtn = nullptr;
    KSButton* sendBtn = nullptr;
    KSButton* sendAllBtn = nullptr;
    KSButton* actionBtn = nullptr;
    KSButton* fbInviteBtn = nullptr;
    KSButton* searchClearBtn = nullptr;
    ZBRTextFieldTTF* searchField = nullptr;
    ZBRBasicObject* sendShade = nullptr;
    ZBRBasicObject* searchPanel = nullptr;
    GiftingScreenSrc openedFrom;
    engine::Array* invitableFriends = nullptr;
    engine::Array* eligibleFriends = nullptr;
    engine::Array* requestableFriends = nullptr;
    KSGLScroller* scroller = nullptr;
    engine::Rect scrollRect;
    std::vector<KSGiftingPlayerCell*> cells;
    int32_t selectedCount = 0;
    int32_t friendCount = 0;
    int32_t actionMode = -1;
    bool searchEnabled = true;
    layoutData cellLayout;
    std::vector<std::string> selectedUserIDs;
    bool observing = false;
};

}  // namespace zobrin
