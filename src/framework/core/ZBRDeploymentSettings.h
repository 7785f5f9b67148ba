// The deployment's settings: values that come with the installed app rather
// than the source (the secret part of the request key). Read once from the
// packaged asset "deployment.json", or from a file the caller names; the
// values are kept for the process and may be read from any thread.
#pragma once

#include "framework/core/Mutex.h"

#include <string>

namespace zobrin {

class ZBRDeploymentSettings {
public:
    static constexpr const char* kPackagedAsset = "deployment.json";
    static constexpr const char* kRequestKeySecret = "requestKeySecret";

    // Reads the packaged asset unless settings are already loaded (tried once
    // per process); false when none are loaded. The client calls it when it
    // is created.
    static bool EnsureLoaded();
    // Replaces the settings with those of the file (absolute path) or text;
    // false and nothing changed when it is not a JSON object.
    static bool LoadFromFile(const std::string& path);
    static bool LoadFromText(const std::string& text);

    // The text setting, or the fallback when it is missing or not a text.
    // Loads the packaged asset first when nothing is loaded yet.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool IsLoaded();
    // Nothing loaded and the packaged asset not tried yet, as at library load.
    static void Unload();

private:
    static system_util::Mutex s_lock;
};

}  // namespace zobrin
