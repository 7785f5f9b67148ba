// The billing bridge: the chosen store class, its answers and the purchase callbacks.
#include "platform/InAppBillingJni.h"

#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "store/InAppPaymentTransaction.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using jni::Value;
using kestova::InAppPaymentTransaction;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

// The class names are written out here rather than taken from the kestova constants.
// TheAmazonQuestionDecidesTheClass passes in the constants and expects these texts back, so a
// changed constant fails there.
const char kGoogle[] = "com/zobrin/zbrjavalib/ZBRInAppBilling";
const char kAmazon[] = "com/zobrin/zbrjavalib/AmazonInAppBilling";
const char kUtil[] = "com/zobrin/zbrjavalib/ZBRUtil";

// A log built from this whole list also records a wrong or an additional notification from it, and
// the exact comparison of names() then fails. A log built from the expected name alone would miss
// that.
const std::vector<std::string> kNames = {
    "kProductsLoadedNotification",        "kProductsLoadFailedNotification",
    "kProductPurchasedNotification",      "kProductPurchasePendingNotification",
    "kProductPurchaseFailedNotification", "kProductPurchaseCancelledNotification",
    "kProductReceiptNotification",        "kProductRestoreFailedNotification",
};

// Gives null when the payload is null or of another type, so check the result before reading a
// field unless the type is already proved. The record is borrowed from the log and must not be
// used once the log is gone.
InAppPaymentTransaction* RecordOf(const NotificationLog::Delivery& delivery) {
    return dynamic_cast<InAppPaymentTransaction*>(delivery.payload);
}

// The alias below reuses this fixture under a second suite name, so the callback tests can be
// picked out with a filter such as InAppBillingJniThreads.* while sharing the same set-up and
// tear-down.
class InAppBillingJniTest : public zbrtest::JavaBridgeTest {
protected:
    // The chosen billing class is kept outside the fixture and outlives a test. Each test
    // therefore starts from the utility class, whatever an earlier one chose.
    void SetUp() override {
        zbrtest::JavaBridgeTest::SetUp();
        SetBillingClass(kestova::kBillingUtilityClass);
    }
    // Puts the choice back before the base fixture is torn down, in the reverse of the order in
    // SetUp, so a test that chose a store class does not hand it on to the next suite.
    void TearDown() override {
        SetBillingClass(kestova::kBillingUtilityClass);
        zbrtest::JavaBridgeTest::TearDown();
    }
};
using InAppBillingJniThreads = InAppBillingJniTest;

// Every wrapper with the Java method, signature and arguments it must use.
struct WrapperCase {
    // Appears only in failure messages, to tell which row of the table failed.
    const char* label;
    std::function<void()> call;
    const char* method;
    const char* signature;
    // The expected arguments in call order; an empty list means that the Java method takes none.
    std::vector<Value> args;
};

std::vector<WrapperCase> WrapperCases() {
    // Static because the returned cases keep a bare pointer to this text. A local array would be
    // gone by the time the test reads the signature.
    static const char kText[] = "(Ljava/lang/String;)Ljava/lang/String;";
    return {
        {"query",
         [] {
             // The array is built inside the lambda, so each run of the case passes a new one. Two
             // ids are used so that the comparison with the StringArray below checks order as well
             // as content.
             engine::Array* ids = engine::Array::create();
             ids->addObject(engine::String::create("coins.1"));
             ids->addObject(engine::String::create("coins.2"));
             QueryProductDetailsJNI(ids);
         },
         "QueryProductDetails",
         "([Ljava/lang/String;)V",
         {Value(jni::StringArray{"coins.1", "coins.2"})}},
        {"exists", [] { ProductExistJNI("p"); }, "ProductExist", "(Ljava/lang/String;)Z", {Value("p")}},
        {"title", [] { GetTitleJNI("p"); }, "GetTitle", kText, {Value("p")}},
        {"description", [] { GetDescriptionJNI("p"); }, "GetDescription", kText, {Value("p")}},
        {"local price", [] { GetLocalPriceJNI("p"); }, "GetLocalPrice", kText, {Value("p")}},
        {"symbol", [] { GetPriceLocalSymbolJNI("p"); }, "GetPriceLocalSymbol", kText, {Value("p")}},
        {"currency", [] { GetCurrencyCodeJNI("p"); }, "GetCurrencyCode", kText, {Value("p")}},
        {"purchase", [] { MakePurchaseJNI("p"); }, "MakePurchase", "(Ljava/lang/String;)V", {Value("p")}},
        {"consume",
         [] { ConsumePurchaseJNI("p"); },
         "ConsumePurchase",
         "(Ljava/lang/String;)V",
         {Value("p")}},
        {"restore", [] { RestorePurchasesJNI(); }, "GetAndRestorePurchasedItems", "()V", {}},
        {"reconnect", [] { ReconnectInappBillingJNI(); }, "ReconnectInappBilling", "()V", {}},
        {"price", [] { GetPriceJNI("p"); }, "GetPrice", kText, {Value("p")}},
        {"user",
         [] { SetUserIDToInappManagerJNI("u1"); },
         "SetUserID",
         "(Ljava/lang/String;)V",
         {Value("u1")}},
        {"inventory", [] { IsProductInventoryEmptyJNI(); }, "IsProductInventoryEmpty", "()Z", {}},
        {"purchased",
         [] { IsItemPurchasedJNI("p"); },
         "IsItemPurchased",
         "(Ljava/lang/String;)Z",
         {Value("p")}},
        {"count", [] { GetProductCountJNI(); }, "GetProductCount", "()I", {}},
    };
}

