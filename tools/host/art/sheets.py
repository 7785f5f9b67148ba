# What the art scripts share: flat coloured frames packed into a sheet in the packer's format (its PNG and its
# JSON, at both scales), the layouts and configurations written beside them, and the colours they are drawn in.
# Every byte is fixed, so a second run changes nothing.
import json, math, struct, zlib, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets')

BLUE, GREEN, GOLD, RED, PINK, TEAL = (40, 90, 200, 255), (40, 170, 80, 255), (230, 180, 40, 255), (210, 50, 50, 255), (220, 110, 180, 255), (40, 170, 170, 255)
WHITE = (250, 250, 250, 255)

def png(w, h, pixels):
    raw = b''.join(b'\x00' + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

def colour_at(shape, c, x, y, w, h, scale):
    # The colour of one pixel of a frame, or None where the shape leaves it clear.
    edge = x < scale or y < scale or x >= w - scale or y >= h - scale
    if shape == 'box':
        return (255, 255, 255, 255) if edge else c
    dx, dy = x + 0.5 - w / 2.0, y + 0.5 - h / 2.0
    r = math.hypot(dx, dy); outer = min(w, h) / 2.0
    if r > outer:
        return None
    if shape == 'disc':
        return (255, 255, 255, 255) if r > outer - scale else c
    if shape == 'ring':
        return c if r > outer * 0.85 else None
    if shape == 'wheel':
        # Twelve wedges in two colours, a white rim.
        if r > outer - 2 * scale:
            return (255, 255, 255, 255)
        wedge = int((math.atan2(dy, dx) + math.pi) / (2 * math.pi) * 12) % 12
        return c if wedge % 2 == 0 else (250, 250, 250, 255)
    if shape == 'pointer':
        # A triangle pointing down at the wheel.
        return c if abs(dx) <= (h - y) * w / (2.0 * h) else None
    raise ValueError(shape)

def symbol_at(shape, c, x, y, w, h, scale):
    # The symbols drawn where a word would not fit or say less: None where they leave the frame clear.
    if shape == 'person':
        # A profile's stand-in: a white head and shoulders on the frame's colour, clear of its white edge.
        if x < scale or y < scale or x >= w - scale or y >= h - scale:
            return (255, 255, 255, 255)
        head = math.hypot(x + 0.5 - w / 2.0, y + 0.5 - h * 0.36) <= h * 0.17
        shoulders = y >= h * 0.58 and y < h - 2 * scale and \
            math.hypot((x + 0.5 - w / 2.0) / 1.3, y + 0.5 - h * 0.86) <= h * 0.28
        return WHITE if head or shoulders else c
    if shape == 'fill':
        return c
    if shape == 'tree':
        # A fir: a crown narrowing to its top over a brown trunk, clear around them.
        trunk_top = h * 0.78
        if y >= trunk_top:
            return (110, 70, 30, 255) if abs(x + 0.5 - w / 2.0) <= w * 0.08 else None
        return c if abs(x + 0.5 - w / 2.0) <= (y + 0.5) / trunk_top * w * 0.45 else None
    return colour_at(shape, c, x, y, w, h, scale)

def read_png(path):
    # The RGBA pixels of an 8-bit RGBA PNG (as the font art writes), any row filter.
    data = open(path, 'rb').read()
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]; pos += 12 + n
        if kind == b'IHDR':
            w, h = struct.unpack('>II', body[:8])
        elif kind == b'IDAT':
            idat += body
    raw = zlib.decompress(idat); stride = w * 4; rows = []; prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]; line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0; b = prev[i]; c = prev[i - 4] if i >= 4 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return w, h, rows

_fonts = {}
def font(scale):
    # The host's bitmap font at a scale: its glyph places (from the .fnt) and its sheet's pixels.
    if scale not in _fonts:
        base = os.path.join(OUT, 'fonts', 'TestFont' + ('-hd' if scale == 2 else ''))
        glyphs = {}
        for line in open(base + '.fnt'):
            if line.startswith('char '):
                v = dict(kv.split('=') for kv in line.split()[1:])
                glyphs[chr(int(v['id']))] = {k: int(v[k]) for k in ('x', 'y', 'width', 'height', 'xoffset',
                                                                      'yoffset', 'xadvance')}
        _fonts[scale] = (glyphs, read_png(base + '.png'))
    return _fonts[scale]

