// The engine's SAX XML parser: streams one XML document to a delegate as
// element starts, element ends and text runs, in document order. The parser
// does not own its delegate; one parser reads one document at a time.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Receives the parse events. Attribute lists are name, value, name, value, ...
// ending with a null; they live only during the call.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class SAXParser {
public:
    SAXParser() = default;
    SAXParser(const SAXParser&) = delete;
    SAXParser& operator=(const SAXParser&) = delete;

    // Picks the document encoding ("UTF-8", "UTF-16", "ISO-8859-1" or
    // "US-ASCII", case ignored); false for anything else. Must succeed before
    // parsing.
    bool init(const char* encoding);

    void setDelegator(SAXDelegator* delegator) { m_delegator = delegator; }

    // Parses an in-memory document; false when it is not well-formed or the
    // parser was not initialised. Events already delivered stay delivered.
    bool parse(const char* xmlData, size_t dataLength);
    // Reads the file and parses it. The name may be a full path as the file
    // utilities resolve it (absolute, or a packaged "assets/" entry) or a
    // name they resolve. False when it cannot be read or does not parse.
    bool parse(const std::string& filename);

    // Text of the last failure (empty after a successful parse).
    const std::string& lastError() const { return m_lastError; }

private:
    SAXDelegator* m_delegator = nullptr;
    std::string m_encoding;
    std::string m_lastError;
};

}  // namespace engine
