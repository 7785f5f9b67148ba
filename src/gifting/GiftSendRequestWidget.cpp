/*
 * Runs the friend list of both the send and the request tab; the widget id, "send" or "request",
 * decides which manager calls are made. The layout load creates the search field, buttons and
 * list, and every search or select-all goes through GenerateFriendList, which refills the records
 * in listed and has the scroller ask TileForEntry for rows. The selection itself lives in the
 * gifting manager, and rows and buttons only mirror it. Rows are kept between searches and their
 * content is built when their page comes near the view. OnViewUpdate drives that building and
 * swaps the controls for a message once the gift is used up.
 */
#include "gifting/GiftSendRequestWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTilePage.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/hub/KSGame.h"
#include "gifting/GiftTileWidget.h"
#include "gifting/NBGiftingManager.h"
#include "product/LVBGameDelegate.h"

#include <algorithm>

namespace lvb {

namespace {

using ParameterModel = zobrin::KSGenericWidgetModel<std::vector<std::string>>;
constexpr int kTrackInhouse = 3;

// Letters a to z only, as the C library does in the "C" locale the game runs in.
char UpperLetter(char c) {
    // Bytes outside a to z pass unchanged, so the bytes of accented UTF-8 letters match only in
    // the same case.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Upper(std::string text) {
    for (char& c : text) c = UpperLetter(c);
    return text;
}

// Whether the name holds `wanted` (in upper case) in any case, without a copy
// of the name: every friend's name is searched on every keystroke.
bool HoldsInAnyCase(const std::string& name, const std::string& wanted) {
    // Must come before the subtraction, which would wrap around for a name shorter than the
    // search.
    if (wanted.size() > name.size()) return false;
    const size_t last = name.size() - wanted.size();
    // For "Anna Lee" and "LEE", last is 8 - 3 = 5, and the match is found at start 5, the last
    // place it can fit.
    for (size_t start = 0; start <= last; ++start) {
        size_t i = 0;
        while (i < wanted.size() && UpperLetter(name[start + i]) == wanted[i]) ++i;
        if (i == wanted.size()) return true;
    }
    return false;
}

NBGiftingManager* Manager() {
    return NBGiftingManager::GetInstance();
}

size_t FriendCount() {
    return Manager()->GetFriends().size();
}

size_t SelectedCount() {
    return Manager()->GetSelectedFriends()->count();
}

}  // namespace

GiftSendRequestWidget::GiftSendRequestWidget(const std::string& widgetId) : KSWidgetView(widgetId) {
    LoadFontConfig(GiftTileWidget::kFontConfig, "");
}

GiftSendRequestWidget::~GiftSendRequestWidget() {
    // Rows still listed go with the list, through its display list.
    for (auto& entry : keptRows) {
        // Gives back the row's creation reference and the reference on its record, both held since
        // RowFor.
        entry.second.row->release();
        entry.second.user->release();
    }
    // These are separate references, taken by GenerateFriendList for the records now listed.
    for (FBUserDetailVO* user : listed) user->release();
}

// The model's strings describe the gift: 0 is its type and 1 its value, while 2 is only passed on
// when sending. A missing model or a short list reads as an empty string.
std::string GiftSendRequestWidget::Parameter(size_t index) const {
    auto* parameters = GetModel<ParameterModel>();
    return parameters && index < parameters->value.size() ? parameters->value[index] : std::string();
}

std::string GiftSendRequestWidget::SearchText() const {
    return searchField ? searchField->getString() : std::string();
}

// A count of 1 is enough to close the tab for this gift. The manager is asked on each call, so the
// answer can change while the tab is open.
bool GiftSendRequestWidget::Exhausted() {
    if (widgetId == "send") return Manager()->GetSendCountForGift(Parameter(0), Parameter(1)) > 0;
    if (widgetId == "request") return Manager()->GetRequestCountForGift(Parameter(0), Parameter(1)) > 0;
    return true;  // any other id cannot act
}

zobrin::ZBRDrawable* GiftSendRequestWidget::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    // Handled before the Exhausted check so that the label exists in both cases. It starts hidden,
    // and OnViewUpdate shows it. The id is part of the text: "send" gives "Please check back in
    // some time to send more gifts!".
    if (entry.name == "PopupMessage") {
        messageLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(
            "Please check back in some time to " + widgetId + " more gifts!", frameName, entry);
        if (messageLabel) messageLabel->SetVisible(false);
        return nullptr;
    }
    // A tab that opens exhausted builds none of the controls below, which is why the other methods
    // test each pointer before use.
    if (Exhausted()) return nullptr;
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "SearchTextField" && name == "SearchTextLbl") {
        auto* field = new zobrin::ZBRTextFieldTTF("IBMPlexSansSemiBold_70", 20, 0);
        field->setName(name);
        field->SetVerticalAlignment(engine::VerticalTextAlignment::Top);
        field->SetDimensions(engine::Size{entry.w / 2, entry.h});
        field->SetCenter(engine::Point{entry.x, entry.y});
        field->SetScaleFromCenter(0.5f);
        // As the field's delegate, this widget gets the onTextField calls that refresh the list
        // while the player types.
        field->setDelegate(this);
        field->setPlaceHolder("  Search Friends  ");
        addDisplayChild(field);
        AddToInteractiveList(field);
        searchField = field;
        return field;
    }
    if (type == "Button") {
        // Any button entry is built and made interactive, but only the two names below get a
        // callback.
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        if (name == "SearchClearBtn") {
            button->SetCallback(this,
                                engine::callfuncO_selector(&GiftSendRequestWidget::SearchClearButtonPressed));
            // Stays disabled until the player leaves the search field.
            button->DisableButton();
            clearButton = button;
        } else if (name == "SendBtn") {
            button->SetCallback(this, engine::callfuncO_selector(&GiftSendRequestWidget::SendButtonPressed));
            // Enabled by the first friend selected and disabled again when the selection becomes
            // empty.
            button->DisableButton();
            sendButton = button;
        }
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (type == "Animation" && name == "SelectAll") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetAnimated(false);
        // Frame 0 here means not everyone is selected and frame 1 means all are. This is the
        // reverse of a row's tick, where frame 0 is ticked.
        button->SetFrame(0);
        button->SetCallback(this, engine::callfuncO_selector(&GiftSendRequestWidget::ToggleSelectAll));
        addDisplayChild(button);
        AddToInteractiveList(button);
        selectAll = button;
        return button;
    }
    if (type == "VTileScroller" && name == "FriendListScroller") {
        // GenerateFriendList does nothing without this copy, so it must be stored first.
        scrollerEntry = std::make_unique<zobrin::layoutData>(entry);
        GenerateFriendList("");
    }
    return nullptr;
}

