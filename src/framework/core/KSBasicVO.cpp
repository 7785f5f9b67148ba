/*
 * Moves a value object's fields in and out of a parameters dictionary. InitWithDictionary holds
 * the dictionary and then runs SetVOVariables; GetAsDictionary runs SetVODictionary before giving
 * the dictionary out, and GetAsString turns that into JSON. The SetVOVariable overloads read one
 * field from the entry under a key, and the SetVODict overloads write one back. Both work on
 * m_parameters, so it has to be set before them.
 */
#include "framework/core/KSBasicVO.h"

#include "framework/core/ZBRJSONParser.h"

namespace kestova {

using zobrin::ZBRString;

// The object joins the autorelease pool at birth, so whoever creates it with new does not own it
// and has to retain it to keep it.
KSBasicVO::KSBasicVO() {
    autorelease();
}

KSBasicVO::~KSBasicVO() {
    engine::safeRelease(m_parameters);
}

engine::Dictionary* KSBasicVO::getParameters() {
    return m_parameters;
}

// The dictionary is retained, not copied, so what SetVODict writes later shows up in the caller's
// dictionary too.
void KSBasicVO::setParameters(engine::Dictionary* parameters) {
    engine::assignRetained(m_parameters, parameters);
}

void KSBasicVO::InitWithDictionary(engine::Dictionary* dictionary) {
    // This comes first because the SetVOVariable readers look in m_parameters.
    setParameters(dictionary);
    SetVOVariables();
}

bool KSBasicVO::InitWithDictionaryString(std::string text) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(std::move(text)));
    // A failed parse and JSON of another kind, such as a list, both end here with the object
    // unchanged.
    if (!dictionary) return false;
    InitWithDictionary(dictionary);
    return true;
}

engine::Dictionary* KSBasicVO::GetAsDictionary() {
    SetVODictionary();
    return m_parameters;
}

std::string KSBasicVO::GetAsString() {
    return zobrin::ZBRJSONParser::GetJsonString(GetAsDictionary());
}

void KSBasicVO::UpdateParameters(engine::Dictionary* dictionary) {
    if (!dictionary) return;
    // Merging must not lose the entries for want of a dictionary to hold them.
    if (!m_parameters) m_parameters = new engine::Dictionary();
    for (const auto& entry : *dictionary) {
        // copy gives a reference that this method owns and the dictionary takes its own, so the
        // first is released after storing. The fields are not read again here.
        engine::Object* copy = entry.object->copy();
        m_parameters->setObject(copy, entry.key);
        copy->release();
    }
}

std::string KSBasicVO::TextFor(engine::Dictionary* dictionary, const std::string& key) {
    auto* text = dynamic_cast<engine::String*>(dictionary->objectForKey(key));
    return text ? text->getString() : std::string();
}

// No dictionary, no entry and an entry that is not a string all give null, so the scalar readers
// treat them alike as missing.
engine::String* KSBasicVO::stringFor(const std::string& key) const {
    return m_parameters ? dynamic_cast<engine::String*>(m_parameters->objectForKey(key)) : nullptr;
}

// ---- Field readers ------------------------------------------------------------

void KSBasicVO::SetVOVariable(bool* field, std::string key, bool keep) {
    if (engine::String* s = stringFor(key))
        *field = s->boolValue();
    else if (!keep)
        *field = false;
}

// With the field at 7 and no entry under the key, `keep` leaves 7 and otherwise it becomes 0; an
// entry "42" gives 42 either way.
void KSBasicVO::SetVOVariable(int* field, std::string key, bool keep) {
    if (engine::String* s = stringFor(key))
        *field = s->intValue();
    else if (!keep)
        *field = 0;
}

void KSBasicVO::SetVOVariable(float* field, std::string key, bool keep) {
    if (engine::String* s = stringFor(key))
        *field = s->floatValue();
    else if (!keep)
        *field = 0;
}

void KSBasicVO::SetVOVariable(double* field, std::string key, bool keep) {
    if (engine::String* s = stringFor(key))
        *field = s->doubleValue();
    else if (!keep)
        *field = 0;
}

