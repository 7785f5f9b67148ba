// The player record's base: the blob as last received from the server (the
// parameter dictionary, the baseline of every save), the dictionaries of a
// full and an offset save, and the initialised flag that tells whether the
// typed fields are live. The hub owns the one record (made by the product
// delegate) and replaces it on a reload. The typed fields and the save
// arithmetic arrive with the user-data subsystem.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

namespace kestova {

class KSUserData : public engine::Object {
public:
    ~KSUserData() override;

    // Each setter keeps one reference to the new dictionary and drops the old one.
    engine::Dictionary* getParameters() const { return m_parameters; }
    void setParameters(engine::Dictionary* parameters) { engine::assignRetained(m_parameters, parameters); }
    engine::Dictionary* getModifiedDict() const { return m_modifiedDict; }
    void setModifiedDict(engine::Dictionary* dict) { engine::assignRetained(m_modifiedDict, dict); }
    engine::Dictionary* getOffsetDict() const { return m_offsetDict; }
    void setOffsetDict(engine::Dictionary* dict) { engine::assignRetained(m_offsetDict, dict); }

    // The record's copy of its "dailyChallengeDetails" blob field.
    engine::Dictionary* GetDailyChallengeDetails() const { return m_dailyChallengeDetails; }

    // Sets the initialised flag (the typed fields become live).
    void InitUserData() { m_initialised = true; }
    // Clears the initialised flag; the hub calls it whenever a loading starts.
    void Reiniting() { m_initialised = false; }
    bool IsInitialised() const { return m_initialised; }

    virtual bool getIsRestoredUser() const { return m_restoredUser; }
    virtual void setIsRestoredUser(bool restored) { m_restoredUser = restored; }

protected:
    // Only the layers above are made.
    KSUserData();

private:
    engine::Dictionary* m_parameters = nullptr;
    engine::Dictionary* m_modifiedDict = nullptr;
    engine::Dictionary* m_offsetDict = nullptr;
    engine::Dictionary* m_dailyChallengeDetails = nullptr;
    bool m_initialised = false;
    bool m_restoredUser = false;
};

}  // namespace kestova
