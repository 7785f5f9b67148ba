/*
 * Runs expat over a complete in-memory document and passes its events to the delegate. The
 * filename overload loads the whole file through readDocument and then calls the buffer overload.
 * init() has to succeed first, because an empty m_encoding makes parsing fail. Each parse creates
 * its own expat parser, so only the encoding, the delegate and the last error outlive a call.
 */
#include "engine/SAXParser.h"

#include "engine/FileUtils.h"
#include "engine/FileUtilsControl.h"

#include <expat.h>

#include <strings.h>

#include <climits>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

const char* const kEncodings[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};
const char kAssetPrefix[] = "assets/";

// Lets a unique_ptr free the expat parser on every return path of parse().
struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts) {
    // The cast from void* has to name the type that was stored, which parse() sets from a
    // SAXDelegator*. The delegate therefore receives its own address as ctx.
    auto* delegator = static_cast<SAXDelegator*>(user);
    delegator->startElement(user, name, atts);
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
    auto* delegator = static_cast<SAXDelegator*>(user);
    delegator->endElement(user, name);
}

void XMLCALL onText(void* user, const XML_Char* s, int len) {
    auto* delegator = static_cast<SAXDelegator*>(user);
    delegator->textHandler(user, s, len);
}

bool readDisk(const std::string& path, std::string* out) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string data;
    char buffer[8192];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error, and only ferror tells them
    // apart. On an error the caller's string stays untouched.
    bool ok = ferror(file) == 0;
    fclose(file);
    if (ok) out->swap(data);
    return ok;
}

// Full paths are read as they are; anything else goes through the file utilities.
bool readDocument(const std::string& filename, std::string* out) {
    if (filename.empty()) return false;
    if (filename[0] == '/') return readDisk(filename, out);
    // sizeof counts the terminating null, so 8 - 1 = 7 characters are compared. A prefixed name
    // that is not found in the package still goes on to the file utilities.
    if (filename.compare(0, sizeof kAssetPrefix - 1, kAssetPrefix) == 0 &&
        hosttest::readAppPackageEntry(filename, out))
        return true;
    std::string resolved = FileUtils::getInstance()->fullPathForFilename(filename);
    if (resolved.empty()) return false;
    if (resolved[0] == '/') return readDisk(resolved, out);
    return hosttest::readAppPackageEntry(resolved, out);
}

}  // namespace

bool SAXParser::init(const char* encoding) {
    // Cleared first, so a failed init() also disables a parser that was set up before.
    m_encoding.clear();
    if (!encoding) return false;
    for (const char* known : kEncodings) {
        if (strcasecmp(known, encoding) == 0) {
            m_encoding = known;
            return true;
        }
    }
    return false;
}

bool SAXParser::parse(const char* xmlData, size_t dataLength) {
    m_lastError.clear();
    if (m_encoding.empty()) {
        m_lastError = "parser not initialised";
        return false;
    }
    if (!xmlData && dataLength > 0) {
        m_lastError = "no data";
        return false;
    }
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(m_encoding.c_str()));
    if (!parser) {
        m_lastError = "parser could not be created";
        return false;
    }
    // With no delegate the document is still checked for well-formedness.
    if (m_delegator) {
        XML_SetUserData(parser.get(), m_delegator);
        XML_SetElementHandler(parser.get(), onStart, onEnd);
        XML_SetCharacterDataHandler(parser.get(), onText);
    }
    // expat takes int lengths; feed large documents in slices.
    const size_t kSlice = INT_MAX / 2;
    size_t offset = 0;
    // The body runs at least once, so an empty document also reaches expat, with last set, and is
    // reported as an error there.
    do {
        size_t n = dataLength - offset < kSlice ? dataLength - offset : kSlice;
        // expat must be told which slice is final, or it would not report a document that stops
        // halfway. A 10-byte document is one slice with offset 0, n 10 and last true.
        bool last = offset + n == dataLength;
        if (XML_Parse(parser.get(), xmlData ? xmlData + offset : "", static_cast<int>(n), last) !=
            XML_STATUS_OK) {
            char where[64];
            snprintf(where, sizeof where, " at line %lu",
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())));
            m_lastError = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + where;
            return false;
        }
        offset += n;
    } while (offset < dataLength);
    return true;
}

bool SAXParser::parse(const std::string& filename) {
    std::string data;
    if (!readDocument(filename, &data)) {
        m_lastError = "cannot read " + filename;
        return false;
    }
    return parse(data.data(), data.size());
}

}  // namespace engine
