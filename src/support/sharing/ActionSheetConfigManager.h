// The share-sheet manager: holds the share configurations of the
// "actionSheetConfig" sheet, asks the game server for gifting links
// ("Gifting.createGiftingLink"), opens the platform share sheet, tells the
// server which link went out through which channel
// ("Gifting.enableGiftingLink") and reports how a configuration share ended.
// A singleton made on first use and kept for the life of the app (the
// process-state reset lets it go, and the next use makes it again); it owns its
// configurations (and the links they got), not its requester or listener.
// Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/Types.h"
#include "support/sharing/ActionSheetConfigVO.h"
#include "support/sharing/ActionSheetLinkDelegate.h"
#include "support/sharing/ActionSheetShareLinkDelegate.h"

#include <cstdint>
#include <string>

namespace kestova {

class ActionSheetConfigManager : public engine::Object {
public:
    static constexpr const char* SHARE_LINK_GENERATION_SUCCESS = "ShareLinkGenerationSuccess";
    static constexpr const char* SHARE_LINK_GENERATION_FAILED = "ShareLinkGenerationFailed";
    // Posted by the platform bridge when the share sheet reports.
    static constexpr const char* kShareSuccessNotification = "kKSActionSheetShareSuccessNotification";
    static constexpr const char* kShareCancelNotification = "kKSActionSheetShareCancelNotification";
    static constexpr const char* kCreateLinkMethod = "Gifting.createGiftingLink";
    static constexpr const char* kEnableLinkMethod = "Gifting.enableGiftingLink";
    static constexpr const char* kSpinnerName = "ActionSheetShare";

    // The configuration ids of the game's share points.
    static constexpr const char* be_a_millionaire = "be_a_millionaire";
    static constexpr const char* be_a_trillionaire = "be_a_trillionaire";
    static constexpr const char* get_bigwin = "get_bigwin";
    static constexpr const char* hot_streak_5_hands = "hot_streak_5_hands";
    static constexpr const char* mega_hot_streak_10_hands = "mega_hot_streak_10_hands";
    static constexpr const char* weekly_challenge_complete = "weekly_challenge_complete";
    static constexpr const char* top_3_hands_in_videopoker = "top_3_hands_in_videopoker";
    static constexpr const char* daily_bonus_collect = "daily_bonus_collect";
    static constexpr const char* leaderboard_highscore = "leaderboard_highscore";
    static constexpr const char* tournament_winner = "tournament_winner";
    static constexpr const char* level_up = "level_up";
    static constexpr const char* collectable_set_complete = "collectable_set_complete";
    static constexpr const char* room_unlock = "room_unlock";
    static constexpr const char* machine_unlock = "machine_unlock";
    static constexpr const char* achievement_complete = "achievement_complete";
    static constexpr const char* bingo_round_over = "bingo_round_over";
    static constexpr const char* blackjack_win = "blackjack_win";
    static constexpr const char* free_spin_complete = "free_spin_complete";
    static constexpr const char* bonus_round_complete = "bonus_round_complete";
    static constexpr const char* vip_tier_upgrade = "vip_tier_upgrade";
    static constexpr const char* jackpot_win = "jackpot_win";
    static constexpr const char* gift_center = "gift_center";

    // Made on first use: reads the sheet and starts observing the link replies.
    static ActionSheetConfigManager* GetInstance();
    // Lets the instance go; the next GetInstance reads the sheet again.
    static void Purge();

    virtual engine::Dictionary* getConfigDict() const { return m_configs; }
    // Retains the new dictionary, releases the old.
    virtual void setConfigDict(engine::Dictionary* configs);

    void InitObeservers();
    // Null for an id the sheet does not have.
    ActionSheetConfigVO* GetActionSheetConfig(const std::string& id) const;

    // ---- Links for a waiting client ----
    // The requester replaces any earlier one and a link is asked for at once;
    // the reply goes to whoever is registered when it arrives.
    void RegisterForLinkGeneration(ActionSheetLinkDelegate* requester);
    void UnregisterForLinkGeneration();
    void GenerateShareGiftingLink();
    // Whether a link reply is still to come for this requester: it is the
    // registered one and a link call is in flight.
    bool IsLinkRequestPending(const ActionSheetLinkDelegate* requester) const;

    // ---- Sharing ----
    // A configuration share: spinner up, the configuration's stored link or a
    // new one, the share sheet, and the outcome to the listener. Nothing
    // without a configuration.
    void ShareLink(ActionSheetConfigVO* config, int x, int y, const std::string& firstText,
                   const std::string& secondText, ActionSheetShareLinkDelegate* listener);
    // Opens the share sheet with the text (nothing for an empty text); with
    // `observe`, the manager follows the outcome itself.
    void ShareLink(const std::string& text, const std::string& subject, engine::Point anchor,
                   const std::string& firstText, const std::string& secondText, const std::string& image,
                   bool observe);
    // A listener that goes away before its share ended (a tile unloading)
    // leaves: the outcome then calls nothing. Another listener stays.
    void UnregisterShareListener(ActionSheetShareLinkDelegate* listener);
    void NotifyServerOfSuccessfulSharePosting(int64_t giftLinkId, const std::string& medium);

    // ---- Callbacks (notifications and server replies) ----
    void NotifyLinkRequestee(engine::Object* reply);
    void LinkGenerationFailed(engine::Object* reply);
    void GenerateShareGiftingLinkSuccess(engine::Object* reply);
    void GenerateShareGiftingLinkFailed(engine::Object* reply);
    void GenerateAndShareGiftingLinkSuccess(engine::Object* reply);
    void GenerateAndShareGiftingLinkFailed(engine::Object* reply);
    void SharePostingCompleted(engine::Object* medium);
    void SharePostingCancelled(engine::Object* unused);
    void EnableGiftingLinkSuccess(engine::Object* reply);
    void EnableGiftingLinkFailed(engine::Object* reply);

    ActionSheetLinkDelegate* GetLinkRequester() const { return m_linkRequester; }
    ActionSheetShareLinkDelegate* GetShareListener() const { return m_shareListener; }
    ActionSheetConfigVO* GetCurrentConfig() const { return m_currentConfig; }

private:
    ActionSheetConfigManager();
    ~ActionSheetConfigManager() override;

    // A method string of its own per call, so that no call is dropped as a
    // duplicate of one still in flight.
    std::string NextMethod(const char* method);
    void SendCreateLink(engine::SEL_CallFuncO success, engine::SEL_CallFuncO failure,
                        zobrin::ZBRString* eventId, zobrin::ZBRString* type, zobrin::ZBRString* shareLink);
    void ShareConfig(ActionSheetConfigVO* config);
    void EndConfigShare();
    void StopObservingShareResults();
    void SetCurrentConfig(ActionSheetConfigVO* config);

    ActionSheetLinkDelegate* m_linkRequester = nullptr;
    ActionSheetShareLinkDelegate* m_shareListener = nullptr;
    engine::Dictionary* m_configs = nullptr;
    ActionSheetConfigVO* m_currentConfig = nullptr;  // retained
    int m_linkCallsInFlight = 0;
    int m_callCount = 0;
};

}  // namespace kestova
