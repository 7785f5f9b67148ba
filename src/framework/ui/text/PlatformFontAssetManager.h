// Reads one font configuration file ("...FontConfig.json": "labels" maps label
// names to font ids, "fonts" lists the font records) and builds or restyles
// labels from the record configured for a label name. The manager holds one
// reference on each table while loaded; the tables hold the records. A widget
// view owns the manager it creates; screens own their own. Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/display/layoutData.h"
#include "framework/ui/text/CustomFontVO.h"

#include <string>

namespace zobrin {

class PlatformFontAssetManager {
public:
    PlatformFontAssetManager() = default;
    virtual ~PlatformFontAssetManager();
    PlatformFontAssetManager(const PlatformFontAssetManager&) = delete;
    PlatformFontAssetManager& operator=(const PlatformFontAssetManager&) = delete;

    virtual std::string getCustomPath() { return m_customPath; }
    virtual void setCustomPath(const std::string& path) { m_customPath = path; }
    virtual std::string getFontConfigFile() { return m_fontConfigFile; }
    virtual void setFontConfigFile(const std::string& file) { m_fontConfigFile = file; }

    // Stores both strings. With an empty path nothing else changes; otherwise
    // the tables are dropped and the file is read (shipped files by bare name
    // from the app's assets, downloaded ones by full path). A missing or
    // broken file, or one without a "labels" object, leaves no tables.
    void LoadFontConfigFile(const std::string& path, const std::string& customPath);
    void PurgeData();
    // True when both tables exist; logs what is missing otherwise.
    bool ValidateLoadedData();
    // The record the label name maps to, or null. A name that maps to no id
    // (or nothing loaded) logs an error banner; an id without a record does not.
    CustomFontVO* GetCustomFontVOFromConfig(const std::string& labelName);
    // The font file for the label (downloaded fonts below the custom path);
    // empty when no record is found.
    std::string GetFontNameForLabelName(const std::string& labelName);
    // The record's font name, resolved against the custom path for
    // downloaded fonts.
    std::string ResolveFontFile(CustomFontVO* record);

    // A new T (one reference, the caller's) placed from the layout entry and
    // styled from the record of the entry's name; null without a record.
    template <class T>
    T* CreateCustomLabel(const std::string& text, engine::String* frameName, const layoutData& entry);
    // Restyles the label from the record of the label name; nothing without
    // a label or a record.
    template <class T>
    void ConfigureLabelWithCustomization(T* label, const std::string& text, const std::string& labelName);

private:
    engine::Dictionary* m_labels = nullptr;
    engine::Dictionary* m_fonts = nullptr;
    std::string m_customPath;
    std::string m_fontConfigFile;
};

template <class T>
T* PlatformFontAssetManager::CreateCustomLabel(const std::string& text, engine::String* frameName,
                                               const layoutData& entry) {
    if (!GetCustomFontVOFromConfig(entry.name)) return nullptr;
    T* label = new T();
    label->InitFromLayout(frameName, entry, false);
    ConfigureLabelWithCustomization(label, text, entry.name);
    return label;
}

template <class T>
void PlatformFontAssetManager::ConfigureLabelWithCustomization(T* label, const std::string& text,
                                                               const std::string& labelName) {
    if (!label) return;
    CustomFontVO* record = GetCustomFontVOFromConfig(labelName);
    if (!record) return;
    int align = record->getFontAlign();
    int alignment = align < 0 ? 0 : align == 0 ? 1 : 2;
    label->InitWithString(text, ResolveFontFile(record), alignment);
    label->SetScaleFromCenter(record->getFontSize());
    label->SetRotation(static_cast<float>(record->getRotation()));
    engine::Dictionary* colour = record->getFontColor();
    if (colour && colour->count() > 0) {
        auto component = [colour](const char* key) {
            auto* value = dynamic_cast<engine::String*>(colour->objectForKey(key));
            return value ? value->floatValue() : 0.0f;
        };
        float alpha = component("a");
        label->SetColor(component("r"), component("g"), component("b"), alpha);
        label->SetVisible(alpha != 0);
    }
}

}  // namespace zobrin
