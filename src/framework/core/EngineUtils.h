// The process-wide record of how the game is laid onto the device's screen
// (window, design size, scale, offsets, device kind, portrait and rotation
// state, camera and zoom) and of a few global switches, plus the launch hook.
// The singleton lives for the process and owns the one screen manager; it holds
// a reference to the version number. Main thread only, except the reload
// counter, which the server-call workers read and write.
#pragma once

#include "engine/Object.h"
#include "engine/String.h"

#include <atomic>

namespace zobrin {

class ZBRBasicObject;
class ZBRGameLayer;
class ZBRGameScreen;
class ZBRScreenManager;

// Codes stored for other subsystems; this class gives them no meaning beyond
// `iPadMode` testing the platform code 1.
enum ZBR_UI_INTERFACE_ORIENTATION : int {};
enum PLATFORMS : int {};

class EngineUtils {
public:
    static constexpr const char* kReloadCounterKey = "RELOAD_COUNTER_KEY";

    // Created on first use with the screen manager, the reload counter read
    // from the settings store; never destroyed.
    static EngineUtils* GetInstance();

    // Target when less than 2 away from current, else one step of
    // current + (target - current) / divisor.
    static float FollowValue(float current, float target, float divisor);

    // Stores the hook run by Launch; a later call replaces it. The target is
    // not retained.
    void SetLaunchFunc(engine::Object* target, engine::SEL_CallFunc function);
    // Runs the hook; nothing without one.
    void Launch();
    // Zoom 1, camera at the origin.
    void ResetScreenToOriginalSize();
    // Platform code 1 with a 1024 or 2048 pixel wide window.
    bool iPadMode();

    // Read and written directly by their users.
    ZBRGameLayer* gameLayer = nullptr;
    ZBRScreenManager* screenManager = nullptr;
    // Added by the screen manager at its next update, then cleared.
    ZBRGameScreen* pendingScreen = nullptr;
    // The screen manager's next update first removes every screen, then clears this.
    bool replaceScreens = false;
    ZBRBasicObject* draggedObject = nullptr;
    int dragOriginX = 0;
    int dragOriginY = 0;
    // The window in pixels, and the size in whole points that layouts are
    // written for (halved on HD displays); filled when the game layer sizes
    // the engine.
    int screenWidth = 0;
    int screenHeight = 0;
    int designWidth = 0;
    int designHeight = 0;

    float getSoundVolume() const { return m_soundVolume; }
    void setSoundVolume(float volume) { m_soundVolume = volume; }
    float getMusicVolume() const { return m_musicVolume; }
    void setMusicVolume(float volume) { m_musicVolume = volume; }

