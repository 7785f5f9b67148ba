"""E-mail accounts: an account table of address, password (kept only as a
salted digest), verified flag and owner (blob id and KS id).

"Web.signup" (e-mail, password, previous e-mail, blob id, KS id, platform,
version) makes the account for the owner; with a previous e-mail it changes
that address, but only when the previous account is owned by the same blob
id and KS id. "Web.signin" (e-mail, password, blob id, KS id, platform,
version) checks the password. Both answer {"status": "200", "data":
{"email", "verified", "blobId"}} and record the address as just proven for
that blob and KS id (social_login.py links an "email" login only then);
a taken address answers "409", a wrong password or unknown address "401".
"Web.checkIsEmailVerified" (KS id, e-mail) answers "verified" 0 or 1 (also
under "data").
"Web.unlinkEmail" (e-mail, "", KS id, platform, version) drops an account
the KS id owns. "Game.sendEmail" (blob id, e-mail, platform, version) and
"Web.forgotPassword" (e-mail, platform, version) answer "200" (the latter
whether or not the address exists, so it tells nobody which addresses are
known). "Web.logout" (e-mail, blob id, KS id, platform, version) ends the
proof of the sign-in.

Kept under "web_accounts": {"accounts": {address: {"salt", "digest",
"verified", "owner": [blob id, KS id]}}, "proven": [[address, blob, KS id]],
"mails": [...], "resets": [...]}.

Both answers also carry, at the top level, what the game's e-mail widget
reads: "verified" (the account's flag), "remainingTime" (seconds left to
verify: 0 once verified, else the verification window),
"immediateVerificationRequired" (false), and for "Web.signin" "isNew" (true
while no game account has the e-mail login linked, as social_login.py
keeps it).

Scripted action members read here:
  verified       the verified flag an account gets at sign-up (default 0)
  remainingTime  the "remainingTime" to answer instead
  immediate      the "immediateVerificationRequired" to answer instead
  isNew          the "isNew" to answer instead
"""

import hashlib
import os

from handlers import RpcError

STATE_KEY = "web_accounts"


def state(context):
    # Callers hold state_lock.
    return context.server.state.setdefault(
        STATE_KEY, {"accounts": {}, "proven": [], "mails": [], "resets": []})


def texts(params, count):
    if not isinstance(params, list) or len(params) < count:
        raise RpcError(-32602, "Invalid params.")
    out = []
    for value in params[:count]:
        if isinstance(value, bool) or not isinstance(value, (str, int, float)):
            raise RpcError(-32602, "Invalid params.")
        out.append(value if isinstance(value, str) else str(value))
    return out


def digest(salt, password):
    return hashlib.sha256((salt + "|" + password).encode("utf-8")).hexdigest()


# Seconds an unverified address has to be verified.
VERIFICATION_WINDOW = 172800


def answer(address, account, context=None, signin=False):
    action = (context.action if context else None) or {}
    verified = account["verified"]
    reply = {"status": "200", "data": {"email": address, "verified": verified,
                                       "blobId": account["owner"][0]},
             "verified": str(verified),
             "remainingTime": str(action.get("remainingTime", 0 if verified else VERIFICATION_WINDOW)),
             "immediateVerificationRequired": bool(action.get("immediate", False))}
    if signin:
        owners = context.server.state.get("social_login", {}).get("owners", {})
        reply["isNew"] = bool(action.get("isNew", ("email|" + address) not in owners))
    return reply


def prove(social, address, blob, ks_id):
    proof = [address, blob, ks_id]
    if proof not in social["proven"]:
        social["proven"].append(proof)


def signup(params, context):
    address, password, previous, blob, ks_id = texts(params, 7)[:5]
    if not address or not password or not blob:
        return {"status": "400", "message": "Missing e-mail, password or account."}
    with context.server.state_lock:
        web = state(context)
        accounts = web["accounts"]
        if address in accounts:
            return {"status": "409", "message": "The e-mail is already registered."}
        if previous:
            old = accounts.get(previous)
            if not old or old["owner"] != [blob, ks_id]:
                return {"status": "403", "message": "The previous e-mail is not this account's."}
            del accounts[previous]
        salt = os.urandom(8).hex()
        account = {"salt": salt, "digest": digest(salt, password),
                   "verified": int((context.action or {}).get("verified", 0)), "owner": [blob, ks_id]}
        accounts[address] = account
        prove(web, address, blob, ks_id)
        return answer(address, account, context)


def signin(params, context):
    address, password, blob, ks_id = texts(params, 6)[:4]
    with context.server.state_lock:
        web = state(context)
        account = web["accounts"].get(address)
        if not account or account["digest"] != digest(account["salt"], password):
            return {"status": "401", "message": "Wrong e-mail or password."}
        prove(web, address, blob, ks_id)
        return answer(address, account, context, signin=True)


def check_verified(params, context):
    ks_id, address = texts(params, 2)
    with context.server.state_lock:
        account = state(context)["accounts"].get(address)
        if not account or account["owner"][1] != ks_id:
            return {"status": "404", "message": "Unknown e-mail."}
        # The client reads the flag at the top; "data" keeps it for older readers.
        return {"status": "200", "verified": account["verified"], "data": {"verified": account["verified"]}}


def unlink(params, context):
    address, _, ks_id = texts(params, 5)[:3]
    with context.server.state_lock:
        web = state(context)
        account = web["accounts"].get(address)
        if not account or account["owner"][1] != ks_id:
            return {"status": "403", "message": "The e-mail is not this account's."}
        del web["accounts"][address]
        web["proven"] = [p for p in web["proven"] if p[0] != address]
        return {"status": "200"}


def send_email(params, context):
    blob, address = texts(params, 4)[:2]
    with context.server.state_lock:
        web = state(context)
        account = web["accounts"].get(address)
        if not account or account["owner"][0] != blob:
            return {"status": "404", "message": "Unknown e-mail."}
        web["mails"].append(address)
        return {"status": "200"}


def forgot_password(params, context):
    address = texts(params, 3)[0]
    with context.server.state_lock:
        web = state(context)
        if address in web["accounts"]:
            web["resets"].append(address)
    return {"status": "200"}


def logout(params, context):
    address, blob, ks_id = texts(params, 5)[:3]
    with context.server.state_lock:
        web = state(context)
        web["proven"] = [p for p in web["proven"] if p != [address, blob, ks_id]]
    return {"status": "200"}


HANDLERS = {
    "Web.signup": signup,
    "Web.signin": signin,
    "Web.checkIsEmailVerified": check_verified,
    "Web.unlinkEmail": unlink,
    "Game.sendEmail": send_email,
    "Web.forgotPassword": forgot_password,
    "Web.logout": logout,
}
