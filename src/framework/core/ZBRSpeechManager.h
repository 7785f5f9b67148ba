// Holds the speech data parsed from a JSON file of the app's assets. A
// singleton created on first use and never destroyed (the process-state
// reset empties it); it holds the parsed object. Main thread only.
#pragma once

#include "engine/Object.h"

#include <string>

namespace zobrin {

class ZBRSpeechManager : public engine::Object {
public:
    static ZBRSpeechManager* GetInstance();

    // Reads name + ".json"; false, keeping the previous data, when the file is
    // empty or missing. Text that does not parse leaves null data but still
    // gives true.
    bool LoadSpeechDataFromJSON(const std::string& name);
    // An empty engine dictionary until a load succeeds.
    engine::Object* getSpeechData() const { return m_speechData; }
    // Back to the empty dictionary it was made with.
    static void Purge();

private:
    ZBRSpeechManager();
    ~ZBRSpeechManager() override;

    engine::Object* m_speechData = nullptr;
};

}  // namespace zobrin