    virtual ZBR_UI_INTERFACE_ORIENTATION getZBRUIInterfaceOrientation();
    virtual void setZBRUIInterfaceOrientation(ZBR_UI_INTERFACE_ORIENTATION orientation);
    virtual PLATFORMS getCurrentPlatform();
    virtual void setCurrentPlatform(PLATFORMS platform);
    virtual float getCameraX();
    virtual void setCameraX(float x);
    virtual float getCameraY();
    virtual void setCameraY(float y);
    virtual float getSafeAreaBottom();
    virtual void setSafeAreaBottom(float inset);
    virtual bool getIsHDIpad();
    virtual void setIsHDIpad(bool flag);
    virtual bool getIsIPad();
    virtual void setIsIPad(bool flag);
    virtual bool getIsIPhone5();
    virtual void setIsIPhone5(bool flag);
    virtual bool getIsIPhoneX();
    virtual void setIsIPhoneX(bool flag);
    virtual bool getIsHDDisplay();
    virtual void setIsHDDisplay(bool flag);
    virtual bool getIsIPadPro();
    virtual void setIsIPadPro(bool flag);
    // Until set, the world is the window (the frame size as it is when read).
    virtual float getWorldWidth();
    virtual void setWorldWidth(float width);
    virtual float getWorldHeight();
    virtual void setWorldHeight(float height);
    virtual float getMaxZoomFactor();
    virtual void setMaxZoomFactor(float factor);
    virtual float getMinZoomFactor();
    virtual void setMinZoomFactor(float factor);
    // Any thread.
    virtual int getReloadCounter();
    virtual void setReloadCounter(int counter);
    virtual float getScreenZoomFactor();
    virtual void setScreenZoomFactor(float factor);
    virtual float getPtmRatio();
    virtual void setPtmRatio(float ratio);
    virtual engine::String* getVersionNumber();
    // Retains the new string and releases the old one.
    virtual void setVersionNumber(engine::String* version);
    virtual float getResolutionHandler();
    virtual void setResolutionHandler(float scale);
    virtual float getNativeResolutionFactor();
    virtual void setNativeResolutionFactor(float factor);
    virtual float getNativeResolutionWidth();
    virtual void setNativeResolutionWidth(float width);
    virtual int getscreenWidthOffset();
    virtual void setscreenWidthOffset(int offset);
    virtual int getscreenHeightOffset();
    virtual void setscreenHeightOffset(int offset);
    virtual bool getAutoNonRetinaTextureSupport();
    virtual void setAutoNonRetinaTextureSupport(bool flag);
    virtual bool getIsPortraitSizeCalculated();
    virtual void setIsPortraitSizeCalculated(bool flag);
    virtual bool getGameInPortraitMode();
    virtual void setGameInPortraitMode(bool flag);
    virtual bool getShouldAutorotateView();
    virtual void setShouldAutorotateView(bool flag);
    virtual bool getAutoRotateMode();
    virtual void setAutoRotateMode(bool flag);
    virtual bool getIsCurrentAutoRotateLayoutPortrait();
    virtual void setIsCurrentAutoRotateLayoutPortrait(bool flag);
    virtual bool getHandleBackButtonInPortraitMode();
    virtual void setHandleBackButtonInPortraitMode(bool flag);
    virtual bool getIsUserDataErrorTracked();
    virtual void setIsUserDataErrorTracked(bool flag);
    virtual bool getIsHelpshiftSessionInProgress();
    virtual void setIsHelpshiftSessionInProgress(bool flag);

    virtual ~EngineUtils();

protected:
    // Tests make fresh records through a subclass; the game uses GetInstance.
    EngineUtils();

private:
    EngineUtils(const EngineUtils&) = delete;
    EngineUtils& operator=(const EngineUtils&) = delete;

    float m_soundVolume = 1.0f;
    float m_musicVolume = 1.0f;
    ZBR_UI_INTERFACE_ORIENTATION m_interfaceOrientation{};
    PLATFORMS m_currentPlatform{};
    float m_cameraX = 0;
    float m_cameraY = 0;
    float m_safeAreaBottom = 0;
    bool m_isHDIpad = false;
    bool m_isIPad = false;
    bool m_isIPhone5 = false;
    bool m_isIPhoneX = false;
    bool m_isHDDisplay = false;
    bool m_isIPadPro = false;
    bool m_worldWidthSet = false;
    bool m_worldHeightSet = false;
    float m_worldWidth = 0;
    float m_worldHeight = 0;
    float m_maxZoomFactor = 2.0f;
    float m_minZoomFactor = 1.0f;
    std::atomic<int> m_reloadCounter{0};
    float m_screenZoomFactor = 1.0f;
    float m_ptmRatio = 32.0f;
    engine::String* m_versionNumber = nullptr;
    float m_resolutionHandler = 1.0f;
    float m_nativeResolutionFactor = 0;
    float m_nativeResolutionWidth = 0;
    int m_screenWidthOffset = 0;
    int m_screenHeightOffset = 0;
    bool m_autoNonRetinaTextureSupport = false;
    bool m_isPortraitSizeCalculated = false;
    bool m_gameInPortraitMode = false;
    bool m_shouldAutorotateView = true;
    bool m_autoRotateMode = false;
    bool m_isCurrentAutoRotateLayoutPortrait = false;
    bool m_handleBackButtonInPortraitMode = false;
    bool m_isUserDataErrorTracked = false;
    bool m_isHelpshiftSessionInProgress = false;
    engine::Object* m_launchTarget = nullptr;
    engine::SEL_CallFunc m_launchFunction = nullptr;
    bool m_launchHookSet = false;
};

}  // namespace zobrin
