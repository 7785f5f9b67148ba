"""The start-up calls that no other module answers: the push registration id
sent at the end of loading.

  "User.setApnsKey"  params: blob id, platform name ("iOS", "android",
      "amazon"), push registration id (not empty). The id is kept per blob id
      until a reset; the answer is {"status": "200"}.
Parameters of the wrong kind give -32602 "Invalid params.".
"""

from handlers import RpcError

STATE_KEY = "startup"
PLATFORM_NAMES = ("iOS", "android", "amazon")


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(STATE_KEY, {"push_ids": {}})


def set_apns_key(params, context):
    """params: blob id, platform name, push registration id."""
    if not isinstance(params, list) or len(params) < 3:
        raise RpcError(-32602, "Invalid params.")
    blob, platform, registration = params[:3]
    if not all(isinstance(value, str) for value in (blob, platform, registration)):
        raise RpcError(-32602, "Invalid params.")
    if not blob or platform not in PLATFORM_NAMES or not registration:
        raise RpcError(-32602, "Invalid params.")
    with context.server.state_lock:
        state(context)["push_ids"][blob] = {"platform": platform, "id": registration}
    return {"status": "200"}


HANDLERS = {
    "User.setApnsKey": set_apns_key,
}
