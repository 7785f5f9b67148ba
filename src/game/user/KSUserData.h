// The player record's base: the blob as last received from or accepted by the
// server (the parameter dictionary, the baseline of every save), the
// dictionaries a full and an offset save send, the typed read, write, compare
// and delta operations every layer uses, and the framework's own blob fields.
// The record holds one reference to each dictionary and array it keeps; the
// hub owns the one record (made by the product delegate) and replaces it on a
// reload. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "game/user/KSUserLevelDataDelegate.h"

#include <cstdint>
#include <map>
#include <string>

namespace kestova {

class KSUserData : public engine::Object, public KSUserLevelDataDelegate {
public:
    ~KSUserData() override;

    // ---- The three dictionaries ---------------------------------------------
    // Each setter keeps one reference to the new dictionary and drops the old one.
    virtual engine::Dictionary* getModifiedDict() { return m_modifiedDict; }
    virtual void setModifiedDict(engine::Dictionary* dict) { engine::assignRetained(m_modifiedDict, dict); }
    virtual engine::Dictionary* getOffsetDict() { return m_offsetDict; }
    virtual void setOffsetDict(engine::Dictionary* dict) { engine::assignRetained(m_offsetDict, dict); }
    virtual engine::Dictionary* getParameters() { return m_parameters; }
    virtual void setParameters(engine::Dictionary* parameters) {
        engine::assignRetained(m_parameters, parameters);
    }

    // ---- What each layer supplies -------------------------------------------
    // Applies the layer's defaults to the baseline, then reads every field.
    virtual void SetDefaultVariables(engine::Dictionary* parameters) = 0;
    // Reads the layer's fields from a blob dictionary.
    virtual void SetUserDataVariables(engine::Dictionary* parameters) = 0;
    // Writes the layer's fields into the dictionary.
    virtual void SetUserDataDictionary(engine::Dictionary* dict) = 0;
    // Adds the deltas the server accepted to the baseline.
    virtual void UpdateOffsetUserDataDictionary(engine::Dictionary* accepted) = 0;
    // Add the layer's changed fields (deltas) to the modified (offset) dictionary.
    virtual engine::Dictionary* GetModifiedUserDataDictionary() = 0;
    virtual engine::Dictionary* GetOffsetUserDataDictionary() = 0;
    virtual int64_t GetPrimaryCurrency() = 0;
    virtual int64_t GetSecondaryCurrency() = 0;
    virtual int64_t GetXp() = 0;
    virtual int32_t GetUserPowerUpCount() = 0;
    virtual bool GetFBRewardedStatus() = 0;
    virtual bool GetSSORewardedStatus() = 0;
    virtual void UpdateFBRewardedStatus() = 0;
    virtual void UpdateSSORewardedStatus() = 0;
    virtual void UpdateFacebookDetails(engine::Dictionary* details) = 0;
    virtual std::string GetFirstName() = 0;
    virtual void SetFirstName(const std::string& name) = 0;
    virtual int32_t GetAvatarId() = 0;
    virtual void SetAvatarId(int32_t avatarId) = 0;
    virtual std::string GetEmailID() = 0;
    // The player's country, compared with the countries a machine is not
    // offered in; empty while the record carries none.
    virtual std::string GetCountry() { return std::string(); }

    // ---- Hooks ----------------------------------------------------------------
    // After a refresh the manager asked for has been installed.
    virtual void OnRefreshUpdate() {}
    // After a full or offset save the server accepted.
    virtual void OnSaveUpdateCompleted() {}
    // After a record read from the server was installed, with the record the
    // server answered (null when it sent none): the device's notes of marks a
    // lost save kept from the server are needed only until a read shows them.
    virtual void OnServerRecordRead(engine::Dictionary*) {}
    virtual void UpdateReimbursement(int32_t) {}
    // The answer of a power-up sink.
    virtual void UpdatePowerupData(engine::Dictionary*) {}
    virtual bool UpdateCustomSubscription() { return false; }

