// One friend in the framework gifting invite screen's list: the friend's
// profile picture in a frame, the name and a tick the player toggles to pick
// the friend. Two cells make a row: an even position is the left half and
// draws the row's backdrop, an odd one the right half. The cell builds its
// parts from its own layout (which holds both columns' objects; a cell takes
// those of its column), draws them about its own centre, greys out when
// disabled, and tells its base screen of every change of its tick.
//
// Ownership: the parts belong to the cell's display list; the base screen is
// not owned. A reference-counted engine object given up through Destroy.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRTouchable.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSGiftingPopupBase;
class KSProfilePicLoader;
class ZBRBMFontLabel;

class KSGiftingPlayerCell : public ZBRBasicObject, public ZBRLayouter, public ZBRTouchable {
public:
    static constexpr const char* kTickSound = "button_tap.mp3";

    // Loads the cell's layout at once.
    explicit KSGiftingPlayerCell(int32_t position);
    ~KSGiftingPlayerCell() override = default;

    virtual KSGiftingPopupBase* getBaseScreen() { return BaseScreen; }
    virtual void setBaseScreen(KSGiftingPopupBase* screen) { BaseScreen = screen; }
    virtual std::string getUserID() { return UserID; }
    virtual void setUserID(const std::string& id) { UserID = id; }
    virtual int32_t getFbArrIndex() { return FbArrIndex; }
    virtual void setFbArrIndex(int32_t index) { FbArrIndex = index; }

    // The layout named by the manager's player cell name, then the arrangement.
    void LoadContent();
    // The parts join the display list; the name shows "Player<position>".
    void ArrangeLayoutObjects();
    void UnloadContent() {}

    // Shown as given: a name is text, never a format.
    void SetUserName(const std::string& name);
    // The Graph API's 50 × 50 square picture of the id, kept in the manager's
    // picture folder. An id that is no plain file name gets no picture.
    void SetUserFbId(const std::string& id);
    // The same with the picture's address given (friends who do not play).
    void SetUserFbId(const std::string& id, const std::string& address);
    // Frame 0 is ticked, frame 1 not.
    void ToggleTick(bool on);
    bool GetIsSelected();
    void SetCellColor(float r, float g, float b);
    // Grey and deaf to touches; and back.
    void DisablePlayerCell();
    void EnablePlayerCell();
    // Toggles the tick, plays the tap and tells the base screen.
    void OnTickClicked();

    // ---- ZBRBasicObject ----
    // The cell's own image is hidden; PostDraw draws its parts inside its transform.
    void Draw() override { ZBRBasicObject::Draw(); }
    void PostDraw() override;

    // ---- ZBRLayouter ----
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // ---- ZBRTouchable ----
    void EnableTouch() override {}
    void DisableTouch() override {}
    // A touch-down on the tick of an enabled cell toggles it.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int, int) override { return false; }
    bool HandleTouchEndAtX(int, int) override { return false; }
    void SetTranslationX(float x) override { translationX = x; }
    void SetTranslationY(float y) override { translationY = y; }

    // ---- State ----
    int32_t getPosition() const { return position; }
    // 1 for even positions, 2 for odd ones.
    int32_t getColumn() const { return position % 2 + 1; }
    bool getIsEnabled() const { return isEnabled; }
    ZBRBasicObject* getRowBase() const { return rowBase; }
    ZBRBasicObject* getProfileFrame() const { return profileFrame; }
    KSProfilePicLoader* getProfilePicture() const { return profilePicture; }
    ZBRBasicObject* getTick() const { return tick; }
    ZBRBMFontLabel* getNameLabel() const { return nameLabel; }
    float getTranslationX() const { return translationX; }
    float getTranslationY() const { return translationY; }

private:
    std::string ColumnName(const char* prefix) const;

    int32_t position;
    int32_t FbArrIndex;
    bool isEnabled = true;
    ZBRBasicObject* rowBase = nullptr;
    ZBRBasicObject* profileFrame = nullptr;
    KSProfilePicLoader* profilePicture = nullptr;
    ZBRBasicObject* tick = nullptr;
    ZBRBMFontLabel* nameLabel = nullptr;
    KSGiftingPopupBase* BaseScreen = nullptr;
    std::string UserID;
    float translationX = 0;
    float translationY = 0;
};

}  // namespace zobrin
