#include "framework/ui/text/PlatformFontAssetManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRLayoutCache.h"

#include <typeinfo>

namespace zobrin {

namespace {

// A configuration value as T, or null. Every label of every list row looks
// its record up here: the exact type (the parser's strings, the records made
// from the configuration) is checked far faster than the cast walks the class
// tree; any other type still goes through the cast.
template <class T, class Exact = T>
T* As(engine::Object* value) {
    if (value && typeid(*value) == typeid(Exact)) return static_cast<Exact*>(value);
    return dynamic_cast<T*>(value);
}

// A font name from a configuration file stays inside the folder it is looked
// up in: absolute names and ".." components are refused.
bool IsContainedName(const std::string& name) {
    if (name.empty()) return true;
    if (name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

PlatformFontAssetManager::~PlatformFontAssetManager() {
    PurgeData();
}

void PlatformFontAssetManager::LoadFontConfigFile(const std::string& path, const std::string& customPath) {
    setFontConfigFile(path);
    setCustomPath(customPath);
    if (path.empty()) return;
    PurgeData();
    // Read and parsed once a frame through the layout cache: the icons of a
    // list built in one frame each load the same configuration. Missing,
    // unreadable and broken files all read as a file without members.
    engine::Dictionary* root = nullptr;
    ZBRLayoutCache::Load(path, &root);
    if (root) {
        if (auto* labels = dynamic_cast<engine::Dictionary*>(root->objectForKey("labels"))) {
            labels->retain();
            m_labels = labels;
        }
    }
    m_fonts = new engine::Dictionary();
    auto* fonts = root ? dynamic_cast<engine::Array*>(root->objectForKey("fonts")) : nullptr;
    if (fonts) {
        for (engine::Object* element : *fonts) {
            auto* entry = dynamic_cast<engine::Dictionary*>(element);
            if (!entry) continue;
            // Autoreleased on construction; the table holds it.
            auto* record = new CustomFontVO();
            record->InitWithDictionary(entry);
            // A later record with the same id replaces the earlier one.
            m_fonts->setObject(record, record->getId());
        }
    }
    if (!ValidateLoadedData()) PurgeData();
}

void PlatformFontAssetManager::PurgeData() {
    engine::safeRelease(m_labels);
    engine::safeRelease(m_fonts);
}

bool PlatformFontAssetManager::ValidateLoadedData() {
    if (!m_labels) engine::log("Please check font config file.... Cannot find label definition!");
    if (!m_fonts) engine::log("Please check font config file.... Cannot find fonts array definition!");
    return m_labels && m_fonts;
}

CustomFontVO* PlatformFontAssetManager::GetCustomFontVOFromConfig(const std::string& labelName) {
    // The configuration's own text, read in place: every label of a list asks.
    const std::string* id = nullptr;
    if (m_labels) {
        // Objects and arrays count as empty.
        if (auto* value = As<engine::String, ZBRString>(m_labels->objectForKey(labelName)))
            id = &value->getString();
    }
    if (!id || id->empty()) {
        engine::log("***********************************************************");
        engine::log("* ERROR :  No matching font name found in font config!!!! *");
        engine::log("***********************************************************");
        return nullptr;
    }
    return m_fonts ? As<CustomFontVO>(m_fonts->objectForKey(*id)) : nullptr;
}

std::string PlatformFontAssetManager::ResolveFontFile(CustomFontVO* record) {
    if (!record) return std::string();
    std::string name = record->getFontName();
    if (!IsContainedName(name)) {
        engine::log("[PlatformFontAssetManager] font name %s refused", name.c_str());
        return std::string();
    }
    if (record->getIsLocal()) return name;
    if (m_customPath.empty()) {
        engine::log("Stated as downloaded! Custom path not specified!");
        return name;
    }
    name = m_customPath + "/" + name;
    engine::log("fontName :  %s", name.c_str());
    return name;
}

std::string PlatformFontAssetManager::GetFontNameForLabelName(const std::string& labelName) {
    CustomFontVO* record = GetCustomFontVOFromConfig(labelName);
    return record ? ResolveFontFile(record) : std::string();
}

}  // namespace zobrin
