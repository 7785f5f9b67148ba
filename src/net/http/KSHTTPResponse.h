// The result of one HTTP exchange, reference counted: the response text (a
// body, or a transport code of the JSON-RPC data connection) and a
// description of a failure. Whoever posts or hands it over keeps a reference.
#pragma once

#include "engine/Object.h"

#include <string>

namespace zobrin {

class KSHTTPResponse : public engine::Object {
public:
    // The description starts empty.
    explicit KSHTTPResponse(const std::string& responseText = std::string()) : m_responseText(responseText) {}

    std::string getResponseText() const { return m_responseText; }
    void setResponseText(const std::string& text) { m_responseText = text; }
    std::string getDescription() const { return m_description; }
    void setDescription(const std::string& description) { m_description = description; }

private:
    std::string m_responseText;
    std::string m_description;
};

}  // namespace zobrin
