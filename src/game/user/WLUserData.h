// The casino layer of the player record: profile, coins and energy with
// their purchased totals, XP and level, per-game statistics, daub symbols,
// surfacing and first-use flags, the slot-machine lock masks and the values
// kept for partner slot games, each under its blob key. A new player gets the
// defaults and is saved once in full with blob version 1. The operations that
// change the player's values (currencies, power-ups, the subscription reward,
// the reimbursement, the first-use list) live in WLUserDataOperations.cpp.
// The record owns its texts and collections (one reference each); the hub
// owns the record.
#pragma once

#include "game/user/KSUserData.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"

#include <cstdint>
#include <set>
#include <string>

namespace whitelabel {

class WLUserData : public kestova::KSUserData {
public:
    // The e-mail address a guest's record carries until a real one is known.
    static constexpr const char* kGuestEmail = "guest@guest.invalid";
    static constexpr const char* kGuestName = "Guest";

    WLUserData() = default;
    ~WLUserData() override;

    // ---- Layer operations of the record base ----
    // A blob of version 0 gets every default first; every field is read; a
    // blob of version 0 or below is then marked version 1, written back to
    // the baseline and saved in full.
    void SetDefaultVariables(engine::Dictionary* parameters) override;
    // Scalars and texts overwritten, dictionaries merged, arrays replaced.
    void SetUserDataVariables(engine::Dictionary* parameters) override;
    // Every written field, collections as copies; the partner values stay out.
    void SetUserDataDictionary(engine::Dictionary* dict) override;
    // The five counters' baselines grow by the accepted deltas.
    void UpdateOffsetUserDataDictionary(engine::Dictionary* accepted) override;
    // Energy is left out of both while the hub reports a purchase in progress.
    engine::Dictionary* GetModifiedUserDataDictionary() override;
    engine::Dictionary* GetOffsetUserDataDictionary() override;
    // The five counters follow the server's change; while a purchase is in
    // progress energy and its baseline both keep their values instead, as
    // the saves leave energy out.
    // Every field the device did not change since it last took the
    // server's takes the server's value with the baseline, so a full save
    // never writes back a value the device did not change; a collection the
    // device changed keeps its own changes on top of the server's entries,
    // any other changed field keeps the device's value.
    void TakeServerValuesKeepingPending(engine::Dictionary* server) override;
    // The five counters and their baselines lose the refused amounts alike.
    void TakeBackRefusedOffsets(engine::Dictionary* refused) override;
    // The machines the read lists as done leave the device's first-use note.
    void OnServerRecordRead(engine::Dictionary* server) override;

    int64_t GetPrimaryCurrency() override { return m_coins; }
    int64_t GetSecondaryCurrency() override { return m_energy; }
    int64_t GetXp() override { return m_xp; }
    // The counts under "powerItem1" to "powerItemN", N the number of counts
    // (a missing key counts 0); a sum beyond the 32-bit range stops at its end.
    int32_t GetUserPowerUpCount() override;
    // Profile operations: placeholders here, the product layer serves them.
    bool GetFBRewardedStatus() override { return false; }
    bool GetSSORewardedStatus() override { return false; }
    void UpdateFBRewardedStatus() override {}
    void UpdateSSORewardedStatus() override {}
    void UpdateFacebookDetails(engine::Dictionary*) override {}
    std::string GetFirstName() override { return std::string(); }
    void SetFirstName(const std::string&) override {}
    int32_t GetAvatarId() override { return 0; }
    void SetAvatarId(int32_t) override {}
    std::string GetEmailID() override { return std::string(); }

    // The level setters only store; the next full save carries the change.
    int64_t GetLevelXpOffset() override { return m_levelXPOffset; }
    void SetLevelXpOffset(int64_t offset) override { m_levelXPOffset = offset; }
    double GetLevelFactor() override { return m_levelFactor; }
    void SetLevelFactor(double factor) override { m_levelFactor = factor; }
    int64_t GetUserLevel() override { return m_level; }
    void SetUserLevel(int64_t level) override { m_level = static_cast<long>(level); }

