/*
 * Forwards billing calls to the static methods of whichever Java class is currently named, and
 * turns the Java side's reports into notifications. The name is one string shared by the whole
 * file: SetBillingClass replaces it, BillingClass hands it to a wrapper at the moment of the call,
 * and a reset puts the starting class back. Reports come in through the exported Java_ functions,
 * which copy their Java strings, wrap them in an engine string or a transaction record, and post.
 * The store's class has to be set before products are queried or bought, because a wrapper asks
 * only the class named at that moment.
 */
#include "platform/InAppBillingJni.h"

#include "engine/Log.h"
#include "framework/core/ZBRJson.h"
#include "framework/core/ZBRProcessState.h"
#include "store/InAppPaymentTransaction.h"

namespace kestova {
// Other files can use these arrays only because the included header declares them extern first. A
// const array at namespace scope otherwise has internal linkage, and code using the names would
// fail to link.
const char kBillingUtilityClass[] = "com/zobrin/zbrjavalib/ZBRUtil";
const char kGoogleBillingClass[] = "com/zobrin/zbrjavalib/ZBRInAppBilling";
const char kAmazonBillingClass[] = "com/zobrin/zbrjavalib/AmazonInAppBilling";

const char kProductsLoadedNotification[] = "kProductsLoadedNotification";
const char kProductsLoadFailedNotification[] = "kProductsLoadFailedNotification";
const char kProductPurchasedNotification[] = "kProductPurchasedNotification";
const char kProductPurchasePendingNotification[] = "kProductPurchasePendingNotification";
const char kProductPurchaseFailedNotification[] = "kProductPurchaseFailedNotification";
const char kProductPurchaseCancelledNotification[] = "kProductPurchaseCancelledNotification";
const char kProductReceiptNotification[] = "kProductReceiptNotification";
const char kProductRestoreFailedNotification[] = "kProductRestoreFailedNotification";
}  // namespace kestova

using jnicall::ToNativeString;
using kestova::InAppPaymentTransaction;

namespace {

// JNI finds a method by its name together with this descriptor: the argument types in parentheses,
// then the return type. "(Ljava/lang/String;)V" below takes one String and returns nothing. A
// descriptor that differs from the Java declaration means the method is not found.
const char kStringToString[] = "(Ljava/lang/String;)Ljava/lang/String;";
const char kStringToVoid[] = "(Ljava/lang/String;)V";

// Main thread only, like every billing wrapper and the store that switches it.
std::string g_billingClass = kestova::kBillingUtilityClass;

// The lambda assigns the same starting value as the definition above, so after a reset billing
// calls go to the utility class until the store chooses again. Change both places together.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kPlatform, "InAppBillingJni billing class",
                                   [] { g_billingClass = kestova::kBillingUtilityClass; });

const char* BillingClass() {
    // The pointer leads into g_billingClass and holds only until SetBillingClass or a reset
    // changes that string, so use it within one call and do not keep it.
    return g_billingClass.c_str();
}

// The order id of Google purchase data; "" when the text is not a JSON object
// with a string "orderId" (the server validates the receipt either way).
std::string OrderIdOf(const std::string& purchaseData) {
    try {
        ZBRJson::Root root(purchaseData.c_str());
        // The return value is built before root is destroyed. For {"orderId":"A-1"} it is "A-1". A
        // JsonError from parsing or from a step of this chain ends in the handler below; other
        // exceptions leave the function.
        return root.getObject()->getString("orderId")->getValueStr();
    } catch (const ZBRJson::JsonError&) {
        // Only the fact is logged, because the text itself is the receipt. The empty result lets
        // the caller carry on and post the receipt without an order id.
        engine::log("[InAppBilling] purchase data without a readable orderId");
        return std::string();
    }
}

void PostText(const char* name, jni::Env* env, jni::jstring text) {
    // A Java string argument is a local reference, valid only while the native call lasts, so its
    // text is copied out before the post.
    jnicall::PostFromJava(name, jnicall::NewEngineString(ToNativeString(env, text)));
}

void PostProduct(const char* name, jni::Env* env, jni::jstring productId) {
    // Just the product id is filled in. The record is not touched after the post, since a listener
    // on another thread may have it by then.
    auto* record = new InAppPaymentTransaction();
    record->setProductIdentifier(ToNativeString(env, productId));
    jnicall::PostFromJava(name, record);
}