def luminance(c):
    # Relative luminance of an sRGB colour, as contrast ratios are reckoned.
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2])

def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)

INK_LIGHT, INK_DARK = (250, 250, 250), (20, 30, 90)

def ink(back):
    # White reads on the darker frames; on gold or white it washes out (less than 2.5 to 1), and dark ink reads.
    return INK_LIGHT if contrast(INK_LIGHT, back) >= 2.5 else INK_DARK

def write_text(pix, W, px, py, w2, h2, text, scale, back):
    # The text centred in the frame at (px, py), in the ink that reads on its back colour, its glyphs grown by the
    # largest whole factor that fits; a text too wide for the font's own size goes at half of it, so a longer
    # caption on a small button stays whole instead of cut off, each pixel the strongest of two by two of the
    # glyph's (a mean would thin its strokes to grey).
    glyphs, (_, _, rows) = font(scale)
    advance = sum(glyphs[ch]['xadvance'] for ch in text)
    line = 20 * scale  # the font's line; its capitals are 16 of it, from 2 down
    k = max(1, min(int(h2 * 0.8) // (16 * scale), int(w2 * 0.9) // max(advance, 1)))
    d = 2 if advance * k > w2 * 0.9 else 1
    colour = ink(back)

    def alpha(g, gx, gy):
        if d == 1:
            return rows[g['y'] + gy // k][(g['x'] + gx // k) * 4 + 3]
        strongest = 0
        for sy in range(2):
            for sx in range(2):
                ux, uy = gx * 2 + sx, gy * 2 + sy
                if ux < g['width'] and uy < g['height']:
                    strongest = max(strongest, rows[g['y'] + uy][(g['x'] + ux) * 4 + 3])
        return strongest

    x0 = px + (w2 - advance * k // d) // 2; y0 = py + (h2 - line * k // d) // 2 + k * scale // d
    for ch in text:
        g = glyphs[ch]
        for gy in range((g['height'] * k + d - 1) // d):
            for gx in range((g['width'] * k + d - 1) // d):
                a = alpha(g, gx, gy)
                if not a:
                    continue
                x, y = x0 + g['xoffset'] * k // d + gx, y0 + g['yoffset'] * k // d + gy
                if not (px <= x < px + w2 and py <= y < py + h2):
                    continue
                i = (y * W + x) * 4
                for c in range(3):
                    pix[i + c] = (pix[i + c] * (255 - a) + colour[c] * a) // 255
                pix[i + 3] = max(pix[i + 3], a)
        x0 += g['xadvance'] * k // d

def sheet(name, frames, scale, row=None, gap=0):
    # frames: list of (path, w, h, rgba) or (path, w, h, rgba, shape), sizes in points, a box where no shape is
    # given; the shape ('text', WORDS) is a box with WORDS written over it in the host's bitmap font, and
    # ('caption', WORDS) the WORDS alone, clear around them, for a caption laid over a button of the colour given.
    # With a row width (points) the frames go in rows no wider than it, otherwise all in one row. A gap (points)
    # of clear pixels between the frames keeps a turning frame, whose edge samples just outside it, from
    # showing its neighbour's edge as a line.
    frames = [tuple(f) + ('box',) * (5 - len(f)) for f in frames]
    places = []; x0 = y0 = row_h = W = 0
    for path, w, h, c, shape in frames:
        w2, h2 = w * scale, h * scale
        if row is not None and x0 and x0 + w2 > row * scale:
            x0, y0, row_h = 0, y0 + row_h + gap * scale, 0
        places.append((x0, y0)); x0 += w2; W = max(W, x0); x0 += gap * scale; row_h = max(row_h, h2)
    H = y0 + row_h
    W = 1 << (W - 1).bit_length(); H = 1 << (H - 1).bit_length()
    pix = bytearray(W * H * 4); out = []
    for (path, w, h, c, shape), (px, py) in zip(frames, places):
        out.append(draw_frame(pix, W, path, px, py, w, h, c, shape, scale))
    save(name, scale, W, H, pix, out)

def draw_frame(pix, W, path, px, py, w, h, c, shape, scale):
    # One frame drawn at its pixel place (px, py), and its entry in the sheet's JSON. The shape ('text', WORDS,
    # BASE) writes the WORDS over the shape BASE (a 'disc' for a round button) instead of over a box, and
    # ('title', WORDS, (X, Y, W, H)) is a box with the WORDS written only in that part of it (points from its
    # top left corner), for a backdrop that carries a title.
    w2, h2 = w * scale, h * scale
    words = shape[1] if isinstance(shape, tuple) else None
    base = shape[2] if isinstance(shape, tuple) and shape[0] == 'text' and len(shape) > 2 else 'box'
    for y in range(0 if shape[0] == 'caption' or shape == 'alias' else h2):
        for x in range(w2):
            col = symbol_at(base if words is not None else shape, c, x, y, w2, h2, scale)
            if col is not None:
                i = ((py + y) * W + px + x) * 4
                pix[i:i + 4] = bytes(col)
    if words and shape[0] == 'title':
        tx, ty, tw, th = (v * scale for v in shape[2])
        write_text(pix, W, px + tx, py + ty, tw, th, words, scale, c)
    elif words:
        write_text(pix, W, px, py, w2, h2, words, scale, c)
    return {"filename": path + ".png", "frame": {"x": px, "y": py, "w": w2, "h": h2}, "rotated": False,
            "trimmed": False, "spriteSourceSize": {"x": 0, "y": 0, "w": w2, "h": h2},
            "sourceSize": {"w": w2, "h": h2}}

def placed(name, size, frames, back=(0, 0, 0, 0)):
    # A sheet whose frames stand where the list puts them, at both scales: frames are (path, x, y, w, h, rgba)
    # or (path, x, y, w, h, rgba, shape), places and sizes in points, drawn in order. The shape 'fill' is the
    # colour edge to edge, with no white edge; 'alias' draws nothing, so the name shares the pixels of the frame
    # drawn there before it, as a packer lists one picture used under two names. The sheet's pixels that no
    # frame covers are the back colour.
    for scale in (1, 2):
        W, H = size[0] * scale, size[1] * scale
        pix = bytearray(bytes(back) * (W * H))
        out = [draw_frame(pix, W, path, x * scale, y * scale, w, h, c, shape[0] if shape else 'box', scale)
               for path, x, y, w, h, c, *shape in frames]
        save(name, scale, W, H, pix, out)

def save(name, scale, W, H, pix, out):
    suffix = '-hd' if scale == 2 else ''
    with open(os.path.join(OUT, name + suffix + '.png'), 'wb') as f:
        f.write(png(W, H, pix))
    meta = {"app": "packer", "image": name + suffix + ".png", "format": "RGBA8888", "size": {"w": W, "h": H}}
    write(name + suffix + '.json', {"frames": out, "meta": meta})

def both(name, frames, row=None, gap=0):
    sheet(name, frames, 1, row, gap); sheet(name, frames, 2, row, gap)

def write(name, value):
    with open(os.path.join(OUT, name), 'w') as f:
        json.dump(value, f, indent=1)

def local_font(font_id, size):
    # A font configuration's entry for the host's bitmap font, packaged with the assets, at a size.
    return {"id": font_id, "fontName": "fonts/TestFont", "isLocal": True, "fontSize": size}

def layout(base, screen, objects, devices=('iPhone4', 'iPhone5')):
    objs = [{"name": n, "type": t, "x": x, "y": y, "w": w, "h": h} for n, t, x, y, w, h in objects]
    for d in devices:
        write('%s_layout_%s.json' % (base, d), {"screenName": screen, "objects": objs})
