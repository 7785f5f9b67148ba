// The quest singleton: owns the quest content read from the five quest sheets
// and holds the three progress entries of the player's "dailyChallengeDetails"
// ("activeQuests", "objectiveDetails", "lastSavedTime"), so every progress
// write lands in the player's record. It picks the active quest set, offers
// it the game's quest actions and latches the quest-action status. It never
// talks to the server: its notification delegate saves the record. Created on
// first use; after DistroyDataAfterFBSync the next GetInstance makes a new one.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "quests/KSCondition.h"
#include "quests/KSObjective.h"
#include "quests/KSObjectiveList.h"
#include "quests/KSQuest.h"
#include "quests/KSQuestAction.h"
#include "quests/KSQuestManagerNotificationDelegate.h"
#include "quests/KSQuestSet.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSQuestManager {
public:
    static constexpr const char* KSQUEST_SET_COMPLETED = "KSQUEST_SET_COMPLETED";
    static constexpr const char* KSQUEST_COMPLETED = "KSQUEST_COMPLETED";
    static constexpr const char* KSQUEST_OBJECTIVE_COMPLETED = "KSQUEST_OBJECTIVE_COMPLETED";
    static constexpr const char* KSQUEST_OBJECTIVE_COUNT_UPDATE = "KSQUEST_OBJECTIVE_COUNT_UPDATE";

    static KSQuestManager* GetInstance();
    // Empties the objective details it holds (the dictionary inside the
    // player's record), drops everything and forgets the instance.
    static void DistroyDataAfterFBSync();
    // Drops its hold on everything and forgets the instance; the player's
    // record keeps its entries. The process-state reset, the game's reloads
    // (which replace the record) and the product's reload of the quests run it.
    static void Purge();

    // Object-valued setters retain the new value and release the old one.
    virtual engine::Dictionary* getUserObjectiveDetails() const { return m_userObjectiveDetails; }
    virtual void setUserObjectiveDetails(engine::Dictionary* details);
    virtual engine::Dictionary* getConditions() const { return m_conditions; }
    virtual void setConditions(engine::Dictionary* conditions);
    virtual engine::Dictionary* getObjectives() const { return m_objectives; }
    virtual void setObjectives(engine::Dictionary* objectives);
    virtual engine::Dictionary* getObjectiveLists() const { return m_objectiveLists; }
    virtual void setObjectiveLists(engine::Dictionary* lists);
    virtual engine::Dictionary* getQuests() const { return m_quests; }
    virtual void setQuests(engine::Dictionary* quests);
    virtual engine::Dictionary* getQuestSets() const { return m_questSets; }
    virtual void setQuestSets(engine::Dictionary* sets);
    virtual engine::Array* getActiveQuestIds() const { return m_activeQuestIds; }
    virtual void setActiveQuestIds(engine::Array* ids);
    virtual engine::Dictionary* getActiveQuestSets() const { return m_activeQuestSets; }
    virtual void setActiveQuestSets(engine::Dictionary* sets);
    virtual engine::String* getUserLastSavedTime() const { return m_userLastSavedTime; }
    virtual void setUserLastSavedTime(engine::String* time);
    // Not owned.
    virtual KSQuestManagerNotificationDelegate* getNotificationDelegate() const {
        return m_notificationDelegate;
    }
    virtual void setNotificationDelegate(KSQuestManagerNotificationDelegate* delegate) {
        m_notificationDelegate = delegate;
    }
    // Latched true when a checked event would complete a quest; stays until
    // a caller sets it false.
    virtual bool getQuestActionStatus() const { return m_questActionStatus; }
    virtual void setQuestActionStatus(bool status) { m_questActionStatus = status; }

    // "activeQuests", "objectiveDetails" and "lastSavedTime" of the player's
    // entry; an absent key stores null. Must come before InitWithSheetNames.
    void SetUserQuestData(engine::Dictionary* questData);
    // Loads conditions, objectives, objective lists, quests and quest sets in
    // that order (each resolves its children through the lookups below), then
    // chooses the active set.
    void InitWithSheetNames(const std::string& questSets, const std::string& quests,
                            const std::string& objectiveLists, const std::string& objectives,
                            const std::string& conditions);

    // Null when not loaded, absent or of another class.
    KSCondition* GetCondition(const std::string& id) const;
    KSObjective* GetObjective(const std::string& id) const;
    KSObjectiveList* GetObjectiveList(const std::string& id) const;
    KSQuest* GetQuest(const std::string& id) const;
    KSQuestSet* GetQuestSet(const std::string& id) const;

    // With register, the sets named by "activeQuests" are (re)registered with
    // their entries; the first incomplete one becomes active.
    void SetActiveQuest(bool registerSets);
    // After the player's record took the server's record again: its
    // "activeQuests" entries are copies now, so each registered set takes the
    // entry of its id, a complete set marking it complete, and the progress
    // of the set's objectives that is ahead of the record's (a count higher,
    // or complete where the record is not) is written into it again; the
    // saved-time stamp is the record's own again, so later writes reach it.
    // Nothing without a quest manager; nothing completes or is announced.
    static void TakeRefreshedActiveQuests(engine::Dictionary* questData);
    void TriggerAction(KSQuestAction* action);
    void CheckAction(KSQuestAction* action);
    bool IsActiveQuestAvailable() const { return m_activeQuestSet != nullptr; }
    KSQuestSet* GetActiveQuestSet() const { return m_activeQuestSet; }

    // Progress of one objective in "objectiveDetails"; writes are dropped
    // while there are no objective details, and stamp "lastSavedTime".
    int64_t GetUserObjectiveCount(const std::string& id) const;
    void SetUserObjectiveCount(const std::string& id, int64_t count);
    int64_t GetUserObjectiveSink(const std::string& id) const;
    void SetUserObjectiveSink(const std::string& id, int64_t sink);
    int GetUserObjectiveStatus(const std::string& id) const;
    void SetUserObjectiveStatus(const std::string& id, int status);
    // The count, the sink and, for an objective still open, the status 0, in
    // that order, with one stamp of the saved time.
    void SetUserObjectiveProgress(const std::string& id, int64_t count, int64_t sink, bool open);

private:
    KSQuestManager();
    virtual ~KSQuestManager();

    engine::String* DetailOf(const std::string& id, const char* key) const;
    void WriteDetail(const std::string& id, const char* key, engine::Object* value);
    // The objective's details entry, made when missing; null without details.
    engine::Dictionary* DetailsEntry(const std::string& id);
    void StampSavedTime();
    // Writes the progress of the set's objectives that is ahead of the record's back into it.
    void KeepObjectiveProgress(KSQuestSet* set);

    engine::Dictionary* m_userObjectiveDetails = nullptr;
    engine::Dictionary* m_conditions = nullptr;
    engine::Dictionary* m_objectives = nullptr;
    engine::Dictionary* m_objectiveLists = nullptr;
    engine::Dictionary* m_quests = nullptr;
    engine::Dictionary* m_questSets = nullptr;
    engine::Array* m_activeQuestIds = nullptr;
    engine::Dictionary* m_activeQuestSets = nullptr;
    engine::String* m_userLastSavedTime = nullptr;
    KSQuestManagerNotificationDelegate* m_notificationDelegate = nullptr;
    KSQuestSet* m_activeQuestSet = nullptr;
    bool m_questActionStatus = false;
};

}  // namespace kestova
