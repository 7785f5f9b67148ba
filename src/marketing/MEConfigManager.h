// The marketing-event calendar: the events the game server has switched on
// for the player, fetched once per loading as a step of the loading flow's
// data group. A singleton created on first use and kept for the process; it
// holds one reference to the stored event list. Main thread.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class MEConfigManager : public engine::Object {
public:
    // Names of the events the game reads.
    static constexpr const char* SLOTS_PREVIEW_EVENT = "slotsPreview";
    static constexpr const char* SLOTS_FEATURED_EVENT = "slotsFeatured";
    static constexpr const char* PREVIEW = "preview";
    static constexpr const char* FEATURED = "featured";

    static MEConfigManager* GetInstance();

    // Event name to event dictionary; null until a fetch brought a list.
    virtual engine::Dictionary* getMarketingEventsResponse() const { return m_marketingEventsResponse; }
    virtual void setMarketingEventsResponse(engine::Dictionary* events) {
        engine::assignRetained(m_marketingEventsResponse, events);
    }
    // The server time (seconds) when the list was stored.
    virtual int64_t getResponseReceivedServerTime() const { return m_responseReceivedServerTime; }
    virtual void setResponseReceivedServerTime(int64_t seconds) { m_responseReceivedServerTime = seconds; }

    // The named event's dictionary from the stored list, or null.
    engine::Dictionary* GetEventData(const std::string& name) const;
    // The event's "remainingTime" as of the fetch, less the server time gone
    // since; 0 without a list or the event.
    int64_t GetRemainingTimeForEvent(const std::string& name) const;

    // The loading step's start: the fetch below.
    void InitManager();
    // The same fetch again.
    void ReInitManager() { GetAllMarketingEvents(); }
    // Sends "MarketingEvents.getAllEvents"; the answer reports the step
    // "KSGameLoader::LoadingAllMarketingEvents".
    void GetAllMarketingEvents();
    // Stores the answer's "data"."eventList" when there is one and completes
    // the step; an answer without a list keeps the stored one.
    void GetAllMarketingEventsSuccess(engine::Object* answer);
    // Fails the step (the sequencer retries); the list stays.
    void GetAllMarketingEventsFailure(engine::Object* error);

private:
    MEConfigManager() = default;
    ~MEConfigManager() override;

    engine::Dictionary* m_marketingEventsResponse = nullptr;
    int64_t m_responseReceivedServerTime = 0;
};

}  // namespace kestova
