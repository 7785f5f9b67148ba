/*
 * Keeps the quest rows loaded from the sheets and ties them to the player's saved progress. The
 * player's entries come in first, then the sheets, after which the first incomplete set in the
 * player's list is made active. Events go only to that set, and when it completes the list is
 * scanned again for the next one. Progress is read and written as text inside the retained record
 * dictionaries, so a write needs no copying back. After the record has been refreshed from the
 * server, local progress that is ahead of it is written in again.
 */
#include "quests/KSQuestManager.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

#include <cstdarg>

namespace kestova {

namespace {

// Assigned only after the constructor has returned, so the constructor must not load sheets: a
// quest-set row calls GetInstance while it is being read.
KSQuestManager* s_instance = nullptr;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSQuestManager", &KSQuestManager::Purge);

// The cast turns an entry of another class into null, so callers have a single failure case to
// test. The pointer returned is borrowed from the dictionary.
template <class T>
T* Lookup(engine::Dictionary* dictionary, const std::string& id) {
    return dictionary ? dynamic_cast<T*>(dictionary->objectForKey(id)) : nullptr;
}

// The record's own string object is rewritten, so the new time is in the
// record without replacing the entry.
void RewriteText(zobrin::ZBRString* text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The format attribute on the declaration lets the compiler check the arguments against the
// format, so a long long has to be paired with %lld.
void RewriteText(zobrin::ZBRString* text, const char* format, ...) {
    va_list args;
    va_start(args, format);
    text->initWithFormatAndValist(format, args);
    va_end(args);
}

}  // namespace

KSQuestManager* KSQuestManager::GetInstance() {
    if (!s_instance) s_instance = new KSQuestManager();
    return s_instance;
}

void KSQuestManager::DistroyDataAfterFBSync() {
    if (!s_instance) return;
    // The dictionary belongs to the player's record: it is emptied there too.
    if (s_instance->m_userObjectiveDetails) s_instance->m_userObjectiveDetails->removeAllObjects();
    // Emptying reaches anyone else who retains the same dictionary, whereas a release alone would
    // leave the rows there. The active list and the saved-time stamp are not emptied.
    for (engine::Dictionary* dictionary :
         {s_instance->m_conditions, s_instance->m_objectives, s_instance->m_objectiveLists,
          s_instance->m_quests, s_instance->m_questSets, s_instance->m_activeQuestSets})
        if (dictionary) dictionary->removeAllObjects();
    s_instance->m_activeQuestSet = nullptr;
    delete s_instance;
    s_instance = nullptr;
}

// Unlike DistroyDataAfterFBSync this only releases, so the objective details keep their contents.
// Deleting a null instance does nothing, which makes repeated calls harmless.
void KSQuestManager::Purge() {
    delete s_instance;
    s_instance = nullptr;
}

// The registry of sets has to exist from the start, because SetActiveQuest fills it but does not
// create one. The other containers stay null until their setters run.
KSQuestManager::KSQuestManager() : m_activeQuestSets(new engine::Dictionary()) {}

// The notification delegate and the active set are plain borrowed pointers, so they are not
// released here.
KSQuestManager::~KSQuestManager() {
    engine::safeRelease(m_userObjectiveDetails);
    engine::safeRelease(m_conditions);
    engine::safeRelease(m_objectives);
    engine::safeRelease(m_objectiveLists);
    engine::safeRelease(m_quests);
    engine::safeRelease(m_questSets);
    engine::safeRelease(m_activeQuestIds);
    engine::safeRelease(m_activeQuestSets);
    engine::safeRelease(m_userLastSavedTime);
}

void KSQuestManager::setUserObjectiveDetails(engine::Dictionary* details) {
    engine::assignRetained(m_userObjectiveDetails, details);
}
void KSQuestManager::setConditions(engine::Dictionary* conditions) {
    engine::assignRetained(m_conditions, conditions);
}
void KSQuestManager::setObjectives(engine::Dictionary* objectives) {
    engine::assignRetained(m_objectives, objectives);
}
void KSQuestManager::setObjectiveLists(engine::Dictionary* lists) {
    engine::assignRetained(m_objectiveLists, lists);
}
void KSQuestManager::setQuests(engine::Dictionary* quests) {
    engine::assignRetained(m_quests, quests);
}
void KSQuestManager::setQuestSets(engine::Dictionary* sets) {
    engine::assignRetained(m_questSets, sets);
}
void KSQuestManager::setActiveQuestIds(engine::Array* ids) {
    engine::assignRetained(m_activeQuestIds, ids);
}
void KSQuestManager::setActiveQuestSets(engine::Dictionary* sets) {
    engine::assignRetained(m_activeQuestSets, sets);
}
void KSQuestManager::setUserLastSavedTime(engine::String* time) {
    engine::assignRetained(m_userLastSavedTime, time);
}

// An entry of the wrong class is stored as null, just like an absent one. Without objective
// details reads give 0 and writes are dropped; without the active list no set is chosen.
void KSQuestManager::SetUserQuestData(engine::Dictionary* questData) {
    setActiveQuestIds(questData ? dynamic_cast<engine::Array*>(questData->objectForKey("activeQuests"))
                                : nullptr);
    setUserObjectiveDetails(
        questData ? dynamic_cast<engine::Dictionary*>(questData->objectForKey("objectiveDetails")) : nullptr);
    setUserLastSavedTime(questData ? dynamic_cast<engine::String*>(questData->objectForKey("lastSavedTime"))
                                   : nullptr);
}

void KSQuestManager::InitWithSheetNames(const std::string& questSets, const std::string& quests,
                                        const std::string& objectiveLists, const std::string& objectives,
                                        const std::string& conditions) {
    // Each dictionary is in place before the next sheet loads: its rows
    // resolve the ids they list through the lookups.
    setConditions(KSGameDataManager::GetVODictionary<KSCondition>(conditions, "id"));
    setObjectives(KSGameDataManager::GetVODictionary<KSObjective>(objectives, "id"));
    setObjectiveLists(KSGameDataManager::GetVODictionary<KSObjectiveList>(objectiveLists, "id"));
    setQuests(KSGameDataManager::GetVODictionary<KSQuest>(quests, "id"));
    setQuestSets(KSGameDataManager::GetVODictionary<KSQuestSet>(questSets, "id"));
    // SetActiveQuest chooses a set only while this is null, so a second load would otherwise keep
    // pointing at a row of the replaced sheet.
    m_activeQuestSet = nullptr;
    SetActiveQuest(true);
}

KSCondition* KSQuestManager::GetCondition(const std::string& id) const {
    return Lookup<KSCondition>(m_conditions, id);
}
KSObjective* KSQuestManager::GetObjective(const std::string& id) const {
    return Lookup<KSObjective>(m_objectives, id);
}
KSObjectiveList* KSQuestManager::GetObjectiveList(const std::string& id) const {
    return Lookup<KSObjectiveList>(m_objectiveLists, id);
}
KSQuest* KSQuestManager::GetQuest(const std::string& id) const {
    return Lookup<KSQuest>(m_quests, id);
}
KSQuestSet* KSQuestManager::GetQuestSet(const std::string& id) const {
    return Lookup<KSQuestSet>(m_questSets, id);
}

// The player's list decides the order. With A marked complete and B and C open, B becomes active;
// once B completes, a scan without registering passes A and B and picks C.
void KSQuestManager::SetActiveQuest(bool registerSets) {
    if (registerSets && m_activeQuestSets) m_activeQuestSets->removeAllObjects();
    if (!m_activeQuestIds) return;
    for (engine::Object* element : *m_activeQuestIds) {
        auto* entry = dynamic_cast<engine::Dictionary*>(element);
        if (!entry) continue;
        auto* id = dynamic_cast<engine::String*>(entry->objectForKey("id"));
        KSQuestSet* set = id ? GetQuestSet(id->getString()) : nullptr;
        if (!set) continue;
        if (registerSets) {
            if (m_activeQuestSets) m_activeQuestSets->setObject(set, id->getString());
            set->setUserQuestSetData(entry);
            auto* done = dynamic_cast<engine::String*>(entry->objectForKey("st"));
            // The player's mark replaces the status the set worked out from its quests while
            // loading; a missing mark counts as incomplete.
            set->SetStatus(done && done->boolValue());
        }
        // The loop goes on after a set is chosen, because the later entries still have to be
        // registered.
        if (!set->GetStatus() && !m_activeQuestSet) {
            m_activeQuestSet = set;
            set->UpdateActiveStatus();
        }
    }
}

void KSQuestManager::TakeRefreshedActiveQuests(engine::Dictionary* questData) {
    // Tests the pointer instead of calling GetInstance, which would create a manager here. The
    // stamp is exchanged before the loop because the progress written there rewrites it.
    if (!s_instance) return;
    // The read replaced the record's stamp with a copy; rewriting the old one
    // would leave the record's "lastSavedTime" at the server's value.
    if (questData && s_instance->m_userLastSavedTime)
        s_instance->setUserLastSavedTime(
            dynamic_cast<engine::String*>(questData->objectForKey("lastSavedTime")));
    if (!s_instance->m_activeQuestIds || !s_instance->m_activeQuestSets) return;
    for (engine::Object* element : *s_instance->m_activeQuestIds) {
        auto* entry = dynamic_cast<engine::Dictionary*>(element);
        auto* id = entry ? dynamic_cast<engine::String*>(entry->objectForKey("id")) : nullptr;
        auto* set = id ? Lookup<KSQuestSet>(s_instance->m_activeQuestSets, id->getString()) : nullptr;
        if (!set) continue;
        // Runs before the entry comparison, since objective progress lives in a separate
        // dictionary and can be behind even when the set's entry is unchanged.
        s_instance->KeepObjectiveProgress(set);
        if (set->getUserQuestSetData() == entry) continue;
        // A set writes its completion mark into its entry, which only the
        // record's list carries to the server. The server's copy may predate
        // a completion whose save never reached it.
        set->setUserQuestSetData(entry);
        if (set->GetStatus()) entry->setObject(zobrin::ZBRString::createWithBool(true), "st");
    }
}

void KSQuestManager::KeepObjectiveProgress(KSQuestSet* set) {
    // An objective writes its progress only when an event counts for it (a
    // complete one never again), so a count whose save never reached the
    // server would be gone from the record for good.
    for (KSQuest* quest : set->GetQuests()) {
        for (KSObjectiveList* list : quest->GetObjectiveLists()) {
            for (KSObjective* objective : list->GetObjectives()) {
                const std::string& id = objective->GetID();
                // A count of 7 against a recorded 5 is written back, and an open objective at 5
                // against 5 is skipped. A complete objective is also written when the counts match
                // but the recorded status is not 1.
                const bool completeOnlyHere = objective->GetStatus() && GetUserObjectiveStatus(id) != 1;
                if (!completeOnlyHere && objective->GetCurrentCount() <= GetUserObjectiveCount(id)) continue;
                SetUserObjectiveProgress(id, objective->GetCurrentCount(), objective->GetCurrentSink(),
                                         !objective->GetStatus());
                // The progress call leaves the status alone for a complete objective, so the 1 has
                // to be written separately.
                if (objective->GetStatus()) SetUserObjectiveStatus(id, 1);
            }
        }
    }
}

void KSQuestManager::TriggerAction(KSQuestAction* action) {
    if (!m_activeQuestSet || !action) return;
    if (m_activeQuestSet->TriggerAction(action)) {
        // Cleared first, because the scan leaves an existing choice in place. The event that
        // completed this set is not offered to the next one.
        m_activeQuestSet = nullptr;
        SetActiveQuest(false);
    }
}

void KSQuestManager::CheckAction(KSQuestAction* action) {
    if (!m_activeQuestSet || !action) return;
    // The result is dropped: callers learn the outcome from the quest-action status, which the
    // quests latch.
    m_activeQuestSet->CheckAction(action);
}

// Reading never creates an entry, so asking about an untouched objective leaves the record
// unchanged.
engine::String* KSQuestManager::DetailOf(const std::string& id, const char* key) const {
    auto* entry = Lookup<engine::Dictionary>(m_userObjectiveDetails, id);
    return entry ? dynamic_cast<engine::String*>(entry->objectForKey(key)) : nullptr;
}

engine::Dictionary* KSQuestManager::DetailsEntry(const std::string& id) {
    if (!m_userObjectiveDetails) return nullptr;
    auto* entry = Lookup<engine::Dictionary>(m_userObjectiveDetails, id);
    if (!entry) {
        entry = engine::Dictionary::create();
        // The new entry joins the record's dictionary at once, so whatever the caller puts into it
        // is already part of the player's data.
        m_userObjectiveDetails->setObject(entry, id);
    }
    return entry;
}

void KSQuestManager::StampSavedTime() {
    // Only a ZBRString can be rewritten in place; with no stamp, or one of another class, nothing
    // is written. Without a user data manager the time becomes 0.
    if (auto* time = dynamic_cast<zobrin::ZBRString*>(m_userLastSavedTime)) {
        KSUserDataManager* users = KSGame::GetUserDataManager();
        const long long now = users ? users->GetCurrentServerTimeInMilliSeconds() : 0;
        RewriteText(time, "%lld", now);
    }
}

void KSQuestManager::WriteDetail(const std::string& id, const char* key, engine::Object* value) {
    engine::Dictionary* entry = DetailsEntry(id);
    // Without objective details nothing was saved, so the time stamp stays as it was too.
    if (!entry) return;
    entry->setObject(value, key);
    StampSavedTime();
}

void KSQuestManager::SetUserObjectiveProgress(const std::string& id, int64_t count, int64_t sink, bool open) {
    engine::Dictionary* entry = DetailsEntry(id);
    if (!entry) return;
    entry->setObject(zobrin::ZBRString::createWithLongLong(count), "ct");
    entry->setObject(zobrin::ZBRString::createWithLongLong(sink), "sink");
    if (open) entry->setObject(zobrin::ZBRString::createWithInt(0), "status");
    StampSavedTime();
}

int64_t KSQuestManager::GetUserObjectiveCount(const std::string& id) const {
    engine::String* value = DetailOf(id, "ct");
    // Counts are stored as decimal text and read back at 64 bits. A missing value gives 0, as does
    // text that does not start with a number.
    return value ? atoll(value->getCString()) : 0;
}

void KSQuestManager::SetUserObjectiveCount(const std::string& id, int64_t count) {
    WriteDetail(id, "ct", zobrin::ZBRString::createWithLongLong(count));
}

int64_t KSQuestManager::GetUserObjectiveSink(const std::string& id) const {
    engine::String* value = DetailOf(id, "sink");
    return value ? atoll(value->getCString()) : 0;
}

void KSQuestManager::SetUserObjectiveSink(const std::string& id, int64_t sink) {
    WriteDetail(id, "sink", zobrin::ZBRString::createWithLongLong(sink));
}

int KSQuestManager::GetUserObjectiveStatus(const std::string& id) const {
    engine::String* value = DetailOf(id, "status");
    return value ? value->intValue() : 0;
}

// KeepObjectiveProgress takes 1 as complete, while 0 is what SetUserObjectiveProgress writes for
// an open objective.
void KSQuestManager::SetUserObjectiveStatus(const std::string& id, int status) {
    WriteDetail(id, "status", zobrin::ZBRString::createWithInt(status));
}

}  // namespace kestova