    // True once the player's id was taken back from the device backup.
    virtual bool getIsRestoredUser() { return m_isRestoredUser; }
    virtual void setIsRestoredUser(bool restored) { m_isRestoredUser = restored; }

    int64_t GetLevelXpOffset() override = 0;
    void SetLevelXpOffset(int64_t offset) override = 0;
    double GetLevelFactor() override = 0;
    void SetLevelFactor(double factor) override = 0;
    int64_t GetUserLevel() override = 0;
    void SetUserLevel(int64_t level) override = 0;

    // ---- Loading and the baseline ----------------------------------------------
    // Takes a decoded blob from the server: a new player is marked in the
    // settings, the blob's entries replace the baseline's, an initialised
    // record reads all its fields again, and a pending refresh is reported.
    void InitWithDictionary(engine::Dictionary* blob);
    // Each entry's copy replaces the baseline's entry (nested ones whole). A
    // text under a number field's key that is no number of the field's kind
    // (a whole one in range for the integer fields) is not taken: the
    // baseline keeps its own, so that no save sends a value or difference
    // made of a misread.
    void UpdateParameterDict(engine::Dictionary* accepted);
    // Whether the text reads as the number the record keeps under key (true
    // for the keys of other kinds, and before the fields were first read).
    bool ReadsAsItsField(const std::string& key, const std::string& text) const;
    // Takes the server's values as the baseline, as UpdateParameterDict, and
    // moves each live number the offset saves carry by the change its
    // baseline made: what the player did that the server has not counted
    // stays pending, and a change the server made that the record never saw
    // (a payout whose reply was lost) is shown instead of being sent back as
    // a negative offset. Only sound while no offset save is out or failed:
    // that save's amounts may be in the server's values already.
    virtual void TakeServerValuesKeepingPending(engine::Dictionary* server) { UpdateParameterDict(server); }
    // The amounts of an offset save the server refused (record key to
    // number): the baseline took them when the save was made, and they leave
    // it and the live numbers again, so the record shows none of them
    // whether or not a read of the server's record follows.
    virtual void TakeBackRefusedOffsets(engine::Dictionary*) {}
    // Defaults, then every field from the baseline; the fields become live.
    void InitUserData();
    // The fields are no longer live; the hub calls it whenever a loading starts.
    void Reiniting() { m_initialised = false; }
    bool IsInitialised() const { return m_initialised; }
    // Set by the manager when it asks the server for a refresh of the record.
    void SetRefreshPending(bool pending) { m_refreshPending = pending; }
    bool IsRefreshPending() const { return m_refreshPending; }

    // Merges copies of the source's entries into the target: nested
    // dictionaries recursively, arrays replaced in place, entries the source
    // lacks kept. A value of another kind than the target's nested
    // collection leaves that collection as it was.
    static void UpdateDictionary(engine::Dictionary* source, engine::Dictionary* target);
    // The target (same object) ends up holding copies of the source's
    // elements; a null source empties it.
    static void UpdateArray(engine::Array* source, engine::Array* target);

