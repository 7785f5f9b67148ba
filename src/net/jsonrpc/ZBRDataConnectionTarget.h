// Base of managers that make several tagged calls of one method: just before
// a call's callback runs, the client sets the refresh key to the whole method
// string of the reply ("User.getData|refresh"). Main thread only.
#pragma once

#include "engine/Object.h"

#include <string>

namespace zobrin {

class ZBRDataConnectionTarget : public engine::Object {
public:
    std::string GetRefreshKey() const { return m_refreshKey; }
    void SetRefreshKey(const std::string& key) { m_refreshKey = key; }

private:
    std::string m_refreshKey;
};

}  // namespace zobrin
