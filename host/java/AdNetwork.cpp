/*
 * Simulates an ad SDK on the host: registered static methods act as its Java side, and the outcome
 * of each load and close is scripted beforehand. A request or show call updates the state of its
 * ad kind under one mutex, copies out the entry points it needs, releases the mutex and then
 * reports through callNativeOnJavaThread. installAdNetwork comes first, because it stores the
 * entry points, clears earlier scripting and registers the methods. Scripts set after that apply
 * to later calls, and the counters and unit ids can be read back at the end.
 */
#include "java/AdNetworkControl.h"

#include "java/JavaSideControl.h"

#include <array>
#include <mutex>

namespace jni {
namespace hosttest {

namespace {

// Class names use the JNI slash form, and the descriptors below give arguments and result:
// "(Ljava/lang/String;)V" takes one String and returns nothing.
const char kMobileAds[] = "com/zobrin/zbrjavalib/GADMobileAdsManager";
const char kRewarded[] = "com/zobrin/zbrjavalib/GADRewardedAdsManager";
const char kInterstitial[] = "com/zobrin/zbrjavalib/GADInterstitialAdsManager";
const char kVoid[] = "()V";
const char kBool[] = "()Z";
const char kText[] = "()Ljava/lang/String;";
const char kTakesText[] = "(Ljava/lang/String;)V";

using Entry = void (*)(Env*, jobject);

// The defaults describe a network that never answers: a request is counted but reports nothing,
// and ready stays false. load and close are scripted outcomes that stay in force until scripted
// again or reinstalled; ready is the part that requests and shows change.
struct KindState {
    AdLoad load = AdLoad::Silent;
    AdClose close = AdClose::WithoutReward;
    bool ready = false;
    int requests = 0;
    int shows = 0;
    std::string networkName;
    std::string unitId;
};

// The mutex guards every other field. The reward type and amount are shared by the rewarded video
// and the survey, not kept per kind.
struct Network {
    std::mutex lock;
    AdEntryPoints entries;
    std::array<KindState, 5> kinds;
    bool holdSdkStart = false;
    std::string rewardType = "coins";
    double rewardAmount = 1.0;
};

// A function-local static is initialised once even when several threads arrive together. The
// object is never destroyed, so a thread still running at process exit finds the mutex intact.
Network& network() {
    static Network* instance = new Network();  // lives for the process
    return *instance;
}

// The enumerator's value is the array index, so it must stay within 0 to 4; a new ad kind needs a
// larger array. The caller must hold net.lock for as long as it uses the reference.
KindState& stateOf(Network& net, AdKind kind) {
    return net.kinds[static_cast<size_t>(kind)];
}

// The SDK reports from threads of its own; the entry is never called under the lock.
void report(Entry entry) {
    // A null entry means nothing is reported, which lets callers pass on entries that were not
    // supplied.
    if (entry) callNativeOnJavaThread(entry);
}

struct KindEntries {
    Entry received;
    Entry failed;
    Entry opened;
    Entry closed;
};

// Returns copies of the pointers, so the result stays usable after the lock is released. A null
// member marks an event the kind does not report: a survey whose load is scripted to fail clears
// its ready flag but calls nothing.
KindEntries entriesOf(const AdEntryPoints& e, AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo:
            return {e.rewardedReceived, e.rewardedFailToLoad, e.rewardedOpened, e.rewardedClosed};
        case AdKind::RewardedSurvey:
            // The survey is shown and closed through the rewarded-ad callbacks.
            return {e.surveyLoaded, nullptr, e.rewardedOpened, e.rewardedClosed};
        case AdKind::Interstitial:
            return {e.interstitialReceived, e.interstitialFailToLoad, e.interstitialOpened,
                    e.interstitialClosed};
        case AdKind::HouseAd:
            return {e.houseReceived, e.houseFailToLoad, e.houseOpened, e.houseClosed};
        case AdKind::StaticInterstitial:
            return {e.staticReceived, e.staticFailToLoad, e.staticOpened, e.staticClosed};
    }
    return {nullptr, nullptr, nullptr, nullptr};
}

// Silent matches neither test, so it leaves ready as it was: an ad loaded earlier stays ready
// through a later silent request.
void request(AdKind kind) {
    Network& net = network();
    KindEntries entries;
    AdLoad outcome;
    {
        std::lock_guard<std::mutex> guard(net.lock);
        KindState& state = stateOf(net, kind);
        ++state.requests;
        outcome = state.load;
        if (outcome == AdLoad::Loaded) state.ready = true;
        if (outcome == AdLoad::Failed) state.ready = false;
        // Copied under the lock, so a reinstall on another thread cannot mix old and new entry
        // points within one request.
        entries = entriesOf(net.entries, kind);
    }
    if (outcome == AdLoad::Loaded) report(entries.received);
    if (outcome == AdLoad::Failed) report(entries.failed);
}

// Showing uses up the loaded ad. After one load, two shows in a row count as 2, but only the first
// reports opened; the second finds ready false and returns.
void show(AdKind kind) {
    Network& net = network();
    KindEntries entries;
    AdClose close;
    bool wasReady;
    std::string rewardType;
    double rewardAmount;
    void (*withReward)(Env*, jobject, jstring, jdouble);
    {
        std::lock_guard<std::mutex> guard(net.lock);
        KindState& state = stateOf(net, kind);
        ++state.shows;
        wasReady = state.ready;
        // Cleared in the same locked section that reads it, so two threads showing at once cannot
        // both use one load. It also happens before opened is reported, so a request made from
        // that callback can set ready again without this call undoing it.
        state.ready = false;
        close = state.close;
        entries = entriesOf(net.entries, kind);
        rewardType = net.rewardType;
        rewardAmount = net.rewardAmount;
        withReward = net.entries.rewardedClosedWithReward;
    }
    // An ad that has not loaded does not show.
    if (!wasReady) return;
    report(entries.opened);
    // The ad counts as opened, and neither a reward nor a close follows from this call.
    if (close == AdClose::StaysOpen) return;
    const bool rewarded = kind == AdKind::RewardedVideo || kind == AdKind::RewardedSurvey;
    // The scripted reward applies to the two rewarded kinds only; an interstitial scripted
    // WithReward just closes. The reward is reported before closed, and closed follows whether or
    // not a reward was given.
    if (rewarded && close == AdClose::WithReward && withReward) {
        callNativeOnJavaThread(withReward, rewardType, rewardAmount);
    }
    report(entries.closed);
}

bool ready(AdKind kind) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    return stateOf(net, kind).ready;
}

std::string name(AdKind kind) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    return stateOf(net, kind).networkName;
}

