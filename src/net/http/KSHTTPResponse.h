// The result of one HTTP exchange, reference counted: the response text (a
// body, or a transport code of the JSON-RPC data connection), a description
// of a failure and, for a JSON-RPC body, the address of the server that sent
// it. Whoever posts or hands it over keeps a reference.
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
    // Empty unless a body came from a server (its address as libcurl gives it).
    std::string getServerAddress() const { return m_serverAddress; }
    void setServerAddress(const std::string& address) { m_serverAddress = address; }

private:
    std::string m_responseText;
    std::string m_description;
    std::string m_serverAddress;
};

}  // namespace zobrin
