// Tells the player that the internet connection was lost while a web game
// runs, and offers to reconnect. While it is open the web-game view is hidden.
// It closes by itself when the network manager reports the connection back,
// or when the player taps reconnect while the device is online (the running
// web games are then told to retry first). It closes once: later taps and
// notifications change nothing. The popup queue and then the screen stack own
// it; its buttons and label belong to its display list.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <cstdint>
#include <string>

namespace zobrin {

class ConnectionLostPopup : public KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "KSNetworkDisconnectPopup";
    static constexpr const char* kDefaultText = "Oops! Your connection to the internet was temporarily lost.";
    static constexpr int32_t kRetryCoolDownFrames = 200;

    ConnectionLostPopup();
    ~ConnectionLostPopup() override;

    void LoadContent() override;
    void UnloadContent() override;
    // Runs the retry cool-down.
    void Update(int64_t now) override;
    using KSPopupScreen::CreateCustomObject;
    // Every "Button" is a reconnect button; "Label" named "ConnectionLostText"
    // shows the message.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // Offline: the popup stays and the cool-down starts. Online: the web games
    // are told to retry, then the popup closes. Ignored once closing.
    void NotifyReconnectTapped(engine::Object* sender = nullptr);
    // Closes through ClosePopUp, the first time only; also the observer of
    // the connection-gained notification.
    void ClosePopup(engine::Object* unused = nullptr);
    // "NetworkDisconnectText" of the platform message texts, or the built-in text.
    std::string GetNetworkDisconnectText() const;

    bool IsClosing() const { return closing; }
    bool IsRetryCoolingDown() const { return retryCoolingDown; }
    int32_t GetRetryFramesLeft() const { return retryFramesLeft; }

private:
    bool closing = false;
    bool observing = false;
    bool retryCoolingDown = false;
    int32_t retryFramesLeft = kRetryCoolDownFrames;
};

}  // namespace zobrin