    // ---- Typed reads: the value under key into the field ---------------------------
    // A missing key reads as 0, false or the empty text; a text that is no
    // number of a number field's kind leaves the field as it is (see
    // UpdateParameterDict); a dictionary field merges the dictionary under
    // key; an array field is replaced by it (a missing key empties it). A
    // collection of another kind changes nothing. A collection made here for
    // a null field holds one reference that belongs to the record: the layer
    // releases it when it goes.
    void SetUserDataVariable(bool& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(int& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(float& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(double& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(long& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(long long& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(std::string& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(engine::Dictionary*& field, const std::string& key, engine::Dictionary* dict);
    void SetUserDataVariable(engine::Array*& field, const std::string& key, engine::Dictionary* dict);

    // ---- Defaults: the value under key in the baseline (the field only names it) ----
    void SetDefaultUserDataVariable(bool& field, const std::string& key, bool value);
    void SetDefaultUserDataVariable(int& field, const std::string& key, int value);
    void SetDefaultUserDataVariable(float& field, const std::string& key, float value);
    void SetDefaultUserDataVariable(double& field, const std::string& key, double value);
    void SetDefaultUserDataVariable(long& field, const std::string& key, long value);
    void SetDefaultUserDataVariable(long long& field, const std::string& key, long long value);
    void SetDefaultUserDataVariable(std::string& field, const std::string& key, const std::string& value);
    // The collection itself is stored.
    void SetDefaultUserDataVariable(engine::Dictionary*& field, const std::string& key,
                                    engine::Dictionary* value);
    void SetDefaultUserDataVariable(engine::Array*& field, const std::string& key, engine::Array* value);

    // ---- Writes into a given dictionary, as typed strings ---------------------------
    static void SetUserDataDict(bool value, const std::string& key, engine::Dictionary* dict);
    static void SetUserDataDict(int value, const std::string& key, engine::Dictionary* dict);
    static void SetUserDataDict(float value, const std::string& key, engine::Dictionary* dict);
    static void SetUserDataDict(double value, const std::string& key, engine::Dictionary* dict);
    static void SetUserDataDict(long value, const std::string& key, engine::Dictionary* dict);
    static void SetUserDataDict(long long value, const std::string& key, engine::Dictionary* dict);
    static void SetUserDataDict(const std::string& value, const std::string& key, engine::Dictionary* dict);
    static void SetUserDataDict(const char* value, const std::string& key, engine::Dictionary* dict);
    // An independent copy of the object (deep for collections).
    static void SetUserDataDict(engine::Object* value, const std::string& key, engine::Dictionary* dict);

    // ---- Change tracking into the modified dictionary ---------------------------------
    // Stored only when the value differs from the baseline's (collections by
    // their JSON text; a null collection records nothing).
    void CheckAndSetModifiedDictionary(bool value, const std::string& key);
    void CheckAndSetModifiedDictionary(int value, const std::string& key);
    void CheckAndSetModifiedDictionary(float value, const std::string& key);
    void CheckAndSetModifiedDictionary(double value, const std::string& key);
    void CheckAndSetModifiedDictionary(long value, const std::string& key);
    void CheckAndSetModifiedDictionary(long long value, const std::string& key);
    void CheckAndSetModifiedDictionary(const std::string& value, const std::string& key);
    void CheckAndSetModifiedDictionary(const char* value, const std::string& key);
    void CheckAndSetModifiedDictionary(engine::Array* value, const std::string& key);
    void CheckAndSetModifiedDictionary(engine::Dictionary* value, const std::string& key);

    // As above, into the given dictionary.
    void SetModifiedUserDataDict(int value, const std::string& key, engine::Dictionary* dict);
    void SetModifiedUserDataDict(float value, const std::string& key, engine::Dictionary* dict);
    void SetModifiedUserDataDict(double value, const std::string& key, engine::Dictionary* dict);
    void SetModifiedUserDataDict(long value, const std::string& key, engine::Dictionary* dict);
    void SetModifiedUserDataDict(long long value, const std::string& key, engine::Dictionary* dict);

    // ---- Deltas ---------------------------------------------------------------------------
    // Value minus baseline into the dictionary, when they differ.
    void SetOffsetUserDataDict(int value, const std::string& key, engine::Dictionary* dict);
    void SetOffsetUserDataDict(float value, const std::string& key, engine::Dictionary* dict);
    void SetOffsetUserDataDict(double value, const std::string& key, engine::Dictionary* dict);
    void SetOffsetUserDataDict(long value, const std::string& key, engine::Dictionary* dict);
    void SetOffsetUserDataDict(long long value, const std::string& key, engine::Dictionary* dict);
    // Baseline plus the accepted delta under key (a missing delta adds 0);
    // the value only picks the kind.
    void UpdateOffsetUserDataDict(int value, const std::string& key, engine::Dictionary* accepted);
    void UpdateOffsetUserDataDict(float value, const std::string& key, engine::Dictionary* accepted);
    void UpdateOffsetUserDataDict(double value, const std::string& key, engine::Dictionary* accepted);
    void UpdateOffsetUserDataDict(long value, const std::string& key, engine::Dictionary* accepted);
    void UpdateOffsetUserDataDict(long long value, const std::string& key, engine::Dictionary* accepted);
    // The baseline under key becomes the number under key (missing: 0).
    void UpdateUserDataDict(int value, const std::string& key, engine::Dictionary* source);
    void UpdateUserDataDict(float value, const std::string& key, engine::Dictionary* source);
    void UpdateUserDataDict(double value, const std::string& key, engine::Dictionary* source);
    void UpdateUserDataDict(long value, const std::string& key, engine::Dictionary* source);
    void UpdateUserDataDict(long long value, const std::string& key, engine::Dictionary* source);

    // ---- The base's blob fields -------------------------------------------------------------
    // Reads them, then the layer's fields (the layers call it last in SetDefaultVariables).
    void SetKSUserDataVariables(engine::Dictionary* parameters);
    // Writes them (collections as copies), then the layer's fields.
    void SetKSUserDataDictionary(engine::Dictionary* dict);
    // The content of a full save: the layer's changed fields, then the base's.
    engine::Dictionary* GetModifiedKSUserDataDictionary();
    // The content of an offset save.
    engine::Dictionary* GetOffsetKSUserDataDictionary();

    engine::Array* GetRewards() const { return m_rewards; }
    engine::Dictionary* GetDailyChallengeDetails() const { return m_dailyChallengeDetails; }
    engine::Dictionary* GetLeaderboardLevelBucket() const { return m_leaderboardLevelBucket; }
    bool GetIsSweepstakesSurfacingShown() const { return m_isSweepstakesSurfacingShown; }
    void SetIsSweepstakesSurfacingShown(bool shown) { m_isSweepstakesSurfacingShown = shown; }
    engine::Dictionary* GetGiftSendList() const { return m_giftSendList; }
    engine::Dictionary* GetGiftRequestList() const { return m_giftRequestList; }
    engine::Dictionary* GetGiftClaimList() const { return m_giftClaimList; }

    // Both add to their total; nothing sets a total outright.
    void SetTotalTimeSpent(long seconds) { m_totalTimeSpent += seconds; }
    void SetTotalSinkCount(long count) { m_totalSinkCount += count; }
    long GetTotalTimeSpent() const { return m_totalTimeSpent; }
    long GetTotalSinkCount() const { return m_totalSinkCount; }

    // Attribution events already reported for this player; alsoOnDevice also
    // keeps the name in the settings store's list for this device.
    void SetAppsFlayerEvents(const std::string& name, bool alsoOnDevice);
    // True when the record or the device knows the name (a name only the
    // device knows is taken into the record).
    bool GetAppsFlayerEvents(const std::string& name);

protected:
    // Only the layers above are made.
    KSUserData();

private:
    // The number fields' keys, noted as the fields are read, with the check
    // of their kind.
    void NoteNumberKey(const std::string& key, bool (*reads)(const std::string&));
    std::map<std::string, bool (*)(const std::string&)> m_numberKeys;

    engine::Dictionary* m_parameters = nullptr;
    engine::Dictionary* m_modifiedDict = nullptr;
    engine::Dictionary* m_offsetDict = nullptr;
    bool m_initialised = false;
    bool m_refreshPending = false;
    bool m_isRestoredUser = false;

    engine::Array* m_rewards = nullptr;
    engine::Dictionary* m_dailyChallengeDetails = nullptr;
    engine::Dictionary* m_leaderboardLevelBucket = nullptr;
    bool m_isSweepstakesSurfacingShown = false;
    engine::Dictionary* m_giftSendList = nullptr;
    engine::Dictionary* m_giftRequestList = nullptr;
    engine::Dictionary* m_giftClaimList = nullptr;
    long m_totalTimeSpent = 0;
    long m_totalSinkCount = 0;
    engine::Array* m_appsFlayerEvents = nullptr;
};

}  // namespace kestova
