"""JSON-RPC method handlers of the local game server, one module per area.

Each module may define:
  HANDLERS: dict of JSON-RPC method name -> function(params, context) -> result
            (raise handlers.RpcError(code, message) for an error object)
  POST_HANDLERS: dict of plain POST path -> function(context) -> (status, answer)
            (answer: bytes, a text, or a JSON value)
  finish_reply(reply, context): called for every JSON-RPC reply before it is
            sent (after the handler), e.g. to add the reply's "hashKey".
Modules are loaded in name order; a method or path defined twice stops the server.
"""


class RpcError(Exception):
    """Raised by a handler to answer with a JSON-RPC error object."""

    def __init__(self, code, message, data=None):
        super().__init__(message)
        self.code = code
        self.message = message
        self.data = data
