"""The campaign service beside the game server: the attribution reports.

"/confirmCampaign.php" (the first report of an install) and
"/updateAttribution.php" (the first after an app update) take a body in
standard form encoding (application/x-www-form-urlencoded: "name=value"
pairs joined by "&", each side percent-encoded, "+" a space). The fields
"userID", "appID", "appPlatform", "appVersionNumber", "trackingID" and
"af_data" are expected, in that order; the service keeps every report it
took, decoded, until a reset, and answers with what it read: the JSON
object {"status": "OK", "fields": [[name, value], ...]}. A body of another content
type, one that does not decode as UTF-8 or one that lacks a field answers
400 "BAD REQUEST". The transfer failure the client acts on ("ERROR") is the
generic "drop" action (or a "body" of "ERROR").

Scripted action members: the generic ones ("body", "status", "drop",
"delay_ms").
"""

from handlers import decoded_form

STATE_KEY = "campaign"
FIELDS = ("userID", "appID", "appPlatform", "appVersionNumber", "trackingID", "af_data")
def reports(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"reports": []})["reports"]


def report(path):
    def handle(context):
        pairs = decoded_form(context)
        if pairs is None or [name for name, _ in pairs] != list(FIELDS):
            return 400, "BAD REQUEST"
        # Lists, not tuples: the state file gives back what was kept.
        fields = [list(pair) for pair in pairs]
        with context.server.state_lock:
            reports(context).append({"path": path, "fields": fields})
        return 200, {"status": "OK", "fields": fields}
    return handle


POST_HANDLERS = {
    "/confirmCampaign.php": report("/confirmCampaign.php"),
    "/updateAttribution.php": report("/updateAttribution.php"),
}