void PostError(const char* name, jni::Env* env, jni::jstring error) {
    // Only the error text is set, so a listener for a failed or cancelled purchase is not told by
    // this record which product was meant.
    auto* record = new InAppPaymentTransaction();
    record->setErrorDescription(ToNativeString(env, error));
    jnicall::PostFromJava(name, record);
}

void PostLoaded() {
    // The fixed text gives a successful load the same kind of object as a failed one, so listeners
    // of either receive an engine string.
    jnicall::PostFromJava(kestova::kProductsLoadedNotification, jnicall::NewEngineString("Success"));
}

}  // namespace

ZBR_JNI_BEGIN

bool IsAmazonAppJNI() {
    // Names the utility class outright instead of asking BillingClass(), so the answer does not
    // depend on which store has been chosen.
    return jnicall::CallStaticBool(kestova::kBillingUtilityClass, "IsAmazonApp", "()Z");
}

std::string SetBillingClass(const char* className) {
    // Building a std::string from a null pointer is undefined, so null is stored as an empty name,
    // which names no Java class.
    g_billingClass = className ? className : "";
    return g_billingClass;
}

void QueryProductDetailsJNI(engine::Array* productIds) {
    // The "[" in the descriptor makes the parameter a String[], so the whole list crosses in one
    // call. The answer comes as the loaded or load-failed notification.
    jnicall::CallStaticVoid(BillingClass(), "QueryProductDetails", "([Ljava/lang/String;)V", productIds);
}

bool ProductExistJNI(const char* productId) {
    return jnicall::CallStaticBool(BillingClass(), "ProductExist", "(Ljava/lang/String;)Z", productId);
}

std::string GetTitleJNI(const char* productId) {
    return jnicall::CallStaticString(BillingClass(), "GetTitle", kStringToString, productId);
}

std::string GetDescriptionJNI(const char* productId) {
    return jnicall::CallStaticString(BillingClass(), "GetDescription", kStringToString, productId);
}

std::string GetLocalPriceJNI(const char* productId) {
    return jnicall::CallStaticString(BillingClass(), "GetLocalPrice", kStringToString, productId);
}

std::string GetPriceLocalSymbolJNI(const char* productId) {
    return jnicall::CallStaticString(BillingClass(), "GetPriceLocalSymbol", kStringToString, productId);
}

std::string GetCurrencyCodeJNI(const char* productId) {
    return jnicall::CallStaticString(BillingClass(), "GetCurrencyCode", kStringToString, productId);
}

void MakePurchaseJNI(const char* productId) {
    // There is no result to return here: the outcome arrives through the entry points as a
    // purchased, pending, failed or cancelled notification.
    jnicall::CallStaticVoid(BillingClass(), "MakePurchase", kStringToVoid, productId);
}

void ConsumePurchaseJNI(const char* productId) {
    jnicall::CallStaticVoid(BillingClass(), "ConsumePurchase", kStringToVoid, productId);
}

void RestorePurchasesJNI() {
    jnicall::CallStaticVoid(BillingClass(), "GetAndRestorePurchasedItems", "()V");
}

void ReconnectInappBillingJNI() {
    jnicall::CallStaticVoid(BillingClass(), "ReconnectInappBilling", "()V");
}

std::string GetPriceJNI(const char* productId) {
    return jnicall::CallStaticString(BillingClass(), "GetPrice", kStringToString, productId);
}

void SetUserIDToInappManagerJNI(const char* userId) {
    // The id goes to the class named right now. Nothing in this file repeats the call after
    // SetBillingClass names another one.
    jnicall::CallStaticVoid(BillingClass(), "SetUserID", kStringToVoid, userId);
}

bool IsProductInventoryEmptyJNI() {
    return jnicall::CallStaticBool(BillingClass(), "IsProductInventoryEmpty", "()Z");
}

bool IsItemPurchasedJNI(const char* productId) {
    return jnicall::CallStaticBool(BillingClass(), "IsItemPurchased", "(Ljava/lang/String;)Z", productId);
}

int GetProductCountJNI() {
    return jnicall::CallStaticInt(BillingClass(), "GetProductCount", "()I");
}

