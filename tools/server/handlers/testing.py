"""Methods for the transport's own tests."""


def echo(params, context):
    """The parameter array as received."""
    return params


def text(params, context):
    """A text of the requested length: params [length]."""
    length = int(params[0]) if params and isinstance(params[0], int) else 0
    return "x" * length


HANDLERS = {
    "Test.echo": echo,
    "Test.text": text,
}