void setUnit(AdKind kind, const std::string& id) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    stateOf(net, kind).unitId = id;
}

// While the start is held, the call ends without a report, and reportAdSdkStarted delivers it
// later.
void sdkStart() {
    Network& net = network();
    Entry entry;
    {
        std::lock_guard<std::mutex> guard(net.lock);
        if (net.holdSdkStart) return;
        entry = net.entries.sdkInitialized;
    }
    report(entry);
}

// Binds an action to one kind as a registrable method. Both are captured by value, so the closure
// outlives this call; arguments are ignored and an empty Value stands for the void result.
StaticMethod doing(void (*action)(AdKind), AdKind kind) {
    return [action, kind](const std::vector<Value>&) {
        action(kind);
        return Value();
    };
}

StaticMethod asking(AdKind kind) {
    return [kind](const std::vector<Value>&) { return Value(ready(kind)); };
}

StaticMethod naming(AdKind kind) {
    return [kind](const std::vector<Value>&) { return Value(name(kind)); };
}

// Only the first argument is kept; a call without arguments stores an empty id.
StaticMethod givingUnit(AdKind kind) {
    return [kind](const std::vector<Value>& args) {
        setUnit(kind, args.empty() ? std::string() : args[0].asString());
        return Value();
    };
}

StaticMethod nothing() {
    return [](const std::vector<Value>&) { return Value(); };
}

}  // namespace