void GiftSendRequestWidget::SetSelectLimit() {
    const size_t friends = FriendCount();
    if (widgetId == "send" && Parameter(0) == "collectibles") {
        auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
        const int held = product ? product->AvailableCountInUserBlob(Parameter(0), Parameter(1)) : 0;
        // One of the collectible is kept for the player. Holding 5 with 10 friends gives a limit
        // of 4, and holding 1 gives 0. Holding 20 would spare 19, so the limit is the 10 friends.
        const int64_t spare = static_cast<int64_t>(held) - 1;
        selectLimit = spare >= 0 && spare < static_cast<int64_t>(friends) ? static_cast<int32_t>(spare)
                                                                          : static_cast<int32_t>(friends);
    }
    // ToggleSelectAll selects every friend without looking at the limit, so its button is hidden
    // when the limit is below the number of friends.
    if (selectLimit < static_cast<int64_t>(friends) && selectAll) selectAll->SetVisible(false);
}

GiftFriendListItem* GiftSendRequestWidget::RowFor(FBUserDetailVO* user) {
    // Rows are found by record pointer first. A miss means a new friend or a replaced record, and
    // keptRows, keyed by friend id, tells the two apart.
    auto made = rowOfRecord.find(user);
    if (made != rowOfRecord.end()) return made->second;
    KeptRow& kept = keptRows[user->id];
    // A friend whose record was replaced (the friends read again) gets a new row.
    if (kept.row) {
        // The old pointer must leave the map before its record is released; otherwise a later
        // record at the same address could be given the old row.
        rowOfRecord.erase(kept.user);
        kept.row->release();
        kept.user->release();
    }
    auto* model = new zobrin::KSGenericWidgetReferenceModel<FBUserDetailVO>(user);
    model->AddLayout("FriendListItem_layout_widget", 1);
    auto* row = new GiftFriendListItem(user->id, this);
    // Rows style their names from the list's own font configuration (the
    // same file), read once instead of once per row.
    row->SetPlatformFontAssetManager(GetPlatformFontAssetManager());
    // The row only gets its model here; its content is built later, when BuildRowsNearTheView
    // calls LazyLoad.
    row->LazyInitWithModel(model);
    // The record is held as long as the row, because rowOfRecord is keyed by its address and the
    // row works from it. The row's own creation reference stays with keptRows.
    user->retain();
    kept = KeptRow{row, user};
    rowOfRecord[user] = row;
    return row;
}