// ---- Google Play billing ----

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductsLoadedCallBack(jni::Env*, jni::jobject) {
    // JNI binds a Java native method by the exported name: "Java_", then package, class and method
    // joined by underscores. Renaming one side alone makes the Java call fail with
    // UnsatisfiedLinkError.
    PostLoaded();
}

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductsLoadFailedCallBack(jni::Env* env, jni::jobject,
                                                                                 jni::jstring error) {
    PostText(kestova::kProductsLoadFailedNotification, env, error);
}

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasedCallBack(jni::Env* env, jni::jobject,
                                                                               jni::jstring productId) {
    PostProduct(kestova::kProductPurchasedNotification, env, productId);
}

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasePendingCallBack(jni::Env* env,
                                                                                     jni::jobject,
                                                                                     jni::jstring productId) {
    // The record is built just like that of a completed purchase, so the notification name alone
    // tells a listener that this one is still pending.
    PostProduct(kestova::kProductPurchasePendingNotification, env, productId);
}

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchaseFailedCallBack(jni::Env* env,
                                                                                    jni::jobject,
                                                                                    jni::jstring error) {
    PostError(kestova::kProductPurchaseFailedNotification, env, error);
}

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchaseCancelledCallBack(jni::Env* env,
                                                                                       jni::jobject,
                                                                                       jni::jstring error) {
    PostError(kestova::kProductPurchaseCancelledNotification, env, error);
}

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductReceiptAdapterCallBack(
    jni::Env* env, jni::jobject, jni::jstring productId, jni::jstring purchaseData, jni::jstring signature,
    jni::jstring priceInfo) {
    auto* record = new InAppPaymentTransaction();
    record->setProductIdentifier(ToNativeString(env, productId));
    // Kept in a variable because it fills two fields: the whole text becomes the receipt, and the
    // order id inside it the transaction identifier. Google Play's signature covers this exact
    // text, so trimming or reformatting it would make verification fail.
    std::string data = ToNativeString(env, purchaseData);
    record->setBase64Receipt(data);
    record->setTransactionIdentifier(OrderIdOf(data));
    record->setTransactionSignature(ToNativeString(env, signature));
    record->setGooglePriceInfo(ToNativeString(env, priceInfo));
    jnicall::PostFromJava(kestova::kProductReceiptNotification, record);
}

void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductRestoreFailedCallBack(jni::Env* env,
                                                                                   jni::jobject,
                                                                                   jni::jstring error) {
    PostText(kestova::kProductRestoreFailedNotification, env, error);
}

// ---- Amazon In-App Purchasing ----

void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductsLoadedCallBack(jni::Env*, jni::jobject) {
    PostLoaded();
}

void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductsLoadFailedCallBack(jni::Env* env,
                                                                                    jni::jobject,
                                                                                    jni::jstring error) {
    PostText(kestova::kProductsLoadFailedNotification, env, error);
}

void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchasedCallBack(jni::Env* env, jni::jobject,
                                                                                  jni::jstring productId) {
    PostProduct(kestova::kProductPurchasedNotification, env, productId);
}

void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchaseFailedCallBack(jni::Env* env,
                                                                                       jni::jobject,
                                                                                       jni::jstring error) {
    PostError(kestova::kProductPurchaseFailedNotification, env, error);
}

void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchaseCancelledCallBack(
    jni::Env* env, jni::jobject, jni::jstring error) {
    PostError(kestova::kProductPurchaseCancelledNotification, env, error);
}

void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductReceiptAdapterCallBack(
    jni::Env* env, jni::jobject, jni::jstring productId, jni::jstring receipt, jni::jstring signature,
    jni::jstring transactionId, jni::jstring amazonUserId) {
    // Amazon passes the transaction id as its own argument, so no JSON is parsed here, unlike in
    // the Google receipt. The Amazon user id is filled in, and no price information is.
    auto* record = new InAppPaymentTransaction();
    record->setProductIdentifier(ToNativeString(env, productId));
    record->setBase64Receipt(ToNativeString(env, receipt));
    record->setTransactionSignature(ToNativeString(env, signature));
    record->setTransactionIdentifier(ToNativeString(env, transactionId));
    record->setAmazonUserId(ToNativeString(env, amazonUserId));
    jnicall::PostFromJava(kestova::kProductReceiptNotification, record);
}

void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductRestoreFailedCallBack(jni::Env* env,
                                                                                      jni::jobject,
                                                                                      jni::jstring error) {
    // Restore failures travel as an engine string but purchase failures as a transaction record,
    // so a listener registered for both must not cast them alike.
    PostText(kestova::kProductRestoreFailedNotification, env, error);
}

ZBR_JNI_END