    // ---- Partner slot games ----
    virtual int64_t getLastRodirizadeCoinValue() { return m_lastRodirizadeCoinValue; }
    virtual void setLastRodirizadeCoinValue(int64_t value) { m_lastRodirizadeCoinValue = value; }
    virtual int64_t getLastBetForRodirizade() { return m_lastBetForRodirizade; }
    virtual void setLastBetForRodirizade(int64_t value) { m_lastBetForRodirizade = value; }
    // Not part of the blob.
    virtual int64_t getOOCShownForRodirizade() { return m_OOCShownForRodirizade; }
    virtual void setOOCShownForRodirizade(int64_t value) { m_OOCShownForRodirizade = value; }
    virtual int64_t getCoinBalanceForRodirizade() { return m_coinBalanceForRodirizade; }
    virtual void setCoinBalanceForRodirizade(int64_t value) { m_coinBalanceForRodirizade = value; }
    // Not part of the blob.
    virtual bool getSwapBtnVisibility() { return m_swapBtnVisibility; }
    virtual void setSwapBtnVisibility(bool visible) { m_swapBtnVisibility = visible; }
    // The product layer keeps the cumulative XP, the collectibles and the daub alert.
    void UpdateCumulativeXp(int64_t) override {}
    virtual engine::Dictionary* GetCollectibleDictionary() { return nullptr; }
    virtual int64_t GetDaubAlertTime() { return 0; }

    int64_t GetCoins() const { return m_coins; }
    // The "welcomeBonusAwarded" flag.
    bool IsFirstLaunch() const { return m_welcomeBonusAwarded; }
    void SetWelcomeBonusAwarded(bool awarded) { m_welcomeBonusAwarded = awarded; }
    // The record's own dictionary, not a copy: the casino utility sets bits in it.
    engine::Dictionary* GetSlotMachineLockData() const { return m_slotMachinesLockStatus; }

    int64_t GetPaidCoins() const { return m_paidCoins; }
    // The record's own statistics dictionaries, not copies (never null once
    // the defaults were applied): the casino interface updates them in place.
    engine::Dictionary* GetSlotsStats() const { return m_slotsStats; }
    engine::Dictionary* GetKenoStats() const { return m_kenoStats; }
    engine::Dictionary* GetPokerStats() const { return m_pokerStats; }
    engine::Dictionary* GetLastPlayedMachineDetails() const { return m_lastPlayedMachineDetails; }
    engine::Dictionary* GetBlackjackStats() const { return m_blackjackStats; }
    engine::Dictionary* GetTriviaStats() const { return m_triviaStats; }
    // The identifiers of the blackjack tables whose tutorial was shown.
    engine::Array* GetBlackjackTutorialsShown() const { return m_blackjackTutorialsShown; }
    // The bingo statistics, the active daub symbol ("daubIcon", "daubColor")
    // and the power-up counts: the record's own dictionaries (null before the
    // defaults were applied).
    engine::Dictionary* GetBingoStats() const { return m_bingoStats; }
    engine::Dictionary* GetActiveDaubSymbol() const { return m_activeDaubSymbol; }
    // The ids of the dauber items the player owns (texts; the record's own array).
    engine::Array* GetDaubSymbols() const { return m_daubSymbols; }
    engine::Dictionary* GetPowerUps() const { return m_powerUps; }
    // The surfacing flags ("isVipSurfacingShown", "triggerVipSurfacing", ...).
    bool getIsVipSurfacingShown() const { return m_isVipSurfacingShown; }
    void setIsVipSurfacingShown(bool shown) { m_isVipSurfacingShown = shown; }
    bool getTriggerVipSurfacing() const { return m_triggerVipSurfacing; }
    void setTriggerVipSurfacing(bool on) { m_triggerVipSurfacing = on; }
    bool getIsJlSurfacingShown() const { return m_isJlSurfacingShown; }
    void setIsJlSurfacingShown(bool shown) { m_isJlSurfacingShown = shown; }
    bool getTriggerJlSurfacing() const { return m_triggerJlSurfacing; }
    void setTriggerJlSurfacing(bool on) { m_triggerJlSurfacing = on; }

