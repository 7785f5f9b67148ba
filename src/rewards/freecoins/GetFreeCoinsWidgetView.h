// One free-coins offer drawn inside its host popup: background, amount, worth,
// description, the action button with its shine and glow, and the claimed
// marker. A pressed Facebook or sign-on button is disabled and enabled again
// after 200 view updates, when the offer's state is arranged anew from the
// player record. The host's display list owns the view; the view owns its
// model and, through its display list, its layout objects. Main thread.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

namespace zobrin {

class KSBMFontLabel;
class KSButton;
class ZBRBasicObject;

class GetFreeCoinsWidgetView : public KSWidgetView {
public:
    static constexpr int kWaitUpdates = 200;

    explicit GetFreeCoinsWidgetView(const std::string& name);
    ~GetFreeCoinsWidgetView() override = default;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void ArrangeWidgetElements();
    void OnEndAnimation(int kind);
    void OnFacebookConnectBtnTap(engine::Object* unused = nullptr);
    void OnEmailConnectBtnTap(engine::Object* unused = nullptr);
    void OnWatchAdBtnTap(engine::Object* unused = nullptr);
    void OnClubQbtnTap(engine::Object* unused = nullptr);
    void OnRewardClaimed();
    void ToggleViewButton(bool flag) { (void)flag; }

    // ---- State ----
    bool GetAdAvailable() const { return m_adAvailable; }
    bool GetWaitingForAction() const { return m_waitingForAction; }
    int GetWaitCountdown() const { return m_waitCountdown; }
    KSButton* GetFBConnectButton() const { return m_fbConnectButton; }
    KSButton* GetSocialLoginButton() const { return m_socialLoginButton; }
    KSButton* GetWatchAdButton() const { return m_watchAdButton; }
    ZBRBasicObject* GetClaimedMarker() const { return m_claimedMarker; }
    ZBRBasicObject* GetBackground() const { return m_background; }
    ZBRBasicObject* GetShine(int kind) const;
    ZBRBasicObject* GetGlow(int kind) const;
    KSBMFontLabel* GetCoinAmountLabel() const { return m_coinAmountLabel; }
    KSBMFontLabel* GetWorthLabel() const { return m_worthLabel; }
    KSBMFontLabel* GetDollarValueLabel() const { return m_dollarValueLabel; }

private:
    int Kind() const;
    std::string WorthText() const;
    KSButton* MakeButton(engine::String* frameName, const layoutData& entry, bool animated,
                         void (GetFreeCoinsWidgetView::*callback)(engine::Object*));
    ZBRBasicObject* MakeObject(engine::String* frameName, const layoutData& entry, bool animated);

    KSButton* m_fbConnectButton = nullptr;
    KSButton* m_socialLoginButton = nullptr;
    KSButton* m_clubButton = nullptr;
    KSButton* m_watchAdButton = nullptr;
    bool m_waitingForAction = false;
    int m_waitCountdown = kWaitUpdates;
    ZBRBasicObject* m_claimedMarker = nullptr;
    ZBRBasicObject* m_background = nullptr;
    ZBRBasicObject* m_fbShine = nullptr;
    ZBRBasicObject* m_fbGlow = nullptr;
    ZBRBasicObject* m_socialShine = nullptr;
    ZBRBasicObject* m_socialGlow = nullptr;
    ZBRBasicObject* m_watchAdShine = nullptr;
    ZBRBasicObject* m_watchAdGlow = nullptr;
    KSBMFontLabel* m_coinAmountLabel = nullptr;
    KSBMFontLabel* m_worthLabel = nullptr;
    KSBMFontLabel* m_dollarValueLabel = nullptr;
    bool m_adAvailable = false;
};

}  // namespace zobrin
