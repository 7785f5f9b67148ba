// The ad mediation manager; a singleton created on first use, never destroyed.
// So far it only records that the mediation SDKs were started; the adapters
// arrive with the ads.
#pragma once

namespace zobrin {

class ZBRAdsManager {
public:
    static ZBRAdsManager* GetInstance();

    // Once, at launch.
    void InitializeMediationSDKs();
    bool AreMediationSDKsInitialized() const { return m_mediationInitialized; }

private:
    ZBRAdsManager() = default;
    bool m_mediationInitialized = false;
};

}  // namespace zobrin