    // The first-use bonus state the slot loader reads and counts.
    bool getCompletedFUEBonus() const { return m_completedFUEBonus; }
    bool getCompletedMachineFUE() const { return m_completedMachineFUE; }
    long long getCumulativeSpinsForFUE() const { return m_cumulativeSpinsForFUE; }
    void setCumulativeSpinsForFUE(long long spins) { m_cumulativeSpinsForFUE = spins; }

    int32_t getSurveyCount() const { return m_surveyCount; }
    void setSurveyCount(int32_t count) { m_surveyCount = count; }

    // ---- Currencies and XP ------------------------------------------------------
    // Negative amounts debit; balances are not bounded below. A sum beyond
    // the signed 64-bit range stops at the range's end instead of wrapping.
    // Plain changes: only the field moves, so the next save carries the
    // difference from the baseline. Each answers the field afterwards.
    virtual int64_t AddCoins(int64_t amount);
    virtual int64_t AddEnergy(int64_t amount);
    // XP goes to the level manager, which stores level, XP offset and level
    // factor here and reports the amount to UpdateCumulativeXp (the product
    // layer's); answers the XP field afterwards.
    virtual int64_t AddXp(int64_t amount);
    virtual int64_t AddPaidCoins(int64_t amount);
    virtual int64_t AddPaidEnergy(int64_t amount);
    // The record's "paidEnergy": the energy the player paid for, in total.
    int64_t GetPaidEnergy() const { return m_paidEnergy; }
    // Synced changes: the field and its baseline move by the same amount, so
    // nothing is sent for them. The display credits go through
    // UpdateOffsetUserDataDictionary; the UpdateAndSyncLocal ones touch only
    // their own baseline key.
    virtual void AddCoinOffsetForDisplay(int64_t amount);
    virtual void AddEnergyOffsetForDisplay(int64_t amount);
    virtual void UpdateAndSyncLocalCoins(int64_t amount);
    virtual void UpdateAndSyncLocalEnergy(int64_t amount);
    virtual void UpdateAndSyncLocalXp(int64_t amount);
    // XP the level manager has already added to the field, which a save of
    // its own (on the outbox) carries to the server: only the baseline
    // follows, so that the full and the offset saves do not send it as well.
    void SyncXpAddedForOwnSave(int64_t added);

    // ---- Power-ups -----------------------------------------------------------------
    // 0 at this layer.
    virtual int64_t GetPowerUPCountForItem(const std::string& id);
    // Server counts (id to count) merged into the baseline's "powerUps" and
    // into the record's counts: a synced change.
    virtual void UpdateAndSyncLocalPowerUps(engine::Dictionary* powerUps);
    // The sink's answer: the new counts ("powerUps_") synced, then one
    // economy sink event of the spent counts ("paidPowerUpsOffset" when it
    // has entries, else the free "powerUpsOffset").
    void UpdatePowerupData(engine::Dictionary* answer) override;
    // Spent counts to the user-data manager's power-up sink call; its answer
    // comes back to UpdatePowerupData.
    virtual void UpdatePowerup(engine::Dictionary* powerUps);
    // The counts keyed by each power-up's "analyticsID" from the "powerups"
    // sheet (ids the sheet lacks, and zero counts when asked, left out), as
    // JSON text escaped for a JSON string, without the surrounding quotes.
    virtual std::string GetPowerAnalyticsList(engine::Dictionary* powerUps, bool skipZero) const;
    // The record's own counts, zeros included.
    virtual std::string GetPowerBalanceAnalyticsList() const;

    // ---- Subscription, reimbursement and first use ---------------------------------
    // Credits the subscription's daily reward when the user-data manager
    // reports it due (coins through the casino manager, paid coins too outside
    // the trial, both synced) and takes the due mark down, so a second call
    // credits nothing until the server reports the reward due again.
    bool UpdateCustomSubscription() override;
    // Claims the reimbursement when the baseline's "reimbursement" is a typed
    // number of 1 or more; false, and no claim, otherwise.
    virtual bool ShowReimbersment();
    // The user-data manager's claim; its answer comes back to UpdateReimbursement.
    virtual void AddReimbursement();
    // The claimed amount, credited as energy (synced).
    void UpdateReimbursement(int32_t amount) override;
    virtual bool IsMachineFUECompleted(const std::string& machineId);
    // Marks the first-use bonus done and lists the machine once, with a full
    // save when the list grew.
    virtual void MachineFUEBonusTriggered(const std::string& machineId);

protected:
    // The full save of a new record (the user-data manager's "User.setData"):
    // the record's complete blob, version 1. The caller gives the dictionary
    // up afterwards; whoever keeps it retains it.
    virtual void SaveNewRecordToServer(engine::Dictionary* blob);
    // The new-player defaults into the baseline, replacing what is there.
    void ApplyNewPlayerDefaults();
    // Energy stays out of the saves while a purchase is being completed.
    static bool IsPurchaseInProgress();

