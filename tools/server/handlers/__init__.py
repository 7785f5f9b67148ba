"""JSON-RPC method handlers of the local game server, one module per area.

Each module may define:
  HANDLERS: dict of JSON-RPC method name -> function(params, context) -> result
            (raise handlers.RpcError(code, message) for an error object)
  CLUB_HANDLERS: the same for the rewards-club endpoint "/jsonrpc/v1/"
  POST_HANDLERS: dict of plain POST path -> function(context) -> (status, answer)
            (answer: bytes, a text, or a JSON value)
  finish_reply(reply, context): called for every JSON-RPC reply before it is
            sent (after the handler), e.g. to add the reply's "hashKey".
Modules are loaded in name order; a method or path defined twice stops the server.
"""

import urllib.parse

FORM_TYPE = "application/x-www-form-urlencoded"


def decoded_form(context):
    """The body's (name, value) pairs in order, or None when it is not a strictly valid form."""
    content_type = (context.headers.get("Content-Type") or "").split(";")[0].strip().lower()
    if content_type != FORM_TYPE:
        return None
    try:
        text = context.body.decode("ascii")
        return urllib.parse.parse_qsl(text, keep_blank_values=True, strict_parsing=bool(text),
                                      encoding="utf-8", errors="strict")
    except (UnicodeDecodeError, ValueError):
        return None


class RpcError(Exception):
    """Raised by a handler to answer with a JSON-RPC error object."""

    def __init__(self, code, message, data=None):
        super().__init__(message)
        self.code = code
        self.message = message
        self.data = data