void KSBasicVO::SetVOVariable(long* field, std::string key, bool keep) {
    // An empty text counts as present, so it gives 0 even with `keep`. atol stops at the first
    // character that is not part of the number: "12 px" gives 12.
    if (engine::String* s = stringFor(key))
        *field = s->getString().empty() ? 0 : atol(s->getCString());
    else if (!keep)
        *field = 0;
}

void KSBasicVO::SetVOVariable(long long* field, std::string key, bool keep) {
    if (engine::String* s = stringFor(key))
        *field = s->getString().empty() ? 0 : atoll(s->getCString());
    else if (!keep)
        *field = 0;
}

void KSBasicVO::SetVOVariable(std::string* field, std::string key, bool keep) {
    if (engine::String* s = stringFor(key))
        *field = s->getString();
    else if (!keep)
        field->clear();
}

// The field only borrows the pointer, while m_parameters holds the reference that keeps the
// dictionary alive.
void KSBasicVO::SetVOVariable(engine::Dictionary** field, std::string key, bool keep) {
    engine::Object* value = m_parameters ? m_parameters->objectForKey(key) : nullptr;
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(value)) {
        *field = dictionary;
    } else if (!keep) {
        // Without parameters there is nowhere to keep a new dictionary.
        *field = m_parameters ? engine::Dictionary::create() : nullptr;
        // Storing the new dictionary keeps it alive beyond the autorelease pool and makes changes
        // through the field appear in m_parameters.
        if (*field) m_parameters->setObject(*field, key);
    }
}

void KSBasicVO::SetVOVariable(engine::Array** field, std::string key, bool keep) {
    engine::Object* value = m_parameters ? m_parameters->objectForKey(key) : nullptr;
    if (auto* array = dynamic_cast<engine::Array*>(value)) {
        *field = array;
    } else if (!keep) {
        *field = m_parameters ? engine::Array::create() : nullptr;
        if (*field) m_parameters->setObject(*field, key);
    }
}

// The last argument plays no part. Elements go after those already in the field, so a field
// holding "a" and an array of "b", "c" give "a", "b", "c"; a missing array changes nothing.
void KSBasicVO::SetVOVariable(std::vector<std::string>* field, std::string key, bool) {
    auto* array = m_parameters ? dynamic_cast<engine::Array*>(m_parameters->objectForKey(key)) : nullptr;
    if (!array) return;
    for (engine::Object* element : *array) {
        // Only texts belong in such a list; anything else adds an empty text
        // so the positions of the others are kept.
        auto* text = dynamic_cast<engine::String*>(element);
        field->push_back(text ? text->getString() : std::string());
    }
}

// ---- Field writers --------------------------------------------------------------

void KSBasicVO::SetVODict(bool* field, std::string key) {
    if (m_parameters) m_parameters->setObject(ZBRString::createWithBool(*field), key);
}

void KSBasicVO::SetVODict(int* field, std::string key) {
    if (m_parameters) m_parameters->setObject(ZBRString::createWithInt(*field), key);
}

void KSBasicVO::SetVODict(float* field, std::string key) {
    if (m_parameters) m_parameters->setObject(ZBRString::createWithFloat(*field), key);
}

void KSBasicVO::SetVODict(double* field, std::string key) {
    if (m_parameters) m_parameters->setObject(ZBRString::createWithDouble(*field), key);
}

void KSBasicVO::SetVODict(long long* field, std::string key) {
    if (m_parameters) m_parameters->setObject(ZBRString::createWithLongLong(*field), key);
}

void KSBasicVO::SetVODict(std::string* field, std::string key) {
    if (m_parameters) m_parameters->setObject(ZBRString::createWithString(*field), key);
}

void KSBasicVO::SetVODict(engine::Dictionary** field, std::string key) {
    // Written only when the key is free. A container that SetVOVariable read or created is already
    // the entry itself, so its changes are there without writing; a different container put in the
    // field does not replace the entry.
    if (m_parameters && *field && !m_parameters->objectForKey(key)) m_parameters->setObject(*field, key);
}

void KSBasicVO::SetVODict(engine::Array** field, std::string key) {
    if (m_parameters && *field && !m_parameters->objectForKey(key)) m_parameters->setObject(*field, key);
}

}  // namespace kestova
