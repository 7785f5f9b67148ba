// The store's purchase record: the texts of one purchase, receipt or billing
// failure as the billing bridge reports it. A reference-counted engine object;
// whoever creates it holds one reference, and notifications that carry it
// hold their own.
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class InAppPaymentTransaction : public engine::Object {
public:
    InAppPaymentTransaction() = default;

    const std::string& getProductIdentifier() const { return m_productIdentifier; }
    void setProductIdentifier(const std::string& id) { m_productIdentifier = id; }
    // The purchase data or receipt exactly as the store delivered it.
    const std::string& getBase64Receipt() const { return m_base64Receipt; }
    void setBase64Receipt(const std::string& receipt) { m_base64Receipt = receipt; }
    const std::string& getTransactionIdentifier() const { return m_transactionIdentifier; }
    void setTransactionIdentifier(const std::string& id) { m_transactionIdentifier = id; }
    // "Unknown Error" until set.
    const std::string& getErrorDescription() const { return m_errorDescription; }
    void setErrorDescription(const std::string& text) { m_errorDescription = text; }
    const std::string& getTransactionSignature() const { return m_transactionSignature; }
    void setTransactionSignature(const std::string& signature) { m_transactionSignature = signature; }
    const std::string& getAmazonUserId() const { return m_amazonUserId; }
    void setAmazonUserId(const std::string& id) { m_amazonUserId = id; }
    const std::string& getGooglePriceInfo() const { return m_googlePriceInfo; }
    void setGooglePriceInfo(const std::string& info) { m_googlePriceInfo = info; }
    double getPrice() const { return m_price; }
    void setPrice(double price) { m_price = price; }

private:
    std::string m_productIdentifier;
    std::string m_base64Receipt;
    std::string m_transactionIdentifier;
    std::string m_errorDescription = "Unknown Error";
    std::string m_transactionSignature;
    std::string m_amazonUserId;
    std::string m_googlePriceInfo;
    double m_price = 0;
};

}  // namespace kestova
