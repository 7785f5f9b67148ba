// The help-desk front end: turns a request (the FAQ, a FAQ section, a
// conversation, the inbox, for this player coming from that entry point)
// into a configuration with the player's metadata and tags for the Java side,
// and reports the help desk's sessions to analytics and the hub. A singleton
// created on first use, never destroyed; it owns its tags array and its
// bridge. The settings it is initialised with are the deployment's: they go
// to the bridge and are never logged, the domain aside.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace kestova {

class HelpShiftHSTagsVO;
class HelpShiftTagsVO;
class KSHelpShiftAdapter;

class HelpShiftManager : public engine::Object {
public:
    static constexpr const char* kSessionStarted = "HSSessionStarted";
    static constexpr const char* kSessionEnded = "HSSessionEnded";

    static HelpShiftManager* GetInstance();
    // Lets the manager go; the next GetInstance makes one as at library load.
    static void Purge();
    ~HelpShiftManager() override;

    virtual engine::Array* getHsTagsAry() { return m_tags; }
    virtual void setHsTagsAry(engine::Array* tags) { engine::assignRetained(m_tags, tags); }
    virtual bool getIsInitialised() { return m_initialized; }
    virtual void setIsInitialised(bool value) { m_initialized = value; }

    // Once; later calls change nothing.
    void Initialize(const std::string& apiKey, const std::string& domain, const std::string& appId,
                    const std::string& faqAddress);
    bool IsInitialized() const { return m_initialized; }
    KSHelpShiftAdapter* GetAdapter() const { return m_adapter; }
    // Passes the user identifier, with the player's first name and e-mail, to the help desk.
    void SetUserIdentifier(const std::string& id);
    std::string GetDomain() const { return m_domain; }
    std::string GetFAQAddress() const { return m_faqAddress; }

    // Opens the FAQ for the player: below OS API level 21 the FAQ web page in
    // the web view; otherwise the help desk with the metadata (with the tags
    // under "hs-tags"), contact offered always or only after the FAQs, and an
    // e-mail address required. Before Initialize only the configuration is
    // built. Either record may be null (empty metadata, default tags).
    void ShowFAQ(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags, const std::string& entryPoint,
                 bool contactAlways);
    // One FAQ section; an empty id opens the FAQ with contact after the FAQs.
    void ShowFAQSection(const std::string& sectionId, HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags,
                        const std::string& entryPoint, bool contactAlways);
    void ShowConversation(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags, const std::string& entryPoint);
    // Builds the inbox's configuration (metadata without tags); nothing is sent.
    void ShowInbox(HelpShiftTagsVO* tags, const std::string& entryPoint);
    void ShowFAQInLoading(const std::string& entryPoint);
    // The request's tags, rebuilt from the flags: "monetizer" or
    // "non-monetizer", "whale", "facebook connected", "enabled push
    // notifications", then "vip-tier" with the tier. Owned by the manager,
    // valid until the next call.
    engine::Array* GetHelpShiftTags(HelpShiftHSTagsVO* hsTags);
    // The entry point of the last request that reached the help desk.
    const std::string& GetEntryPoint() const { return m_entryPoint; }

    int GetCountOfUnreadMessages() { return 0; }
    void RefetchMessages() {}
    void SetUserDetails(const std::string&) {}
    void SetLastLoginDate(double) {}
    void SetJoiningDate(double) {}
    void SetLastPurchaseDate(double) {}
    void SetConsecutiveDaysPlayed(int) {}
    void SetNumberOfPurchases(int) {}
    void SetUserLevel(int) {}

    // Observers of the Java side's session start and end.
    void KSHSSessionStart(engine::Object* unused = nullptr);
    void KSHSSessionEnd(engine::Object* unused = nullptr);

private:
    HelpShiftManager() = default;
    void Init();
    // The metadata of the request, with the tags under "hs-tags" unless left out.
    engine::Dictionary* Metadata(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags, bool withTags);
    engine::Dictionary* Configuration(HelpShiftTagsVO* tags, HelpShiftHSTagsVO* hsTags, bool withTags);

    engine::Array* m_tags = nullptr;
    bool m_initialized = false;
    std::string m_entryPoint;
    std::string m_faqAddress;
    std::string m_domain;
    KSHelpShiftAdapter* m_adapter = nullptr;
};

}  // namespace kestova