void installAdNetwork(const AdEntryPoints& entries) {
    Network& net = network();
    {
        std::lock_guard<std::mutex> guard(net.lock);
        net.entries = entries;
        // Replaces all five states with defaults, so scripts, counters, ready flags, names and
        // unit ids from an earlier install do not carry over. Scripting therefore has to come
        // after installing.
        net.kinds = {};
        net.holdSdkStart = false;
        net.rewardType = "coins";
        net.rewardAmount = 1.0;
    }
    registerStaticMethod(kMobileAds, "InitializeNetworkSDKs", kVoid, [](const std::vector<Value>&) {
        sdkStart();
        return Value();
    });

    const AdKind video = AdKind::RewardedVideo;
    const AdKind survey = AdKind::RewardedSurvey;
    registerStaticMethod(kRewarded, "InitializeGAD", kVoid, nothing());
    registerStaticMethod(kRewarded, "SetGADAdUnitID", kTakesText, givingUnit(video));
    registerStaticMethod(kRewarded, "RequestRewardedVideo", kVoid, doing(request, video));
    registerStaticMethod(kRewarded, "RefreshRewardedVideo", kVoid, nothing());
    registerStaticMethod(kRewarded, "showRewardedVideo", kVoid, doing(show, video));
    registerStaticMethod(kRewarded, "IsVideoReadyToPlay", kBool, asking(video));
    registerStaticMethod(kRewarded, "GetAdNetWorkName", kText, naming(video));
    registerStaticMethod(kRewarded, "ConfigureWithApplication", kTakesText, nothing());
    // Of the four arguments in this signature, the first String is stored as the survey's unit id
    // and the other three are ignored.
    registerStaticMethod(kRewarded, "InitialisePollfishSurveyParams",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V", givingUnit(survey));
    registerStaticMethod(kRewarded, "RequestRewardedSurvey", kVoid, doing(request, survey));
    registerStaticMethod(kRewarded, "IsSurveyReadyToPlay", kBool, asking(survey));
    registerStaticMethod(kRewarded, "showSurvey", kVoid, doing(show, survey));
    registerStaticMethod(kRewarded, "GetSurveyNetWorkName", kText, naming(survey));
    registerStaticMethod(kRewarded, "ShowDebugger", kVoid, nothing());

    struct InterstitialMethods {
        AdKind kind;
        const char* init;
        const char* setUnit;
        const char* request;
        const char* show;
        const char* ready;
        const char* name;  // null: the house ad has none
    };
    // The three kinds share one Java class and differ only in method names, so each row supplies
    // the names for the same set of behaviours.
    const InterstitialMethods kinds[] = {
        {AdKind::Interstitial, "InitializeGADInterstitialAds", "SetGADInterstitialAdUnitID",
         "RequestInterstitialAds", "ShowInterstitialAds", "IsAdsReadyToPlay", "GetInterstitialAdNetworkName"},
        {AdKind::HouseAd, "InitializeGADHouseAds", "SetGADHouseAdUnitID", "RequestInterstitialHouseAds",
         "ShowInterstitialHouseAds", "IsAdsReadyToPlayHouseAds", nullptr},
        {AdKind::StaticInterstitial, "InitializeGADStaticInterstitial", "SetGADStaticInterstitialAdUnitID",
         "RequestStaticInterstitialAds", "ShowStaticInterstitialAds", "IsAdsReadyToPlayStaticAds",
         "GetStaticInterstitialAdNetworkName"},
    };
    for (const InterstitialMethods& m : kinds) {
        registerStaticMethod(kInterstitial, m.init, kVoid, nothing());
        registerStaticMethod(kInterstitial, m.setUnit, kTakesText, givingUnit(m.kind));
        registerStaticMethod(kInterstitial, m.request, kVoid, doing(request, m.kind));
        registerStaticMethod(kInterstitial, m.show, kVoid, doing(show, m.kind));
        registerStaticMethod(kInterstitial, m.ready, kBool, asking(m.kind));
        if (m.name) registerStaticMethod(kInterstitial, m.name, kText, naming(m.kind));
    }
}

// Reports nothing by itself; the outcome is used by the next request and by those after it.
void scriptAdLoad(AdKind kind, AdLoad outcome) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    stateOf(net, kind).load = outcome;
}

void scriptAdClose(AdKind kind, AdClose outcome) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    stateOf(net, kind).close = outcome;
}

// Read when an ad is shown, so a change affects later shows and not one already past its locked
// section.
void scriptAdReward(const std::string& rewardType, double amount) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    net.rewardType = rewardType;
    net.rewardAmount = amount;
}

void scriptAdNetworkName(AdKind kind, const std::string& raw) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    stateOf(net, kind).networkName = raw;
}

// Sets the flag directly, without counting a request or reporting a load. A show that follows goes
// through as if the ad had loaded.
void setAdReady(AdKind kind, bool isReady) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    stateOf(net, kind).ready = isReady;
}

void holdAdSdkStart(bool hold) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    net.holdSdkStart = hold;
}

// Reports the start whether or not it is held, and leaves the hold in place. Each call reports
// once more.
void reportAdSdkStarted() {
    Network& net = network();
    Entry entry;
    {
        std::lock_guard<std::mutex> guard(net.lock);
        entry = net.entries.sdkInitialized;
    }
    report(entry);
}

bool adReady(AdKind kind) {
    return ready(kind);
}

// Counts every request, including those scripted to fail or stay silent.
int adRequests(AdKind kind) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    return stateOf(net, kind).requests;
}

// Counts calls to show, including those that displayed nothing because no ad was ready.
int adShows(AdKind kind) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    return stateOf(net, kind).shows;
}

std::string adUnitId(AdKind kind) {
    Network& net = network();
    std::lock_guard<std::mutex> guard(net.lock);
    return stateOf(net, kind).unitId;
}

}  // namespace hosttest
}  // namespace jni