TEST_F(InAppBillingJniTest, WrappersCallTheChosenBillingClass) {
    for (const char* billing : {kGoogle, kAmazon}) {
        EXPECT_EQ(SetBillingClass(billing), billing);
        for (const WrapperCase& c : WrapperCases()) {
            // A method exists on the Java side only once an answer is registered; otherwise the
            // wrapper makes no call, as the next test shows. The empty Value will do for every
            // return type here, because the results are thrown away.
            control::registerAnswer(billing, c.method, c.signature, Value());
            // Without this, the calls of earlier rows would still be in the record and the count
            // of one below would fail from the second row on.
            control::clearRecordedCalls();
            c.call();
            std::vector<control::RecordedCall> calls = control::recordedCalls();
            // An ASSERT, because the lines after it read calls[0], which does not exist if the
            // wrapper made no call.
            ASSERT_EQ(calls.size(), 1u) << billing << " " << c.label;
            EXPECT_EQ(calls[0].className, billing) << c.label;
            EXPECT_EQ(calls[0].methodName, c.method) << c.label;
            EXPECT_EQ(calls[0].signature, c.signature) << c.label;
            EXPECT_EQ(calls[0].args, c.args) << c.label;
        }
    }
}

TEST_F(InAppBillingJniTest, BeforeAChoiceOrWithoutMethodsNothingIsCalled) {
    // The utility class has no billing methods; neither has a Java side without billing.
    for (const char* billing : {kestova::kBillingUtilityClass, kGoogle}) {
        SetBillingClass(billing);
        // No answer is registered for either class in this test, so each wrapper looks for a
        // method that is not there and must return without calling Java.
        for (const WrapperCase& c : WrapperCases()) c.call();
        EXPECT_TRUE(control::recordedCalls().empty()) << billing;
        // These four cover the kinds of result a wrapper gives back when the method is missing:
        // false for a question, an empty text for a string and 0 for a count.
        EXPECT_FALSE(ProductExistJNI("p"));
        EXPECT_EQ(GetTitleJNI("p"), "");
        EXPECT_EQ(GetLocalPriceJNI("p"), "");
        EXPECT_EQ(GetProductCountJNI(), 0);
    }
}

TEST_F(InAppBillingJniTest, AnswersComeBackFromTheBillingClass) {
    SetBillingClass(kGoogle);
    control::registerAnswer(kGoogle, "ProductExist", "(Ljava/lang/String;)Z", Value(true));
    control::registerAnswer(kGoogle, "GetLocalPrice", "(Ljava/lang/String;)Ljava/lang/String;",
                            Value("4.99"));
    // The three escaped bytes are one non-ASCII character in UTF-8. The text has to come back byte
    // for byte, which a conversion that handled only ASCII would not manage.
    control::registerAnswer(kGoogle, "GetPriceLocalSymbol", "(Ljava/lang/String;)Ljava/lang/String;",
                            Value("4,99 \xe2\x82\xac"));
    control::registerAnswer(kGoogle, "GetTitle", "(Ljava/lang/String;)Ljava/lang/String;", Value());
    control::registerAnswer(kGoogle, "GetProductCount", "()I", Value(12));
    EXPECT_TRUE(ProductExistJNI("coins.1"));
    EXPECT_EQ(GetLocalPriceJNI("coins.1"), "4.99");
    EXPECT_EQ(GetPriceLocalSymbolJNI("coins.1"), "4,99 \xe2\x82\xac");
    EXPECT_EQ(GetTitleJNI("coins.1"), "");  // a null title
    EXPECT_EQ(GetProductCountJNI(), 12);
}

