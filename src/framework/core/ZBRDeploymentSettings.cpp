/*
 * Keeps the string settings of one JSON object in a process-wide map guarded by a single mutex.
 * Loads from the packaged asset, a named file or a given text all go through LoadLocked, which
 * parses into a fresh map and swaps it in only on success. GetString tries the packaged asset
 * first and then looks up the key. Unload returns everything to the unread state.
 */
#include "framework/core/ZBRDeploymentSettings.h"

#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRProcessState.h"

#include <json/json.h>

#include <exception>
#include <map>
#include <memory>
#include <utility>

namespace zobrin {

system_util::Mutex ZBRDeploymentSettings::s_lock;

namespace {

// Guarded by ZBRDeploymentSettings::s_lock.
bool g_loaded = false;
bool g_triedPackaged = false;  // a missing asset is looked for (and logged) once
std::map<std::string, std::string> g_texts;

// Takes over only members whose value is a string: {"a":"x","b":5} puts just a into out, and b is
// skipped without failing the parse. Empty text is not JSON and gives false, so an asset that
// could not be read ends as a failed load.
bool ParseSettings(const std::string& text, std::map<std::string, std::string>& out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject())
            return false;
    } catch (const std::exception&) {
        return false;  // nested deeper than the reader allows, or out of memory
    }
    for (const std::string& name : root.getMemberNames()) {
        if (root[name].isString()) out[name] = root[name].asString();
    }
    return true;
}

// The caller must hold s_lock.
bool LoadLocked(const std::string& text, const char* source) {
    std::map<std::string, std::string> texts;
    if (!ParseSettings(text, texts)) {
        // Only where it came from: the values themselves are secrets.
        engine::log("[ZBRDeploymentSettings] no settings could be read from %s", source);
        return false;
    }
    g_texts = std::move(texts);
    g_loaded = true;
    return true;
}

}  // namespace

bool ZBRDeploymentSettings::EnsureLoaded() {
    system_util::MutexGuard hold(s_lock);
    // A successful load by file or text sets g_loaded, so the packaged asset does not replace it
    // later.
    if (g_loaded || g_triedPackaged) return g_loaded;
    g_triedPackaged = true;
    return LoadLocked(ZBRFileSaverAdapter::GetFileFileContent(kPackagedAsset), kPackagedAsset);
}

bool ZBRDeploymentSettings::LoadFromFile(const std::string& path) {
    system_util::MutexGuard hold(s_lock);
    return LoadLocked(ZBRFileSaverAdapter::GetFileFileContent(path), path.c_str());
}

bool ZBRDeploymentSettings::LoadFromText(const std::string& text) {
    system_util::MutexGuard hold(s_lock);
    return LoadLocked(text, "the given text");
}

std::string ZBRDeploymentSettings::GetString(const std::string& key, const std::string& fallback) {
    // Must come before the guard below, because EnsureLoaded takes s_lock itself.
    EnsureLoaded();
    system_util::MutexGuard hold(s_lock);
    auto it = g_texts.find(key);
    return it == g_texts.end() ? fallback : it->second;
}

bool ZBRDeploymentSettings::IsLoaded() {
    system_util::MutexGuard hold(s_lock);
    return g_loaded;
}

void ZBRDeploymentSettings::Unload() {
    system_util::MutexGuard hold(s_lock);
    g_loaded = false;
    g_triedPackaged = false;
    g_texts.clear();
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ZBRDeploymentSettings",
                           &ZBRDeploymentSettings::Unload);

}  // namespace

}  // namespace zobrin
