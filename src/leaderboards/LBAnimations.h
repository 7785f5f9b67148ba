// The leaderboard's two full-screen celebrations: the rank-up animation (type
// 0) after the player climbed the weekly board, and the weekly-winner
// animation (type 1) counting up a top-three reward. A singleton created on
// first use builds them; each plays in its own popup (LBAnimations::
// LBAnimation), which the caller queues and which holds one reference for
// it. While one plays, the music is faded to 0.1 and the web-game views are
// hidden; the back key is ignored.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/text/PlatformFontAssetManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class ZBRParticleEmitter;
class ZBRTexture2D;
}  // namespace zobrin

namespace kestova {

class KSAnimationSequenceV2;

enum LBAnimType { LB_RANK_UP = 0, LB_WEEKLY_WINNER = 1 };

class LBAnimations {
public:
    static constexpr int kRankUp = LB_RANK_UP;
    static constexpr int kWeeklyWinner = LB_WEEKLY_WINNER;

    class LBAnimation : public zobrin::KSPopupScreen {
    public:
        explicit LBAnimation(LBAnimType type);
        ~LBAnimation() override;

        void LoadContent() override;
        void UnloadContent() override;
        void Update(int64_t now) override;
        void HandleBackButton() override {}
        void ClosePopUp() override { KSPopupScreen::ClosePopUp(); }
        zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                                bool animated) override;

        void AddLayout(const std::string& name, int sheets);
        void SetupSequencer(const std::string& file);
        void InitFontHandler(const std::string& file);
        void PlaySequence(const std::string& name, bool withInit);
        void SequenceCompleteHandle(engine::Object* name);
        void PlayNativeAnim();
        void NativeAnimUpdater(engine::Object* value);
        void SurfacingZoomUpdate(engine::Object* value);
        void SurfacingZoomComplete();
        void TriggerArrowAnim();
        void ArrowAnimUpdate(engine::Object* value);
        void ArrowAnimComplete();

        int GetType() const { return m_type; }
        int64_t GetRewardAmount() const;
        int64_t GetRank() const;
        int GetNativeStep() const { return m_nativeStep; }
        int GetZoomBeats() const { return m_zoomBeats; }
        int GetArrowPhase() const { return m_arrowPhase; }
        bool GetEmittersRunning() const { return m_emittersRunning; }
        const std::vector<std::string>& GetLayoutNames() const { return m_layoutNames; }
        const std::vector<zobrin::ZBRParticleEmitter*>& GetEmitters() const { return m_emitters; }
        const std::vector<zobrin::KSIncrementerLabel*>& GetCounters() const { return m_counters; }
        KSAnimationSequenceV2* GetSequencer() const { return m_sequencer; }
        float GetSavedMusicVolume() const { return m_savedVolume; }

    private:
        zobrin::ZBRDrawable* CreateRankUpObject(engine::String* frameName, const zobrin::layoutData& entry,
                                                bool animated);
        zobrin::ZBRDrawable* CreateWinnerObject(engine::String* frameName, const zobrin::layoutData& entry,
                                                bool animated);
        zobrin::ZBRParticleEmitter* AddEmitter(const std::string& name, float x, float y, bool layoutObject);
        void AddPlayerPicture();
        void SetArrowAlpha(const char* first, const char* second, float alpha);

        std::vector<std::string> m_layoutNames;
        std::vector<int> m_sheetCounts;
        KSAnimationSequenceV2* m_sequencer = nullptr;
        int m_nativeStep = 0;
        int m_zoomBeats = 0;
        bool m_emittersRunning = false;
        int m_arrowPhase = 0;
        float m_savedVolume = 0;
        zobrin::ZBRTexture2D* m_background = nullptr;
        std::vector<zobrin::ZBRParticleEmitter*> m_emitters;
        std::unique_ptr<zobrin::PlatformFontAssetManager> m_fonts;
        std::vector<zobrin::KSIncrementerLabel*> m_counters;
        LBAnimType m_type;
    };

    static LBAnimations* GetInstance();
    ~LBAnimations();

    // A new popup, not yet shown; null for other types.
    LBAnimation* PlayAnimation(int type);
    void SetRank(long long rank) { _rank = rank; }
    void SetRewardAmount(long long amount) { _rewardAmount = amount; }
    int64_t GetRewardAmount() const { return _rewardAmount; }
    int64_t GetRank() const { return _rank; }
    // Runs a beat of the loaded animation (none: nothing).
    void ProcessEvent(LBAnimType type, short beat);
    bool getRankUpShownInSession() const { return m_rankUpShown; }
    void setRankUpShownInSession(bool shown) { m_rankUpShown = shown; }
    int GetPlayCount() const { return m_plays; }
    // Back to the state after construction (tests).
    void Reset();

    static LBAnimations* _instance;
    static LBAnimation* _currAnim;
    static int64_t _rank;
    static int64_t _rewardAmount;
    static const std::string layout_surfacing;
    static const std::string layout_fireworkCenter;
    static const std::string layout_weeklyWinner;
    static const std::string layout_fireworks;
    static const std::string layout_badgeAnim;

private:
    LBAnimations() = default;
    bool m_rankUpShown = false;
    int m_plays = 0;
};

// The name the callers and their tests know the animation popup by.
using LBAnimationPopup = LBAnimations::LBAnimation;

}  // namespace kestova