TEST_F(InAppBillingJniTest, TheAmazonQuestionDecidesTheClass) {
    // As the store chooses: Amazon only when the utility class says so.
    auto choose = [] {
        // Asks the utility class anew at each call and returns the name that SetBillingClass
        // reports as chosen, so the expectations below check the answer and the choice together.
        return SetBillingClass(IsAmazonAppJNI() ? kestova::kAmazonBillingClass
                                                : kestova::kGoogleBillingClass);
    };
    EXPECT_EQ(choose(), kGoogle);  // no IsAmazonApp
    control::registerAnswer(kUtil, "IsAmazonApp", "()Z", Value(true));
    EXPECT_EQ(choose(), kAmazon);
    control::registerAnswer(kUtil, "IsAmazonApp", "()Z", Value(false));
    EXPECT_EQ(choose(), kGoogle);
    // Three choices but two recorded calls: the first was made before IsAmazonApp was registered,
    // so it counted as "no" without reaching Java. The other two show that the answer is asked for
    // each time and not kept.
    EXPECT_EQ(CallCount(kUtil, "IsAmazonApp"), 2u);
}

TEST_F(InAppBillingJniTest, AnEmptyProductListIsAnEmptyArray) {
    SetBillingClass(kGoogle);
    control::registerAnswer(kGoogle, "QueryProductDetails", "([Ljava/lang/String;)V", Value());
    QueryProductDetailsJNI(engine::Array::create());
    // A null list must take the same path as an empty one: Java still gets its call, with an array
    // of length zero and not a null argument.
    QueryProductDetailsJNI(nullptr);
    std::vector<control::RecordedCall> calls = control::recordedCallsTo(kGoogle, "QueryProductDetails");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0], Value(jni::StringArray{}));
    EXPECT_EQ(calls[1].args[0], Value(jni::StringArray{}));
}

// ---- Entry points ----

struct EntryCase {
    const char* label;
    std::function<void()> call;  // on a billing thread
    const char* notification;
    // Runs after the main loop has delivered the notification and while the log is still alive,
    // since the payload belongs to the log.
    std::function<void(const NotificationLog::Delivery&)> check;
};

// A failed ASSERT in a helper leaves the helper only; the calling test goes on. The type is
// checked first so that a payload of another class is not read as text.
void ExpectText(const NotificationLog::Delivery& delivery, const std::string& text) {
    ASSERT_NE(dynamic_cast<engine::String*>(delivery.payload), nullptr);
    EXPECT_EQ(NotificationLog::TextOf(delivery), text);
}

// One of the two texts is filled by the callback. A purchase sets the product id and keeps the
// default "Unknown Error"; a failure or a cancellation sets the error and leaves the product id
// empty. Receipt, transaction id and price stay at their empty values in both forms.
void ExpectRecord(const NotificationLog::Delivery& delivery, const std::string& product,
                  const std::string& error) {
    InAppPaymentTransaction* record = RecordOf(delivery);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getProductIdentifier(), product);
    EXPECT_EQ(record->getErrorDescription(), error);
    EXPECT_EQ(record->getBase64Receipt(), "");
    EXPECT_EQ(record->getTransactionIdentifier(), "");
    EXPECT_EQ(record->getPrice(), 0);
}

