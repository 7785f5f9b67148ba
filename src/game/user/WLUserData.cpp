/*
 * Loads, defaults and saves the casino layer of the player record, whose values live both in
 * fields and in the record base's baseline dictionary. SetDefaultVariables starts it off: it gives
 * a record of version 0 its defaults, reads the fields and saves a new record in full. After that
 * the fields may move away from the baseline, and the modified and offset dictionaries collect
 * what a save has to send. The same key strings recur in the default, read, write and change
 * lists, so a new field must be entered in each list that applies to it.
 */
#include "game/user/WLUserData.h"

#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

#include <ctime>

namespace whitelabel {

using zobrin::ZBRString;

namespace {

// Builds a default dictionary from key and value pairs.
engine::Dictionary* DictionaryOf(std::initializer_list<std::pair<const char*, engine::Object*>> entries) {
    // The dictionary from create() is not released in this file, unlike the one
    // SetDefaultVariables makes with new. Callers pass it straight on as a default.
    engine::Dictionary* dict = engine::Dictionary::create();
    // setObject takes the object first and the key second, the reverse of the order in each pair.
    for (const auto& entry : entries) dict->setObject(entry.second, entry.first);
    return dict;
}

// A dictionary holds objects and not plain ints, so the counters inside the nested defaults are
// string objects made from a number.
ZBRString* Int(int value) {
    return ZBRString::createWithInt(value);
}

// Builds a new dictionary on each call. The current and the active symbol both start from it, and
// separate objects keep a later change to one from showing in the other.
engine::Dictionary* DaubSymbolDefault() {
    return DictionaryOf({{"daubIcon", ZBRString::createWithString("custom_daub_0")},
                         {"daubColor", ZBRString::createWithString("custom_daubColor_2")}});
}

}  // namespace

// Gives up the one reference the record holds on each collection. A collection field added to this
// layer must join one of the two lists, or its reference outlives the record.
WLUserData::~WLUserData() {
    for (engine::Dictionary** dict :
         {&m_slotMachinesLockStatus, &m_slotsStats, &m_blackjackStats, &m_bingoStats, &m_pokerStats,
          &m_kenoStats, &m_triviaStats, &m_category6Stats, &m_category8Stats, &m_currentDaubSymbol,
          &m_activeDaubSymbol, &m_lastPlayedMachineDetails, &m_powerUps})
        engine::safeRelease(*dict);
    // Arrays need a loop of their own because the first list is typed as pointers to dictionary
    // fields.
    for (engine::Array** array : {&m_daubSymbols, &m_blackjackTutorialsShown, &m_machineFUEBonusShown})
        engine::safeRelease(*array);
}

// Answers false when there is no hub, so a record used on its own treats energy like any other
// value when it collects changes. GetModifiedUserDataDictionary and GetOffsetUserDataDictionary
// both ask here, which keeps their energy rule the same.
bool WLUserData::IsPurchaseInProgress() {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    return hub && hub->getPurchaseInProgress();
}

// The caller keeps its own reference to the blob and releases it right after this returns. Without
// a manager nothing is sent, yet the record still carries on in memory as version 1.
void WLUserData::SaveNewRecordToServer(engine::Dictionary* blob) {
    // Without a hub (a record used on its own) there is no server to save to.
    if (kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance())
        manager->SaveUserDataToServer(blob);
}

// ---- Defaults ---------------------------------------------------------------------

void WLUserData::ApplyNewPlayerDefaults() {
    // The clock is read once, so joiningDate and lastLogin of a new player are exactly equal. Two
    // separate reads could differ by a second.
    const long long now = static_cast<long long>(std::time(nullptr));
    // Stand-ins for keys whose value this layer does not keep as a field.
    long long oocShown = 0;
    // These locals exist because SetDefaultUserDataVariable takes a variable along with the key
    // and the default. Their values are gone when this method returns; nothing later in this layer
    // reads them.
    engine::Dictionary* leaderboardLevelBucket = nullptr;
    bool sweepstakesShown = false;

    // Each call names the field, its blob key and the default. This list runs only for a record
    // whose version reads as 0, so a default added here reaches new players and not those who
    // already have a versioned blob; code that uses such a key must cope with its absence in older
    // records.
    SetDefaultUserDataVariable(m_middleName, "middleName", std::string(kGuestName));
    SetDefaultUserDataVariable(m_firstName, "firstName", std::string(kGuestName));
    SetDefaultUserDataVariable(m_lastName, "lastName", std::string(kGuestName));
    SetDefaultUserDataVariable(m_email, "email", std::string(kGuestEmail));
    SetDefaultUserDataVariable(m_joiningDate, "joiningDate", now);
    SetDefaultUserDataVariable(m_lastLogin, "lastLogin", now);
    // Unlike the two dates above, this one starts at 0 and not at the current time, so a new
    // player does not look like someone who has just bought something.
    SetDefaultUserDataVariable(m_lastPurchaseTime, "lastPurchaseTime", 0LL);
    // Level counts from 1, while xp and the balances start at 0. The literal suffixes matter: 1L,
    // 0LL, 0.0f and 0.0 are different types to C++, so another suffix may select another overload
    // or fail to match the field.
    SetDefaultUserDataVariable(m_level, "level", 1L);
    SetDefaultUserDataVariable(m_xp, "xp", 0LL);
    SetDefaultUserDataVariable(m_coins, "coins", 0LL);
    SetDefaultUserDataVariable(m_paidCoins, "paidCoins", 0LL);
    SetDefaultUserDataVariable(m_energy, "energy", 0LL);
    SetDefaultUserDataVariable(m_paidEnergy, "paidEnergy", 0LL);
    SetDefaultUserDataVariable(m_daubAlertTime, "daubAlertTime", 0LL);
    SetDefaultUserDataVariable(m_monetizationFactor, "monetization_factor", 0.0f);
    SetDefaultUserDataVariable(m_monetizationCount, "monetization_count", 0);
    SetDefaultUserDataVariable(m_welcomeBonusAwarded, "welcomeBonusAwarded", false);
    SetDefaultUserDataVariable(m_viralityFactor, "virality_factor", 0.0f);
    SetDefaultUserDataVariable(m_viralityCount, "virality_count", 0LL);
    SetDefaultUserDataVariable(m_activityFactor, "activity_factor", 0.0);
    SetDefaultUserDataVariable(m_activityCount, "activity_count", 0LL);
    // Empty containers are the defaults for collections, not null, so later code has an object to
    // add its first entry to.
    SetDefaultUserDataVariable(m_slotMachinesLockStatus, "slotMachinesLockStatus",
                               engine::Dictionary::create());
    // Power-ups get their default and their release in this layer, but its read, write and change
    // lists do not name them. The product layer's change list decides when they are sent, since a
    // power-up save may still be waiting in the server outbox.
    SetDefaultUserDataVariable(m_powerUps, "powerUps", engine::Dictionary::create());
    SetDefaultUserDataVariable(m_levelXPOffset, "levelXPOffset", 0LL);
    SetDefaultUserDataVariable(m_levelFactor, "levelFactor", 0.0);
    SetDefaultUserDataVariable(m_xpFraction, "xpFraction", 0L);
    SetDefaultUserDataVariable(m_lastRodirizadeCoinValue, "_lastRodirizadeCoinValue", 0LL);
    SetDefaultUserDataVariable(m_lastBetForRodirizade, "_lastBetForRodirizade", 0LL);
    SetDefaultUserDataVariable(m_coinBalanceForRodirizade, "_coinBalanceForRodirizade", 0LL);
    SetDefaultUserDataVariable(oocShown, "_isOOCShownForRodirizade", 0LL);
    // The statistics are nested: plain counters start as Int(0), and the per-machine or per-room
    // tables start as empty dictionaries. Only the top-level key appears in the other lists of
    // this file, so a counter added inside one of these needs no further line there.
    SetDefaultUserDataVariable(m_slotsStats, "slotsStats",
                               DictionaryOf({{"first_played", Int(0)},
                                             {"machine_spins", engine::Dictionary::create()},
                                             {"slotmachine_spins", engine::Dictionary::create()},
                                             {"highest_win", Int(0)}}));
    SetDefaultUserDataVariable(m_blackjackStats, "blackjackStats",
                               DictionaryOf({{"first_played", Int(0)},
                                             {"number_of_blackjacks", Int(0)},
                                             {"blackjackroom_deals", engine::Dictionary::create()},
                                             {"highest_win", Int(0)}}));
    SetDefaultUserDataVariable(m_bingoStats, "bingoStats",
                               DictionaryOf({{"highest_rank", Int(0)},
                                             {"total_bingos_won", Int(0)},
                                             {"first_played", Int(0)},
                                             {"bingoroom_cards_count", engine::Dictionary::create()},
                                             {"total_rounds_played", Int(0)},
                                             {"highest_score", Int(0)}}));
    SetDefaultUserDataVariable(m_pokerStats, "pokerStats",
                               DictionaryOf({{"first_played", Int(0)},
                                             {"highest_win", Int(0)},
                                             {"pokerroom_deals", engine::Dictionary::create()}}));
    SetDefaultUserDataVariable(m_kenoStats, "kenoStats",
                               DictionaryOf({{"first_played", Int(0)},
                                             {"highest_win", Int(0)},
                                             {"kenoroom_draws", engine::Dictionary::create()},
                                             {"most_numbers_hit", Int(0)}}));
    SetDefaultUserDataVariable(m_triviaStats, "triviaStats",
                               DictionaryOf({{"number_of_wins", Int(0)}, {"points", Int(0)}}));
    // Two calls give the two keys two distinct dictionaries with equal content.
    SetDefaultUserDataVariable(m_currentDaubSymbol, "currentDaubSymbol", DaubSymbolDefault());
    SetDefaultUserDataVariable(m_activeDaubSymbol, "activeDaubSymbol", DaubSymbolDefault());
    // The list of daub symbols starts with the same "custom_daub_0" that DaubSymbolDefault sets as
    // the icon. Change both together, or a new player would start with an icon that is not in the
    // list.
    engine::Array* daubSymbols = engine::Array::create();
    daubSymbols->addObject(ZBRString::createWithString("custom_daub_0"));
    SetDefaultUserDataVariable(m_daubSymbols, "daubSymbols", daubSymbols);
    SetDefaultUserDataVariable(m_DCInfoPopupShown, "DCInfoPopupShown", false);
    SetDefaultUserDataVariable(leaderboardLevelBucket, "leaderboardLevelBucket",
                               DictionaryOf({{"weekly", Int(0)}}));
    SetDefaultUserDataVariable(m_vipMachineUnlockedShown, "vipMachineUnlockedShown", false);
    SetDefaultUserDataVariable(m_isJackpotWelcomeBonusAwarded, "isJackpotWelcomeBonusAwarded", false);
    SetDefaultUserDataVariable(m_vipLoungeShown, "vipLoungeShown", false);
    SetDefaultUserDataVariable(m_isVipSurfacingShown, "isVipSurfacingShown", false);
    SetDefaultUserDataVariable(m_triggerVipSurfacing, "triggerVipSurfacing", false);
    SetDefaultUserDataVariable(m_isJlSurfacingShown, "isJlSurfacingShown", false);
    SetDefaultUserDataVariable(m_triggerJlSurfacing, "triggerJlSurfacing", false);
    SetDefaultUserDataVariable(m_blackjackTutorialsShown, "blackjackTutorialsShown", engine::Array::create());
    SetDefaultUserDataVariable(m_lastPlayedMachineDetails, "lastPlayedMachineDetails",
                               engine::Dictionary::create());
    SetDefaultUserDataVariable(m_machineFUEBonusShown, "machineFUEBonusShown", engine::Array::create());
    SetDefaultUserDataVariable(m_cumulativeSpinsForFUE, "cumulativeSpinsForFUE", 0LL);
    // These two flags start as true, against false for the other flags in this method. A new
    // record therefore counts both as completed from the start, and cumulativeSpinsForFUE starts
    // at 0 beside them.
    SetDefaultUserDataVariable(m_completedFUEBonus, "completedFUEBonus", true);
    SetDefaultUserDataVariable(m_completedMachineFUE, "completedMachineFUE", true);
    SetDefaultUserDataVariable(sweepstakesShown, "isSweepstakesSurfacingShown", false);
}

// Three cases follow from the version. With 0 the defaults are applied, the fields read, the
// version set to 1 and the whole record saved. With 5 the fields are read and nothing is saved. A
// negative version such as -3 gets no defaults, as it is not 0, but it fails the test for a
// positive version and is also set to 1 and saved. LVBUserData replaces this operation with its
// own migration, so a change here does not carry over to the product's record.
void WLUserData::SetDefaultVariables(engine::Dictionary* parameters) {
    if (!parameters) {
        // Defaults and reads need a baseline to work on.
        setParameters(engine::Dictionary::create());
        // The baseline is fetched again through the getter so that the rest of the method works on
        // the dictionary the record now holds. The parameter itself is still null at this point.
        parameters = getParameters();
    }
    // The version goes into a local first because the defaults must be in place before the full
    // read, and m_blobVersion is filled only by that read. A blob without the key counts as
    // version 0.
    long long version = 0;
    SetUserDataVariable(version, "blobVersion", parameters);
    if (version == 0) ApplyNewPlayerDefaults();

    // Must come after the defaults, so that a new record's fields pick up what was just set. The
    // test on the next line relies on this read having filled m_blobVersion.
    SetKSUserDataVariables(parameters);
    if (m_blobVersion > 0) return;

    // A new (or unversioned) record reaches the server complete, as version 1.
    m_blobVersion = 1;
    // The version has to be raised before this write and the next one. Otherwise both the baseline
    // and the saved blob would carry the old value, and the next load would treat the player as
    // new again. Writing the baseline as well keeps fields and baseline equal, so the next
    // collection of changes does not start with the version as a difference.
    SetKSUserDataDictionary(parameters);
    // A separate dictionary is filled for the server, so it holds what the record writes out and
    // not whatever else the baseline contains. It comes from new and starts with one reference,
    // which belongs to this method.
    engine::Dictionary* blob = new engine::Dictionary();
    SetKSUserDataDictionary(blob);
    SaveNewRecordToServer(blob);
    // Balances the new above. Whoever needs the blob after SaveNewRecordToServer returns must have
    // taken a reference of its own.
    blob->release();
}

// ---- Reading and writing the blob ---------------------------------------------------------

void WLUserData::SetUserDataVariables(engine::Dictionary* d) {
    // The product layer runs this list first and then reads its own fields. Keys are matched as
    // text and their spelling is not uniform: some use underscores inside the word, some start
    // with an underscore, and "DCInfoPopupShown" starts with capitals. Copy a key exactly from the
    // other lists, since a misspelt one compiles without complaint.
    SetUserDataVariable(m_firstName, "firstName", d);
    SetUserDataVariable(m_middleName, "middleName", d);
    SetUserDataVariable(m_lastName, "lastName", d);
    SetUserDataVariable(m_email, "email", d);
    // SetDefaultVariables decides by this field whether the record still has to be saved as new,
    // so this line cannot be dropped even though the version was already read once into a local.
    SetUserDataVariable(m_blobVersion, "blobVersion", d);
    SetUserDataVariable(m_joiningDate, "joiningDate", d);
    SetUserDataVariable(m_lastLogin, "lastLogin", d);
    SetUserDataVariable(m_lastPurchaseTime, "lastPurchaseTime", d);
    SetUserDataVariable(m_level, "level", d);
    SetUserDataVariable(m_xp, "xp", d);
    SetUserDataVariable(m_coins, "coins", d);
    SetUserDataVariable(m_paidCoins, "paidCoins", d);
    SetUserDataVariable(m_monetizationFactor, "monetization_factor", d);
    SetUserDataVariable(m_monetizationCount, "monetization_count", d);
    SetUserDataVariable(m_welcomeBonusAwarded, "welcomeBonusAwarded", d);
    SetUserDataVariable(m_viralityFactor, "virality_factor", d);
    SetUserDataVariable(m_viralityCount, "virality_count", d);
    SetUserDataVariable(m_activityFactor, "activity_factor", d);
    SetUserDataVariable(m_activityCount, "activity_count", d);
    SetUserDataVariable(m_slotMachinesLockStatus, "slotMachinesLockStatus", d);
    SetUserDataVariable(m_levelXPOffset, "levelXPOffset", d);
    SetUserDataVariable(m_levelFactor, "levelFactor", d);
    SetUserDataVariable(m_xpFraction, "xpFraction", d);
    SetUserDataVariable(m_lastRodirizadeCoinValue, "_lastRodirizadeCoinValue", d);
    SetUserDataVariable(m_lastBetForRodirizade, "_lastBetForRodirizade", d);
    SetUserDataVariable(m_coinBalanceForRodirizade, "_coinBalanceForRodirizade", d);
    // Collections are read by their top-level key only; the field is a pointer to the whole
    // dictionary, whose reference the destructor gives up.
    SetUserDataVariable(m_slotsStats, "slotsStats", d);
    SetUserDataVariable(m_blackjackStats, "blackjackStats", d);
    SetUserDataVariable(m_bingoStats, "bingoStats", d);
    SetUserDataVariable(m_pokerStats, "pokerStats", d);
    SetUserDataVariable(m_kenoStats, "kenoStats", d);
    SetUserDataVariable(m_triviaStats, "triviaStats", d);
    SetUserDataVariable(m_currentDaubSymbol, "currentDaubSymbol", d);
    SetUserDataVariable(m_activeDaubSymbol, "activeDaubSymbol", d);
    SetUserDataVariable(m_daubSymbols, "daubSymbols", d);
    SetUserDataVariable(m_daubAlertTime, "daubAlertTime", d);
    SetUserDataVariable(m_energy, "energy", d);
    SetUserDataVariable(m_paidEnergy, "paidEnergy", d);
    SetUserDataVariable(m_DCInfoPopupShown, "DCInfoPopupShown", d);
    SetUserDataVariable(m_isJackpotWelcomeBonusAwarded, "isJackpotWelcomeBonusAwarded", d);
    SetUserDataVariable(m_vipLoungeShown, "vipLoungeShown", d);
    SetUserDataVariable(m_vipMachineUnlockedShown, "vipMachineUnlockedShown", d);
    SetUserDataVariable(m_isVipSurfacingShown, "isVipSurfacingShown", d);
    SetUserDataVariable(m_triggerVipSurfacing, "triggerVipSurfacing", d);
    SetUserDataVariable(m_isJlSurfacingShown, "isJlSurfacingShown", d);
    SetUserDataVariable(m_triggerJlSurfacing, "triggerJlSurfacing", d);
    SetUserDataVariable(m_blackjackTutorialsShown, "blackjackTutorialsShown", d);
    SetUserDataVariable(m_lastPlayedMachineDetails, "lastPlayedMachineDetails", d);
    SetUserDataVariable(m_machineFUEBonusShown, "machineFUEBonusShown", d);
    SetUserDataVariable(m_completedFUEBonus, "completedFUEBonus", d);
    SetUserDataVariable(m_cumulativeSpinsForFUE, "cumulativeSpinsForFUE", d);
    SetUserDataVariable(m_completedMachineFUE, "completedMachineFUE", d);
}

// Writes the fields into whichever dictionary it is handed. Creating a new record uses it for two
// targets, the baseline and the blob for the server, so it must depend on the fields alone and not
// on what the target already contains.
void WLUserData::SetUserDataDictionary(engine::Dictionary* d) {
    // The version travels with the values, which is what stops a saved record from getting the
    // new-player defaults at its next load.
    SetUserDataDict(m_blobVersion, "blobVersion", d);
    SetUserDataDict(m_firstName, "firstName", d);
    SetUserDataDict(m_middleName, "middleName", d);
    SetUserDataDict(m_lastName, "lastName", d);
    SetUserDataDict(m_email, "email", d);
    SetUserDataDict(m_joiningDate, "joiningDate", d);
    SetUserDataDict(m_lastLogin, "lastLogin", d);
    SetUserDataDict(m_lastPurchaseTime, "lastPurchaseTime", d);
    SetUserDataDict(m_level, "level", d);
    SetUserDataDict(m_xp, "xp", d);
    SetUserDataDict(m_coins, "coins", d);
    SetUserDataDict(m_paidCoins, "paidCoins", d);
    SetUserDataDict(m_monetizationFactor, "monetization_factor", d);
    SetUserDataDict(m_monetizationCount, "monetization_count", d);
    SetUserDataDict(m_welcomeBonusAwarded, "welcomeBonusAwarded", d);
    SetUserDataDict(m_viralityFactor, "virality_factor", d);
    SetUserDataDict(m_viralityCount, "virality_count", d);
    SetUserDataDict(m_activityFactor, "activity_factor", d);
    SetUserDataDict(m_activityCount, "activity_count", d);
    SetUserDataDict(m_slotMachinesLockStatus, "slotMachinesLockStatus", d);
    SetUserDataDict(m_levelXPOffset, "levelXPOffset", d);
    SetUserDataDict(m_levelFactor, "levelFactor", d);
    SetUserDataDict(m_xpFraction, "xpFraction", d);
    // An inner counter such as "highest_win" has no line here, because it goes out as part of its
    // dictionary.
    SetUserDataDict(m_slotsStats, "slotsStats", d);
    SetUserDataDict(m_blackjackStats, "blackjackStats", d);
    SetUserDataDict(m_bingoStats, "bingoStats", d);
    SetUserDataDict(m_pokerStats, "pokerStats", d);
    SetUserDataDict(m_kenoStats, "kenoStats", d);
    SetUserDataDict(m_triviaStats, "triviaStats", d);
    SetUserDataDict(m_currentDaubSymbol, "currentDaubSymbol", d);
    SetUserDataDict(m_activeDaubSymbol, "activeDaubSymbol", d);
    SetUserDataDict(m_daubSymbols, "daubSymbols", d);
    SetUserDataDict(m_daubAlertTime, "daubAlertTime", d);
    SetUserDataDict(m_DCInfoPopupShown, "DCInfoPopupShown", d);
    SetUserDataDict(m_energy, "energy", d);
    SetUserDataDict(m_paidEnergy, "paidEnergy", d);
    SetUserDataDict(m_isJackpotWelcomeBonusAwarded, "isJackpotWelcomeBonusAwarded", d);
    SetUserDataDict(m_vipMachineUnlockedShown, "vipMachineUnlockedShown", d);
    SetUserDataDict(m_vipLoungeShown, "vipLoungeShown", d);
    SetUserDataDict(m_isVipSurfacingShown, "isVipSurfacingShown", d);
    SetUserDataDict(m_triggerVipSurfacing, "triggerVipSurfacing", d);
    SetUserDataDict(m_isJlSurfacingShown, "isJlSurfacingShown", d);
    SetUserDataDict(m_triggerJlSurfacing, "triggerJlSurfacing", d);
    SetUserDataDict(m_blackjackTutorialsShown, "blackjackTutorialsShown", d);
    SetUserDataDict(m_lastPlayedMachineDetails, "lastPlayedMachineDetails", d);
    SetUserDataDict(m_machineFUEBonusShown, "machineFUEBonusShown", d);
    SetUserDataDict(m_completedFUEBonus, "completedFUEBonus", d);
    SetUserDataDict(m_cumulativeSpinsForFUE, "cumulativeSpinsForFUE", d);
    SetUserDataDict(m_completedMachineFUE, "completedMachineFUE", d);
}

// ---- Saves ---------------------------------------------------------------------------------

engine::Dictionary* WLUserData::GetModifiedUserDataDictionary() {
    // Each line checks one field against its key and enters it in the dictionary of changes held
    // by the record base. The version is absent here because the product layer adds "blobVersion"
    // to its own changes. A field that is read but missing from this list would change in memory
    // and never go out with a save of the modified data.
    CheckAndSetModifiedDictionary(m_joiningDate, "joiningDate");
    CheckAndSetModifiedDictionary(m_firstName, "firstName");
    CheckAndSetModifiedDictionary(m_middleName, "middleName");
    CheckAndSetModifiedDictionary(m_lastName, "lastName");
    CheckAndSetModifiedDictionary(m_email, "email");
    CheckAndSetModifiedDictionary(m_lastLogin, "lastLogin");
    CheckAndSetModifiedDictionary(m_lastPurchaseTime, "lastPurchaseTime");
    CheckAndSetModifiedDictionary(m_level, "level");
    // A gain such as UpdateCumulativeXp touches the field alone. If xp goes from 500 to 540, the
    // baseline still holds 500, and that gap is what this check looks for. The same five amounts,
    // xp, coins, paidCoins, energy and paidEnergy, are also collected as offsets further down.
    CheckAndSetModifiedDictionary(m_xp, "xp");
    CheckAndSetModifiedDictionary(m_coins, "coins");
    CheckAndSetModifiedDictionary(m_paidCoins, "paidCoins");
    CheckAndSetModifiedDictionary(m_monetizationFactor, "monetization_factor");
    CheckAndSetModifiedDictionary(m_monetizationCount, "monetization_count");
    CheckAndSetModifiedDictionary(m_welcomeBonusAwarded, "welcomeBonusAwarded");
    CheckAndSetModifiedDictionary(m_viralityFactor, "virality_factor");
    CheckAndSetModifiedDictionary(m_viralityCount, "virality_count");
    CheckAndSetModifiedDictionary(m_activityFactor, "activity_factor");
    CheckAndSetModifiedDictionary(m_activityCount, "activity_count");
    CheckAndSetModifiedDictionary(m_slotMachinesLockStatus, "slotMachinesLockStatus");
    CheckAndSetModifiedDictionary(m_levelXPOffset, "levelXPOffset");
    CheckAndSetModifiedDictionary(m_levelFactor, "levelFactor");
    CheckAndSetModifiedDictionary(m_xpFraction, "xpFraction");
    CheckAndSetModifiedDictionary(m_lastRodirizadeCoinValue, "_lastRodirizadeCoinValue");
    CheckAndSetModifiedDictionary(m_lastBetForRodirizade, "_lastBetForRodirizade");
    CheckAndSetModifiedDictionary(m_coinBalanceForRodirizade, "_coinBalanceForRodirizade");
    // Each statistics dictionary is checked as one value under its top-level key, so this list
    // stays the same when a counter is added inside one.
    CheckAndSetModifiedDictionary(m_slotsStats, "slotsStats");
    CheckAndSetModifiedDictionary(m_blackjackStats, "blackjackStats");
    CheckAndSetModifiedDictionary(m_bingoStats, "bingoStats");
    CheckAndSetModifiedDictionary(m_pokerStats, "pokerStats");
    CheckAndSetModifiedDictionary(m_kenoStats, "kenoStats");
    CheckAndSetModifiedDictionary(m_triviaStats, "triviaStats");
    CheckAndSetModifiedDictionary(m_currentDaubSymbol, "currentDaubSymbol");
    CheckAndSetModifiedDictionary(m_activeDaubSymbol, "activeDaubSymbol");
    CheckAndSetModifiedDictionary(m_daubSymbols, "daubSymbols");
    CheckAndSetModifiedDictionary(m_daubAlertTime, "daubAlertTime");
    CheckAndSetModifiedDictionary(m_DCInfoPopupShown, "DCInfoPopupShown");
    // A purchase being completed changes energy on the server; the first
    // save after it carries any difference.
    if (!IsPurchaseInProgress()) CheckAndSetModifiedDictionary(m_energy, "energy");
    // Only "energy" waits for a purchase to end; the paid amount is checked at any time.
    CheckAndSetModifiedDictionary(m_paidEnergy, "paidEnergy");
    CheckAndSetModifiedDictionary(m_isJackpotWelcomeBonusAwarded, "isJackpotWelcomeBonusAwarded");
    CheckAndSetModifiedDictionary(m_vipMachineUnlockedShown, "vipMachineUnlockedShown");
    CheckAndSetModifiedDictionary(m_vipLoungeShown, "vipLoungeShown");
    CheckAndSetModifiedDictionary(m_isVipSurfacingShown, "isVipSurfacingShown");
    CheckAndSetModifiedDictionary(m_triggerVipSurfacing, "triggerVipSurfacing");
    CheckAndSetModifiedDictionary(m_isJlSurfacingShown, "isJlSurfacingShown");
    CheckAndSetModifiedDictionary(m_triggerJlSurfacing, "triggerJlSurfacing");
    CheckAndSetModifiedDictionary(m_blackjackTutorialsShown, "blackjackTutorialsShown");
    CheckAndSetModifiedDictionary(m_lastPlayedMachineDetails, "lastPlayedMachineDetails");
    CheckAndSetModifiedDictionary(m_completedFUEBonus, "completedFUEBonus");
    CheckAndSetModifiedDictionary(m_cumulativeSpinsForFUE, "cumulativeSpinsForFUE");
    CheckAndSetModifiedDictionary(m_machineFUEBonusShown, "machineFUEBonusShown");
    CheckAndSetModifiedDictionary(m_completedMachineFUE, "completedMachineFUE");
    // The dictionary belongs to the record base and is not made here, so this method gives the
    // caller no reference to release.
    return getModifiedDict();
}

// Collects the five running amounts, the ones that are added to and taken from during play, as
// offsets. Flags, dates and statistics have no offset and go only through the modified dictionary.
engine::Dictionary* WLUserData::GetOffsetUserDataDictionary() {
    // The base's own dictionary is filled in place and returned; no new one is created for the
    // caller.
    engine::Dictionary* offsets = getOffsetDict();
    SetOffsetUserDataDict(m_coins, "coins", offsets);
    SetOffsetUserDataDict(m_paidCoins, "paidCoins", offsets);
    SetOffsetUserDataDict(m_xp, "xp", offsets);
    // The same condition as in GetModifiedUserDataDictionary. If only one of the two held energy
    // back, a save during a purchase would still carry it by the other way.
    if (!IsPurchaseInProgress()) SetOffsetUserDataDict(m_energy, "energy", offsets);
    SetOffsetUserDataDict(m_paidEnergy, "paidEnergy", offsets);
    return offsets;
}

// The counterpart of GetOffsetUserDataDictionary, and it must name the same five keys. An amount
// sent there but not handled here would not be brought up to date once the offsets are accepted.
void WLUserData::UpdateOffsetUserDataDictionary(engine::Dictionary* accepted) {
    UpdateOffsetUserDataDict(m_coins, "coins", accepted);
    UpdateOffsetUserDataDict(m_paidCoins, "paidCoins", accepted);
    UpdateOffsetUserDataDict(m_xp, "xp", accepted);
    // There is no purchase test here on purpose of order: an energy offset may have been collected
    // before a purchase began and be accepted while it runs, and it still has to be settled.
    UpdateOffsetUserDataDict(m_energy, "energy", accepted);
    UpdateOffsetUserDataDict(m_paidEnergy, "paidEnergy", accepted);
}

}  // namespace whitelabel
