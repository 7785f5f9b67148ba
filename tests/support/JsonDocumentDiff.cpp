/*
 * Walks two JSON trees in step and describes the first difference it meets. Each pair of nodes is
 * compared by itself, and its children are queued as pairs only when the nodes agree, so paired
 * nodes have the same position in both trees.
 */
#include "support/JsonDocumentDiff.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace zbrtest {

namespace {

// Comparing bits tells 0.0 from -0.0, which == calls equal, and lets a NaN match a NaN of the same
// bits, which == never does.
uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// How the two nodes themselves differ (not their children), or "".
std::string NodeDifference(const ZBRJson::Value& expected, const ZBRJson::Value& actual) {
    // Compared first, because the conversions further down take both nodes to be of the same kind.
    if (expected.getType() != actual.getType())
        return "type " + std::to_string(expected.getType()) + " against " + std::to_string(actual.getType());
    if (expected.getNameStr() != actual.getNameStr())
        return "name \"" + expected.getNameStr() + "\" against \"" + actual.getNameStr() + "\"";
    // Equal counts also mean that the walk over both child lists ends at the same time, with no
    // child left out.
    if (expected.childCount() != actual.childCount())
        return std::to_string(expected.childCount()) + " children against " +
               std::to_string(actual.childCount());
    switch (expected.getType()) {
        case ZBRJson::kString:
            if (expected.toString()->getValueStr() != actual.toString()->getValueStr())
                return "text \"" + expected.toString()->getValueStr() + "\" against \"" +
                       actual.toString()->getValueStr() + "\"";
            break;
        case ZBRJson::kNumber:
            if (Bits(expected.toNumber()->getValue()) != Bits(actual.toNumber()->getValue()))
                return "number " + std::to_string(expected.toNumber()->getValue()) + " against " +
                       std::to_string(actual.toNumber()->getValue()) + " (bits differ)";
            break;
        case ZBRJson::kBoolean:
            if (expected.toBoolean()->getValue() != actual.toBoolean()->getValue()) return "boolean differs";
            break;
        // For the other kinds the type, name and child count are the whole comparison here; their
        // children get pairs of their own.
        default:
            break;
    }
    return "";
}

}  // namespace

std::string JsonDocumentDifference(const ZBRJson::Value& expected, const ZBRJson::Value& actual) {
    // A work list rather than recursion: the trees may nest as deep as the readers allow.
    std::vector<std::pair<const ZBRJson::Value*, const ZBRJson::Value*>> pending{{&expected, &actual}};
    while (!pending.empty()) {
        // The newest pair is taken first, so later siblings are visited before earlier ones. If
        // the first and third members both differ, the third is reported.
        const auto [a, b] = pending.back();
        pending.pop_back();
        const std::string difference = NodeDifference(*a, *b);
        if (!difference.empty()) return "at \"" + a->getNameStr() + "\": " + difference;
        const ZBRJson::Value* x = a->firstChild();
        const ZBRJson::Value* y = b->firstChild();
        for (; x && y; x = x->nextSibling(), y = y->nextSibling()) pending.emplace_back(x, y);
    }
    return "";
}

}  // namespace zbrtest