std::vector<EntryCase> EntryCases() {
    using namespace std::placeholders;
    std::vector<EntryCase> cases;
    // Holds the callbacks that both store classes have. The pending callback is used for Google
    // only, so it is not a member and gets its own case after the loop.
    struct Class {
        const char* name;
        void (*loaded)(jni::Env*, jni::jobject);
        void (*loadFailed)(jni::Env*, jni::jobject, jni::jstring);
        void (*purchased)(jni::Env*, jni::jobject, jni::jstring);
        void (*failed)(jni::Env*, jni::jobject, jni::jstring);
        void (*cancelled)(jni::Env*, jni::jobject, jni::jstring);
        void (*restoreFailed)(jni::Env*, jni::jobject, jni::jstring);
    };
    // The addresses must follow the order of the members. The last five members have the same
    // type, so two swapped lines would still compile and would show up only as a wrong
    // notification name.
    const Class classes[] = {
        {"google", &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductsLoadedCallBack,
         &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductsLoadFailedCallBack,
         &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasedCallBack,
         &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchaseFailedCallBack,
         &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchaseCancelledCallBack,
         &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductRestoreFailedCallBack},
        {"amazon", &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductsLoadedCallBack,
         &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductsLoadFailedCallBack,
         &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchasedCallBack,
         &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchaseFailedCallBack,
         &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchaseCancelledCallBack,
         &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductRestoreFailedCallBack},
    };
    // Seven cases for each of the two classes and one pending case make fifteen. The lambdas
    // capture c by value because they run after this function has returned and the classes array
    // is gone.
    for (const Class& c : classes) {
        cases.push_back({c.name, [c] { control::callNativeOnJavaThread(c.loaded); },
                         "kProductsLoadedNotification",
                         [](const NotificationLog::Delivery& d) { ExpectText(d, "Success"); }});
        cases.push_back({c.name, [c] { control::callNativeOnJavaThread(c.loadFailed, "no network"); },
                         "kProductsLoadFailedNotification",
                         [](const NotificationLog::Delivery& d) { ExpectText(d, "no network"); }});
        cases.push_back(
            {c.name, [c] { control::callNativeOnJavaThread(c.purchased, "coins.1"); },
             "kProductPurchasedNotification",
             [](const NotificationLog::Delivery& d) { ExpectRecord(d, "coins.1", "Unknown Error"); }});
        cases.push_back({c.name, [c] { control::callNativeOnJavaThread(c.failed, "declined"); },
                         "kProductPurchaseFailedNotification",
                         [](const NotificationLog::Delivery& d) { ExpectRecord(d, "", "declined"); }});
        cases.push_back({c.name, [c] { control::callNativeOnJavaThread(c.cancelled, "user cancelled"); },
                         "kProductPurchaseCancelledNotification",
                         [](const NotificationLog::Delivery& d) { ExpectRecord(d, "", "user cancelled"); }});
        // A restore failure has the same form as a load failure.
        cases.push_back({c.name, [c] { control::callNativeOnJavaThread(c.restoreFailed, "restore failed"); },
                         "kProductRestoreFailedNotification",
                         [](const NotificationLog::Delivery& d) { ExpectText(d, "restore failed"); }});
        // A null Java string is an empty text, never a crash.
        cases.push_back({c.name, [c] { control::callNativeOnJavaThread(c.purchased, nullptr); },
                         "kProductPurchasedNotification",
                         [](const NotificationLog::Delivery& d) { ExpectRecord(d, "", "Unknown Error"); }});
    }
    cases.push_back(
        {"google",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasePendingCallBack, "coins.2");
         },
         "kProductPurchasePendingNotification",
         [](const NotificationLog::Delivery& d) { ExpectRecord(d, "coins.2", "Unknown Error"); }});
    return cases;
}

TEST_F(InAppBillingJniThreads, EveryCallbackPostsItsNotificationFromTheBillingThread) {
    for (const EntryCase& c : EntryCases()) {
        // A new log for each case, so that the deliveries of one case cannot be counted in the
        // next.
        NotificationLog log(kNames);
        long pooled = static_cast<long>(engine::AutoreleasePool::shared().pending());
        c.call();
        // The pool is shared by the whole process, so an object that the callback left in it from
        // the billing thread would raise this count. The callback has to hand its payload over
        // without using the pool.
        EXPECT_EQ(static_cast<long>(engine::AutoreleasePool::shared().pending()), pooled) << c.label;
        EXPECT_TRUE(log.deliveries().empty()) << "delivered before the main loop ran";
        zbrtest::DeliverNotifications();
        // Comparing the whole list proves that exactly one notification came, which also makes the
        // reads of deliveries()[0] below valid.
        ASSERT_EQ(log.names(), std::vector<std::string>{c.notification}) << c.label;
        c.check(log.deliveries()[0]);
        // The recorder now holds the only reference left.
        EXPECT_EQ(log.deliveries()[0].payload->retainCount(), 1u) << c.label << " " << c.notification;
    }
}

struct ReceiptCase {
    const char* label;
    const char* purchaseData;
    // The id expected in the record; an empty text means that the purchase data gives none.
    const char* transactionId;
};