zobrin::KSWidgetView* GiftSendRequestWidget::TileForEntry(size_t index) {
    if (index >= listed.size()) return nullptr;
    FBUserDetailVO* user = listed[index];
    GiftFriendListItem* row = RowFor(user);
    // Set on each request, since a kept row may have missed changes of the selection while it was
    // not listed. Frame 0 is ticked.
    row->SetTick(Manager()->GetSelectedFriends()->objectForKey(user->id) ? 0 : 1);
    // The list takes a reference of its own.
    row->retain();
    return row;
}

// Answers only with a row that already exists: it never creates one, takes no reference and leaves
// the tick alone. Null means the index is out of range or the row has not been made.
zobrin::KSTile* GiftSendRequestWidget::MadeTileForEntry(size_t index) {
    if (index >= listed.size()) return nullptr;
    auto made = rowOfRecord.find(listed[index]);
    return made == rowOfRecord.end() ? nullptr : made->second;
}

void GiftSendRequestWidget::BuildRowsNearTheView() {
    if (!friendList) return;
    // The pages near the view are those the scroller draws (the view and a
    // view's length on either side): their rows are built before they show.
    for (zobrin::KSTilePage* page : friendList->GetPageHolder()->GetPages()) {
        // A page that has built all it holds has nothing left for this.
        if (page->GetHidden() || page->GetLazyLoaded()) continue;
        // Rows already built are skipped, so calling this on every update costs little more than
        // the checks.
        for (zobrin::KSWidgetView* row : page->GetChildWidgets())
            if (!row->GetinitLoadCompletedStatus()) row->LazyLoad();
    }
}

void GiftSendRequestWidget::GenerateFriendList(const std::string& search) {
    // Without the layout's place for the list there is no list to show.
    if (!scrollerEntry || Exhausted()) return;
    // The scroller is made on the first call and reused by later searches, which only change what
    // it lists.
    if (!friendList) {
        friendList = new zobrin::KSTileScroller("FriendListScroller", zobrin::kTileScrollerVertical);
        friendList->InitWithLayoutData(*scrollerEntry);
        friendList->LoadLayout("FriendListScroller_layout_widget", 1);
        AddWidget(friendList);
        AddToInteractiveList(friendList);
    }

    // The search text is put in upper case once here, as HoldsInAnyCase expects.
    const std::string wanted = Upper(search);
    std::vector<FBUserDetailVO*> matches;
    matches.reserve(listed.size());
    for (const auto& entry : Manager()->GetFriends()) {
        FBUserDetailVO* user = entry.second;
        // An empty search lists every friend.
        if (!wanted.empty() && !HoldsInAnyCase(user->name, wanted)) continue;
        // New matches are retained before the old ones are released below, so a record in both
        // lists keeps a reference throughout.
        user->retain();
        matches.push_back(user);
    }
    // The records listed before are let go only once the list no longer holds their rows.
    listed.swap(matches);
    // Must follow the swap: the scroller's indexes are looked up in listed by TileForEntry and
    // MadeTileForEntry. From here on, matches holds the previous records.
    friendList->ShowList(GiftFriendListItem::kTileType, listed.size(), this);
    for (FBUserDetailVO* user : matches) user->release();
    // Builds the visible rows at once instead of leaving them to the next update.
    BuildRowsNearTheView();
}

void GiftSendRequestWidget::OnFriendSelect(bool selected, FBUserDetailVO* user) {
    if (selected) {
        // Tested before the friend is added, so a count of 0 means this is the first one selected.
        if (SelectedCount() == 0 && sendButton) sendButton->EnableButton();
        Manager()->AddToSelectedFriendList(user);
        if (SelectedCount() >= FriendCount() && selectAll) selectAll->SetFrame(1);
    } else {
        // Tested before the removal. With all 10 of 10 selected, clearing one puts select-all back
        // to frame 0; at 9 of 10 it is there already.
        if (SelectedCount() >= FriendCount() && selectAll) selectAll->SetFrame(0);
        Manager()->RemoveFromSelectedFriendList(user);
        if (SelectedCount() == 0 && sendButton) sendButton->DisableButton();
    }
}

