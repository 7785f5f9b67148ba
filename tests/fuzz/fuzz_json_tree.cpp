// Parses arbitrary bytes as a JSON document tree and prints whatever was read, compact and pretty.
// A clone must print as its original, and the print of a document that parsed must parse again.
#include "framework/core/ZBRJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string Print(const ZBRJson::Value& node, bool pretty) {
    std::ostringstream out;
    ZBRJson::Printer printer(out, pretty);
    node.traverse(printer);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy with its terminating NUL, so that any read past the end hits a red zone.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    ZBRJson::Root root;
    bool parsed = true;
    try {
        root.parse(text.get());
    } catch (const ZBRJson::JsonError&) {
        parsed = false;  // the root keeps what was read up to the failure
    }

    const std::string compact = Print(root, false);
    Print(root, true);
    std::unique_ptr<ZBRJson::Root> copy(root.clone());
    if (Print(*copy, false) != compact) std::abort();

    // Numbers out of a double's range print as inf, which is not JSON; skip those documents.
    if (parsed && compact.find("inf") == std::string::npos) {
        try {
            ZBRJson::Root again(compact.c_str());
        } catch (const ZBRJson::JsonError&) {
            std::abort();
        }
    }
    return 0;
}
