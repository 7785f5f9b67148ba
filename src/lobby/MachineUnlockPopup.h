// The bingo product's announcement of a newly unlocked room: the room as a live
// lobby icon and, when there is one, the next room still to unlock as a locked
// icon beside it, with a JSON animation sequence played over the layout. A tap
// on either icon closes the popup (the icon's own tap then launches a playable
// room); the close button keeps the player where they are. The web game is
// hidden and its music paused while the popup is up. The popup queue and then
// the screen stack own the popup; it owns its sequencer, its display list owns
// the icons and the close button. The delegate is not owned. Main thread only.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "lobby/KSGenericIconView.h"
#include "lobby/MachineUnlockPopupDelegate.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSAnimationSequenceV2;

class MachineUnlockPopup : public zobrin::KSPopupScreen, public KSGenericIconViewDelegate {
public:
    static constexpr const char* kLayoutName = "RoomUnlockPopup";
    static constexpr const char* kDefaultAnimConfig = "MachineUnlockAnimSequencerV2.json";
    static constexpr const char* kFontConfig = "MachineUnlockFontConfig.json";
    static constexpr const char* kOneMachineSequence = "oneMachineSequence";
    static constexpr const char* kTwoMachineSequence = "twoMachineSequence";
    // Raised through the hub: an icon was tapped, and the popup is going.
    static constexpr const char* kIconTappedEvent = "LOADING_UNLOCK_ROOM_FROM_POPUP";
    static constexpr const char* kUnloadedEvent = "UNLOADING_UNLOCK_ROOM_POPUP";

    // The next room id may be empty: then only the unlocked room is shown.
    MachineUnlockPopup(MachineUnlockPopupDelegate* delegate, const std::string& roomId,
                       const std::string& nextRoomId);
    ~MachineUnlockPopup() override;

    // The sequence file played over the layout.
    virtual std::string getAnimConfig() const { return m_animConfig; }
    virtual void setAnimConfig(const std::string& file) { m_animConfig = file; }
    // Either icon was tapped (the id is not used): the unlock is over, the
    // popup closes and the icon goes on with its own tap.
    void OnMachineIconTapped(const std::string& machineId) override;
    // The close button.
    void KeepPlaying(engine::Object* sender = nullptr);
    // The sequence's end; nothing follows it.
    void AnimationEndCallback(engine::Object* name);

    // ---- Screen overrides ----
    void LoadContent() override;
    void UnloadContent() override;
    // Advances the unlocked room's icon (the locked one shows no live state).
    void Update(int64_t now) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // ---- State ----
    const std::string& GetRoomId() const { return m_roomId; }
    const std::string& GetNextRoomId() const { return m_nextRoomId; }
    KSGenericIconView* GetUnlockIcon() const { return m_unlockIcon; }
    KSGenericIconView* GetNextIcon() const { return m_nextIcon; }
    // Null once the contents have unloaded.
    KSAnimationSequenceV2* GetSequencer() const { return m_sequencer; }
    // The sequence chosen when the contents loaded; empty before.
    const std::string& GetPlayedSequence() const { return m_playedSequence; }

private:
    KSGenericIconView* CreateMachineIcon(const std::string& roomId, RoomUnlockStatus status);
    KSGenericIconView* PlaceIcon(KSGenericIconView* icon, const zobrin::layoutData& entry);
    // The bingo machine row's analytics name, empty without the row.
    std::string RoomAnalyticsName() const;
    bool NextRoomIsFeatured() const;

    MachineUnlockPopupDelegate* m_delegate;
    std::string m_roomId;
    std::string m_nextRoomId;
    std::string m_animConfig = kDefaultAnimConfig;
    std::string m_playedSequence;
    KSAnimationSequenceV2* m_sequencer = nullptr;  // one reference
    // The display list's.
    KSGenericIconView* m_unlockIcon = nullptr;
    KSGenericIconView* m_nextIcon = nullptr;
};

}  // namespace kestova
