/*
 * Points the web view at a real browser for one local server and turns what the page recorded into
 * test results. UseBrowserPage builds the settings, starts the browser and clears old evaluations;
 * the readers then look at the records gathered since, and UseStandInPageAgain ends the browser
 * mode.
 */
#include "support/BrowserPageKit.h"

namespace zbrtest {

webview::BrowserSettings BrowserSettingsFor(const LocalGameServer& server) {
    std::string certificate = LocalGameServer::CABundlePath();
    // Replaces what follows the last slash: "certs/ca.pem" becomes "certs/server.pem".
    certificate.replace(certificate.rfind('/') + 1, std::string::npos, "server.pem");
    webview::BrowserSettings settings;
    settings.trustedKeyHashes.push_back(webview::publicKeyHashOfCertificate(certificate));
    settings.bundleServer = server.BaseURL();
    return settings;
}

::testing::AssertionResult UseBrowserPage(const LocalGameServer& server) {
    const webview::BrowserSettings settings = BrowserSettingsFor(server);
    // front() is valid because BrowserSettingsFor pushes one hash in each case; an empty one means
    // that the key could not be read.
    if (settings.trustedKeyHashes.front().empty())
        return ::testing::AssertionFailure() << "the local game server's certificate has no readable key";
    webview::useBrowser(settings);
    std::string error;
    if (webview::startBrowser(&error).empty()) return ::testing::AssertionFailure() << error;
    webview::clearEvaluations();
    return ::testing::AssertionSuccess();
}

void UseStandInPageAgain() {
    // Outside browser mode nothing is touched, so a teardown may call this even when the browser
    // was never switched on.
    if (!webview::browserMode()) return;
    webview::clearEvaluations();
    webview::useStandInPage();
}

std::vector<std::string> ScriptFailures() {
    std::vector<std::string> failures;
    for (const webview::Evaluation& done : webview::evaluations())
        if (!done.ok) failures.push_back(done.kind + ": " + done.error + ": " + done.script);
    for (const std::string& error : webview::pageErrors()) failures.push_back(error);
    return failures;
}

::testing::AssertionResult LaunchRead(const webview::LaunchCheck& launch) {
    if (!launch.signatureValid) return ::testing::AssertionFailure() << "unsigned launch: " << launch.url;
    if (!launch.hasTimeStamp) return ::testing::AssertionFailure() << "no time stamp: " << launch.url;
    if (!launch.machineDataIsObject)
        return ::testing::AssertionFailure()
               << "machine data unreadable (\"" << launch.machineData << "\"): " << launch.url;
    // A launch without a machine signature passes; a signature that is present must be valid.
    if (launch.hasMachineSignature && !launch.machineSignatureValid)
        return ::testing::AssertionFailure() << "machine data mis-signed: " << launch.url;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SignedAndFresh(const std::vector<webview::ReceivedText>& texts) {
    int checked = 0;
    for (const webview::ReceivedText& text : texts) {
        if (!text.hasSignature) continue;
        ++checked;
        if (!text.signatureValid) return ::testing::AssertionFailure() << "signature differs: " << text.text;
        if (!text.timeStampRising) return ::testing::AssertionFailure() << "stale time stamp: " << text.text;
    }
    // Without this count a list of unsigned texts, or an empty one, would pass with nothing
    // checked.
    if (checked == 0) return ::testing::AssertionFailure() << "no signed text reached the page";
    return ::testing::AssertionSuccess();
}

}  // namespace zbrtest
