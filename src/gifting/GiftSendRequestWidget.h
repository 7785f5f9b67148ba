// The gift center's Sent and Request tabs (widget id "send" or "request"):
// a searchable list of the player's friends with ticks, select all and the
// send button for the popup's gift; once the gift was sent (or asked for)
// within its cool-down, only a check-back message. The friends, the
// selection and the sending are the gifting manager's. The popup's panel owns
// the widget; the widget owns its list as a child widget for its whole life
// and keeps each friend's row from one search to the next. A search only
// filters the friends' records: the list asks for a friend's row (made and
// built then, or kept from before) once its page comes near the view, so a
// keystroke costs the rows shown, not the friends.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/ZBRTextFieldTTF.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "gifting/GiftFriendListItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
}  // namespace zobrin

namespace lvb {

class GiftSendRequestWidget : public zobrin::KSWidgetView,
                              public GiftFriendListItemDelegate,
                              public zobrin::ZBRTextFieldDelegate,
                              public zobrin::KSTileScrollerSource {
public:
    static constexpr int32_t kNoLimit = 10000;

    // The model holds the popup's three gift parameters: type, value, extra.
    explicit GiftSendRequestWidget(const std::string& widgetId);
    ~GiftSendRequestWidget() override;

    void OnInitcompleted() override { SetSelectLimit(); }
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    bool onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    bool onTextFieldInsertText(zobrin::ZBRTextFieldTTF* field, const char* text, int length) override;
    bool onTextFieldDeleteBackward(zobrin::ZBRTextFieldTTF* field, const char* text, int length) override;

    void OnFriendSelect(bool selected, FBUserDetailVO* user) override;
    int32_t GetSelectLimit() override { return selectLimit; }

    // The listed friend's row, its tick as the manager's selection has it.
    zobrin::KSWidgetView* TileForEntry(size_t index) override;
    zobrin::KSTile* MadeTileForEntry(size_t index) override;

    void SetSelectLimit();
    // Rebuilds the list: every friend whose name holds the text, in any case.
    void GenerateFriendList(const std::string& search);
    void SearchClearButtonPressed(engine::Object* = nullptr);
    void SendButtonPressed(engine::Object* = nullptr);
    void ToggleSelectAll(engine::Object* = nullptr);

    zobrin::KSTileScroller* GetFriendList() const { return friendList; }
    // The friends the list holds for the search, in list order (the rows of
    // those out of sight are not in the list's pages).
    const std::vector<FBUserDetailVO*>& GetListedFriends() const { return listed; }
    zobrin::ZBRTextFieldTTF* GetSearchField() const { return searchField; }
    zobrin::KSButton* GetSendButton() const { return sendButton; }
    zobrin::KSButton* GetSelectAll() const { return selectAll; }
    zobrin::KSButton* GetClearButton() const { return clearButton; }
    zobrin::KSBMFontLabel* GetMessageLabel() const { return messageLabel; }
    bool IsMessageShown() const { return messageShown; }

private:
    // A friend's row kept between lists, with the record it was made for
    // (one reference to each, the widget's).
    struct KeptRow {
        GiftFriendListItem* row = nullptr;
        FBUserDetailVO* user = nullptr;
    };

    // The gift was sent (or asked for) within its cool-down.
    bool Exhausted();
    // The friend's kept row, made (not built) when there is none for this
    // record of the friend.
    GiftFriendListItem* RowFor(FBUserDetailVO* user);
    // Builds the rows of the pages near the view that are not built yet.
    void BuildRowsNearTheView();
    std::string Parameter(size_t index) const;
    std::string SearchText() const;
    void TrackAction();

    int32_t selectLimit = kNoLimit;
    zobrin::KSTileScroller* friendList = nullptr;  // a child widget
    zobrin::ZBRTextFieldTTF* searchField = nullptr;
    std::unique_ptr<zobrin::layoutData> scrollerEntry;
    zobrin::KSButton* sendButton = nullptr;
    zobrin::KSButton* selectAll = nullptr;
    zobrin::KSButton* clearButton = nullptr;
    zobrin::KSBMFontLabel* messageLabel = nullptr;
    bool messageShown = false;
    std::map<std::string, KeptRow> keptRows;  // by friend id
    // The same rows by the record they were made for (kept rows hold their
    // records, so an address stands for one record only).
    std::unordered_map<const FBUserDetailVO*, GiftFriendListItem*> rowOfRecord;
    std::vector<FBUserDetailVO*> listed;  // one reference each
};

}  // namespace lvb
