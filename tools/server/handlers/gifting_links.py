"""Gifting links made for shares.

"Gifting.createGiftingLink"  params: user (blob id), the link request (the object or
    its JSON text) {"eventID" (number), "type" (text), "shareLink" (text), "level"
    (number)}, store platform, game version. Answers {"status": "200",
    "data": {"giftLinkId": n, "shortUrl": "https://zbr.example/g/<n>"}} with
    a new n per call (from 1001). Kept per user as "gifting_links":
    {user: {"created": [{"giftLinkId", "request"}], "enabled": [...]}}.
"Gifting.enableGiftingLink"  params: user, {"giftLinkId" (number), "medium"
    (text)} (object or text), platform, version. Keeps {"giftLinkId", "medium"}
    under "enabled" and answers {"status": "200"}.

Parameters of the wrong kind give -32602 "Invalid params." and keep nothing.
Action member `no_link`: the create call answers {"status": "failed"} without
"data" and makes no link. The generic actions (rpc_error, drop, bad_hash,
delay_ms) apply as well.
"""

import json

from handlers import RpcError

STATE_KEY = "gifting_links"
FIRST_LINK_ID = 1001
SHORT_URL = "https://zbr.example/g/%d"


def invalid():
    return RpcError(-32602, "Invalid params.")


def text_param(params, index):
    value = params[index] if isinstance(params, list) and len(params) > index else None
    if not isinstance(value, str) or not value:
        raise invalid()
    return value


def object_param(params, index, members):
    # The client sends a parameter that is JSON text as the JSON value itself.
    value = params[index] if isinstance(params, list) and len(params) > index else None
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            raise invalid()
    if not isinstance(value, dict):
        raise invalid()
    for name, kinds in members.items():
        member = value.get(name)
        if isinstance(member, bool) or not isinstance(member, kinds):
            raise invalid()
    return value


def record(context, user):
    # Callers hold state_lock.
    links = context.server.state.setdefault(STATE_KEY, {})
    return links.setdefault(user, {"created": [], "enabled": []})


def create_link(params, context):
    user = text_param(params, 0)
    request = object_param(params, 1, {"eventID": int, "type": str, "shareLink": str, "level": int})
    text_param(params, 2)
    text_param(params, 3)
    if context.action.get("no_link"):
        return {"status": "failed"}
    with context.server.state_lock:
        counter = context.server.state.setdefault(STATE_KEY + "_next", [FIRST_LINK_ID])
        link_id = counter[0]
        counter[0] += 1
        record(context, user)["created"].append({"giftLinkId": link_id, "request": request})
    return {"status": "200", "data": {"giftLinkId": link_id, "shortUrl": SHORT_URL % link_id}}


def enable_link(params, context):
    user = text_param(params, 0)
    shared = object_param(params, 1, {"giftLinkId": int, "medium": str})
    text_param(params, 2)
    text_param(params, 3)
    with context.server.state_lock:
        record(context, user)["enabled"].append({"giftLinkId": shared["giftLinkId"],
                                                 "medium": shared["medium"]})
    return {"status": "200"}


HANDLERS = {
    "Gifting.createGiftingLink": create_link,
    "Gifting.enableGiftingLink": enable_link,
}
