// The base model of a sub-lobby: the music it plays and the icon-container
// records of its machine widgets, keyed by the widget name the sub-lobby
// layout uses ("LobbyMachineWidget" and the like). The model owns its record
// dictionary; each game kind derives its own model that names its layout and
// fills the records.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace kestova {

class KSIconContainerData;

class GenericSubLobbyModel : public zobrin::KSWidgetModel {
public:
    // The widget the main lobby's one-machine shortcut reads.
    static constexpr const char* kLobbyMachineWidget = "LobbyMachineWidget";
    static constexpr const char* kSubLobbyMusic = "SubLobby_BGM.mp3";
    static constexpr const char* kIconFontConfig = "MainLobbyIconWidgetFontConfig.json";

    GenericSubLobbyModel();
    ~GenericSubLobbyModel() override;
    void OnModelLoad() override = 0;
    void OnModelUnload() override = 0;

    virtual std::string getSublobbyMusic() const { return m_sublobbyMusic; }
    virtual void setSublobbyMusic(const std::string& music) { m_sublobbyMusic = music; }
    virtual engine::Dictionary* getWidgetDataDict() const { return m_widgetData; }
    // Retains the new dictionary and lets go of the old one.
    virtual void setWidgetDataDict(engine::Dictionary* records) {
        engine::assignRetained(m_widgetData, records);
    }

    // The record of that widget name, or null.
    KSIconContainerData* GetWidgetData(const std::string& name) const;

protected:
    // A new record stored under the widget name, with the icon font every
    // sub-lobby record uses; the dictionary holds it.
    KSIconContainerData* AddWidgetData(const std::string& name, const std::string& containerId,
                                       const std::string& controllerId, const std::string& layout);

private:
    std::string m_sublobbyMusic;
    engine::Dictionary* m_widgetData = nullptr;  // one reference
};

}  // namespace kestova