TEST_F(InAppBillingJniThreads, GoogleReceiptsCarryTheOrderIdWhenThePurchaseDataHasOne) {
    // The id is taken only when the data parses as a JSON object whose orderId is a string. So the
    // array ["GPA.1"] and the number 12345 both give an empty transaction id, and the receipt is
    // still posted.
    const ReceiptCase cases[] = {
        {"order id", R"({"orderId":"GPA.1234-5678","packageName":"com.zobrin.bingo","purchaseToken":"tok"})",
         "GPA.1234-5678"},
        {"not JSON", "this is not json", ""},
        {"not an object", R"(["GPA.1"])", ""},
        {"no order id", R"({"packageName":"x"})", ""},
        {"order id not a string", R"({"orderId":12345})", ""},
        {"empty", "", ""},
        {"cut short", R"({"orderId":"GPA.1)", ""},
    };
    for (const ReceiptCase& c : cases) {
        NotificationLog log({"kProductReceiptNotification"});
        // The capture has to start before the callback runs, or lines written during the callback
        // would escape the check at the end of the loop.
        engine::hosttest::LogCapture lines;
        control::callNativeOnJavaThread(
            &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductReceiptAdapterCallBack, "coins.1",
            c.purchaseData, "SIGNATURE==", "{\"price\":\"4.99\"}");
        zbrtest::DeliverNotifications();
        ASSERT_EQ(log.deliveries().size(), 1u) << c.label;
        InAppPaymentTransaction* record = RecordOf(log.deliveries()[0]);
        ASSERT_NE(record, nullptr) << c.label;
        EXPECT_EQ(record->getProductIdentifier(), "coins.1") << c.label;
        // The purchase data is passed on exactly as it came, even when it could not be parsed;
        // only the transaction id depends on its content.
        EXPECT_EQ(record->getBase64Receipt(), c.purchaseData) << c.label;
        EXPECT_EQ(record->getTransactionIdentifier(), c.transactionId) << c.label;
        EXPECT_EQ(record->getTransactionSignature(), "SIGNATURE==") << c.label;
        EXPECT_EQ(record->getGooglePriceInfo(), "{\"price\":\"4.99\"}") << c.label;
        EXPECT_EQ(record->getAmazonUserId(), "") << c.label;
        EXPECT_EQ(record->getErrorDescription(), "Unknown Error") << c.label;
        // Receipts never reach the log.
        for (const std::string& line : lines.lines()) {
            EXPECT_EQ(line.find("SIGNATURE"), std::string::npos) << line;
            // An empty text is found at position 0 of any line, so for the "empty" case the check
            // below would fail on whatever was logged.
            if (*c.purchaseData) {
                EXPECT_EQ(line.find(c.purchaseData), std::string::npos) << line;
            }
        }
    }
}

TEST_F(InAppBillingJniThreads, AmazonReceiptsTakeTheirTextsInOrder) {
    NotificationLog log({"kProductReceiptNotification"});
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductReceiptAdapterCallBack, "coins.1",
        "amazon-receipt", "third", "txn-9", "amzn-user");
    // All five texts are null. The callback must still post a record, and a field such as the
    // receipt then reads as an empty text.
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductReceiptAdapterCallBack, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    zbrtest::DeliverNotifications();
    ASSERT_EQ(log.deliveries().size(), 2u);
    InAppPaymentTransaction* record = RecordOf(log.deliveries()[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getProductIdentifier(), "coins.1");
    EXPECT_EQ(record->getBase64Receipt(), "amazon-receipt");
    // The third text is the signature for both stores. After it the orders differ: Amazon sends
    // the transaction id and the user id, while Google sends the price information and its
    // transaction id comes from the purchase data.
    EXPECT_EQ(record->getTransactionSignature(), "third");
    EXPECT_EQ(record->getTransactionIdentifier(), "txn-9");
    EXPECT_EQ(record->getAmazonUserId(), "amzn-user");
    EXPECT_EQ(record->getGooglePriceInfo(), "");
    ASSERT_NE(RecordOf(log.deliveries()[1]), nullptr);
    EXPECT_EQ(RecordOf(log.deliveries()[1])->getBase64Receipt(), "");
}

TEST_F(InAppBillingJniThreads, CallbacksPostedTwiceAreDeliveredTwiceInOrder) {
    NotificationLog log(kNames);
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasedCallBack, "a");
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasedCallBack, "b");
    // A callback of another kind is put last to show that the order holds across notification
    // names and that the two purchases are not merged into one.
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductsLoadedCallBack);
    zbrtest::DeliverNotifications();
    ASSERT_EQ(log.names(),
              (std::vector<std::string>{"kProductPurchasedNotification", "kProductPurchasedNotification",
                                        "kProductsLoadedNotification"}));
    EXPECT_EQ(RecordOf(log.deliveries()[0])->getProductIdentifier(), "a");
    EXPECT_EQ(RecordOf(log.deliveries()[1])->getProductIdentifier(), "b");
}

}  // namespace