    std::string m_firstName;
    std::string m_middleName;
    std::string m_lastName;
    std::string m_email;
    long long m_blobVersion = 0;  // read whole: a record may carry a 64-bit version
    long long m_joiningDate = 0;  // seconds (or milliseconds, see the user-data manager)
    long long m_lastLogin = 0;
    long long m_lastPurchaseTime = 0;
    long m_level = 0;
    long long m_xp = 0;
    long long m_coins = 0;
    long long m_paidCoins = 0;
    float m_monetizationFactor = 0;
    int m_monetizationCount = 0;
    bool m_welcomeBonusAwarded = false;
    float m_viralityFactor = 0;
    long long m_viralityCount = 0;
    double m_activityFactor = 0;
    long long m_activityCount = 0;
    // Decimal block number (machine / 32) to a long long bit mask.
    engine::Dictionary* m_slotMachinesLockStatus = nullptr;
    long long m_levelXPOffset = 0;
    double m_levelFactor = 0;
    long m_xpFraction = 0;
    long long m_lastRodirizadeCoinValue = 0;
    long long m_lastBetForRodirizade = 0;
    long long m_coinBalanceForRodirizade = 0;
    long long m_OOCShownForRodirizade = 0;
    engine::Dictionary* m_slotsStats = nullptr;
    engine::Dictionary* m_blackjackStats = nullptr;
    engine::Dictionary* m_bingoStats = nullptr;
    engine::Dictionary* m_pokerStats = nullptr;
    engine::Dictionary* m_kenoStats = nullptr;
    engine::Dictionary* m_triviaStats = nullptr;
    // Statistics of machine categories 6 and 8: no blob key fills them.
    engine::Dictionary* m_category6Stats = nullptr;
    engine::Dictionary* m_category8Stats = nullptr;
    engine::Dictionary* m_currentDaubSymbol = nullptr;
    engine::Dictionary* m_activeDaubSymbol = nullptr;
    engine::Array* m_daubSymbols = nullptr;
    long long m_daubAlertTime = 0;
    long long m_energy = 0;
    long long m_paidEnergy = 0;
    bool m_DCInfoPopupShown = false;
    bool m_isJackpotWelcomeBonusAwarded = false;
    bool m_vipLoungeShown = false;
    bool m_vipMachineUnlockedShown = false;
    bool m_isVipSurfacingShown = false;
    bool m_triggerVipSurfacing = false;
    bool m_isJlSurfacingShown = false;
    bool m_triggerJlSurfacing = false;
    engine::Array* m_blackjackTutorialsShown = nullptr;
    engine::Dictionary* m_lastPlayedMachineDetails = nullptr;
    engine::Array* m_machineFUEBonusShown = nullptr;
    bool m_completedFUEBonus = false;
    long long m_cumulativeSpinsForFUE = 0;
    bool m_completedMachineFUE = false;
    // Defaulted here; the power-up operations and the product layer use it.
    engine::Dictionary* m_powerUps = nullptr;
    bool m_swapBtnVisibility = false;

private:
    // The keys of the fields that differ from their baseline entry.
    std::set<std::string> FieldsChangedSinceBaseline();
    // After the baseline took `taken` (its entries before in `before`): the
    // fields outside `changed` read the baseline's entries, the changed
    // collections the server's with the device's changes on top.
    void FollowTakenValues(engine::Dictionary* taken, engine::Dictionary* before,
                           const std::set<std::string>& changed);

    int32_t m_surveyCount = 0;
};

}  // namespace whitelabel
