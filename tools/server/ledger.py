"""Each request key applied once per player, and the ledger of what every call changed.

A call may carry the query parameter "requestKey": a text the client makes
once per change it asks for and sends again, unchanged, with every resend of
that same request. The first call with a key that a handler answers with a
result is applied; every later call of that player with the same key gets
that first result again and changes nothing. A handler's error object (or a
scripted "rpc_error" or "result", which stand for a server that failed
before applying anything) leaves the key unused, so the next try is applied.
A key that comes back with another method or other parameters is a client
fault: -32602 "Request key already used by another request.", nothing
changed. A call without the parameter is applied as it always was.

The player is the call's "blob_id" query parameter, else its first
parameter (a text or a number), else "".

The ledger lists every change a JSON-RPC call made to what a player holds, in
the order they were made. What a player holds is what the handler modules
report through their holdings(state) hook: player.py's record and the
claims other modules keep outside it. Each entry is

    {"player": <id>, "key": <request key or null>, "method": <method>,
     "changes": {<name>: <change>}}

where a change of a number is the amount added (negative for a debit) and
any other change is {"from": <before or null>, "to": <after or null>}. A call
that changed nothing adds no entry. The ledger and the used keys live in the
server's state, so they last until a reset (or until the server stops: it
keeps nothing on disk, the player records included).
"""

import copy

from handlers import RpcError

LEDGER_KEY = "ledger"
KEYS_KEY = "request_keys"
QUERY_NAME = "requestKey"


def request_key(query):
    """The call's request key, or None without one."""
    key = query.get(QUERY_NAME)
    return key if key else None


def player_of(query, params):
    blob = query.get("blob_id")
    if blob:
        return blob
    first = params[0] if isinstance(params, list) and params else None
    if isinstance(first, bool) or not isinstance(first, (str, int, float)):
        return ""
    return str(first)


def holdings(server, hooks):
    """What every player holds now, as {player: {name: value}}: a copy."""
    held = {}
    with server.state_lock:
        for hook in hooks:
            for player, values in hook(server.state).items():
                held.setdefault(player, {}).update(values)
        return copy.deepcopy(held)


def change_of(before, after):
    numbers = all(isinstance(value, (int, float)) and not isinstance(value, bool)
                  for value in (before, after) if value is not None)
    if numbers:
        difference = (after or 0) - (before or 0)
        if isinstance(difference, float):
            difference = round(difference, 9)
            if difference.is_integer():
                difference = int(difference)
        return difference if difference != 0 else None
    return {"from": before, "to": after}


def changes(before, after):
    """{player: {name: change}} of what differs between two holdings."""
    found = {}
    for player in sorted(set(before) | set(after)):
        old, new = before.get(player, {}), after.get(player, {})
        for name in sorted(set(old) | set(new)):
            if old.get(name) == new.get(name):
                continue
            change = change_of(old.get(name), new.get(name))
            if change is not None:
                found.setdefault(player, {})[name] = change
    return found


def note(server, key, method, found):
    if not found:
        return
    with server.state_lock:
        ledger = server.state.setdefault(LEDGER_KEY, [])
        for player, named in found.items():
            ledger.append({"player": player, "key": key, "method": method, "changes": named})


def remembered(server, player, key, method, params):
    """The first result of the player's key, None when the key is new; RpcError when
    the key came with another request."""
    with server.state_lock:
        first = server.state.get(KEYS_KEY, {}).get(player, {}).get(key)
        if first is None:
            return None
        if first["method"] != method or first["params"] != params:
            raise RpcError(-32602, "Request key already used by another request.")
        return copy.deepcopy(first["result"])


def remember(server, player, key, method, params, result):
    with server.state_lock:
        server.state.setdefault(KEYS_KEY, {}).setdefault(player, {})[key] = {
            "method": method, "params": copy.deepcopy(params), "result": copy.deepcopy(result)}


def apply_once(server, query, request, method, run):
    """The call's result: run() applied once per request key, its changes noted.
    The caller holds server.apply_lock, so no other call changes anything meanwhile."""
    key = request_key(query)
    params = request.get("params")
    player = player_of(query, params)
    if key is not None:
        first = remembered(server, player, key, method, params)
        if first is not None:
            return first
    before = holdings(server, server.holding_hooks)
    try:
        result = run()
    finally:
        note(server, key, method, changes(before, holdings(server, server.holding_hooks)))
    if key is not None:
        remember(server, player, key, method, params, result)
    return result