// Acts on all of the manager's friends, including those the current search leaves out.
void GiftSendRequestWidget::ToggleSelectAll(engine::Object*) {
    if (!selectAll) return;
    const int frame = selectAll->GetFrame();
    if (frame == 0) {
        if (sendButton) sendButton->EnableButton();
        // Friends already selected are skipped, so none is added twice.
        engine::Dictionary* selected = Manager()->GetSelectedFriends();
        for (const auto& entry : Manager()->GetFriends())
            if (!selected->objectForKey(entry.first)) Manager()->AddToSelectedFriendList(entry.second);
    } else {
        if (sendButton) sendButton->DisableButton();
        Manager()->ClearSelectedFriendList();
    }
    selectAll->SetFrame(1 - frame);
    // The list is generated again with the same search so that TileForEntry sets the ticks from
    // the new selection.
    GenerateFriendList(SearchText());
}

bool GiftSendRequestWidget::onTextFieldInsertText(zobrin::ZBRTextFieldTTF* field, const char* text,
                                                  int length) {
    // A null text or a length of zero or less gives an empty string, and the text is then not
    // read.
    const std::string inserted(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    // The return key changes nothing in the search, so the list is left as it is.
    if (inserted == "\n") return false;
    // The field's text is joined with the new input: "An" plus "n" searches for "Ann".
    GenerateFriendList((field ? field->getString() : std::string()) + inserted);
    return false;
}

bool GiftSendRequestWidget::onTextFieldDeleteBackward(zobrin::ZBRTextFieldTTF* field, const char*,
                                                      int length) {
    std::string text = field ? field->getString() : std::string();
    // The length is the last character's size in bytes.
    const size_t cut = length > 0 ? std::min(text.size(), static_cast<size_t>(length)) : 0;
    // Removes the whole last character: "José" is 5 bytes, and a length of 2 leaves "Jos". The cut
    // never exceeds the text, so an empty field stays empty.
    text.erase(text.size() - cut);
    GenerateFriendList(text);
    return false;
}

bool GiftSendRequestWidget::onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF*) {
    // Enabled whatever the field holds; a press on an empty field is ignored by
    // SearchClearButtonPressed.
    if (clearButton) clearButton->EnableButton();
    return false;
}

void GiftSendRequestWidget::SearchClearButtonPressed(engine::Object*) {
    // SearchText is also empty when the field was never built, so searchField is not null below.
    if (SearchText().empty()) return;
    searchField->setString("");
    GenerateFriendList("");
    if (clearButton) clearButton->DisableButton();
}

void GiftSendRequestWidget::SendButtonPressed(engine::Object*) {
    const std::string type = Parameter(0);
    // Counted before the manager acts, so the analytics get the number of friends picked even if
    // sending changes the selection.
    const int count = static_cast<int>(SelectedCount());
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    // The else branch can only mean "request" for a button press, since Exhausted keeps the send
    // button from being built under any other id.
    if (widgetId == "send") {
        Manager()->SendGift(type, Parameter(1), Parameter(2));
        analytics->TrackFacebookGiftSent(type, count, "", "", "");
    } else {
        Manager()->RequestGift(type, Parameter(1), Parameter(2));
        analytics->TrackFacebookGiftRequest(type, count, "", "", "");
    }
    TrackAction();
}

// Reports gift boxes and random collectibles only; other types return before anything is sent.
// Sending a random collectible gives the item "collectible" with its value and an empty last
// field, while requesting one also sets last to "collectible". A gift box leaves both value and
// last empty.
void GiftSendRequestWidget::TrackAction() {
    const std::string type = Parameter(0);
    const bool send = widgetId == "send";
    std::string item;
    std::string value;
    std::string last;
    if (type == "giftBox") {
        item = "giftBox";
    } else if (type == "randomCollectibles") {
        item = "collectible";
        value = Parameter(1);
        if (!send) last = "collectible";
    } else {
        return;
    }
    const kestova::KSCasinoBalanceTexts balances = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "giftcenter", item, send ? "send" : "request", value, balances.coins, balances.xp, balances.energy,
        kTrackInhouse, last);
}

void GiftSendRequestWidget::OnViewUpdate() {
    // Repeated on each update because scrolling brings new pages near the view.
    BuildRowsNearTheView();
    // The flag and the label are tested first, so the manager is no longer asked once the message
    // is up.
    if (messageShown || !messageLabel || !Exhausted()) return;
    // Set once and not cleared here, so the switch to the message happens a single time.
    messageShown = true;
    messageLabel->SetVisible(true);
    // The list is hidden, not removed, so its rows and records stay held until the destructor.
    if (friendList) friendList->SetVisibility(false);
    if (sendButton) sendButton->SetVisible(false);
    if (auto* panel = GetLayoutObjectByName("SearchPanel")) panel->SetVisible(false);
    if (clearButton) clearButton->SetVisible(false);
    if (searchField) searchField->SetVisible(false);
}

}  // namespace lvb
