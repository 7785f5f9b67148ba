# The daily bonus screen's sheets of our own making: one per layout's screen name (the screen, the wheel with its
# wheel and wedges, the collect panel and the three bonus stages) and the coins its collect sends flying, in the
# packer's format the other sheets use.
# A frame is a layout object's size in points (half its layout size); discs and rings keep the wheel's parts round.
# Every byte is fixed, so a second run changes nothing.
import json, math, struct, zlib, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets')
# Frames go in rows no wider than this (points), so no sheet needs a huge texture.
ROW = 512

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

def sheet(name, frames, scale):
    # frames: list of (path, w, h, rgba, shape), sizes in points
    places = []; x0 = y0 = row_h = W = 0
    for path, w, h, c, shape in frames:
        w2, h2 = w * scale, h * scale
        if x0 and x0 + w2 > ROW * scale:
            x0, y0, row_h = 0, y0 + row_h, 0
        places.append((x0, y0)); x0 += w2; row_h = max(row_h, h2); W = max(W, x0)
    H = y0 + row_h
    W = 1 << (W - 1).bit_length(); H = 1 << (H - 1).bit_length()
    pix = bytearray(W * H * 4); out = []
    for (path, w, h, c, shape), (px, py) in zip(frames, places):
        w2, h2 = w * scale, h * scale
        for y in range(h2):
            for x in range(w2):
                col = colour_at(shape, c, x, y, w2, h2, scale)
                if col is not None:
                    i = ((py + y) * W + px + x) * 4
                    pix[i:i + 4] = bytes(col)
        out.append({"filename": path + ".png", "frame": {"x": px, "y": py, "w": w2, "h": h2}, "rotated": False,
                    "trimmed": False, "spriteSourceSize": {"x": 0, "y": 0, "w": w2, "h": h2},
                    "sourceSize": {"w": w2, "h": h2}})
    suffix = '-hd' if scale == 2 else ''
    open(os.path.join(OUT, name + suffix + '.png'), 'wb').write(png(W, H, pix))
    meta = {"app": "packer", "image": name + suffix + ".png", "format": "RGBA8888", "size": {"w": W, "h": H}}
    json.dump({"frames": out, "meta": meta}, open(os.path.join(OUT, name + suffix + '.json'), 'w'), indent=1)

def both(name, frames):
    sheet(name, frames, 1); sheet(name, frames, 2)

def still(sheet_name, name, w, h, colour, shape='box'):
    return [('%s/%s' % (sheet_name, name), w, h, colour, shape)]

def animation(sheet_name, name, w, h, colours, shape='box'):
    return [('%s/%s/%d' % (sheet_name, name, f), w, h, c, shape) for f, c in enumerate(colours)]

BLUE, GREEN, GOLD, RED, PINK, TEAL = (40, 90, 200, 255), (40, 170, 80, 255), (230, 180, 40, 255), (210, 50, 50, 255), (220, 110, 180, 255), (40, 170, 170, 255)
PURPLE, NAVY, WHITE = (130, 60, 190, 255), (20, 30, 90, 255), (250, 250, 250, 255)
# The three currencies' icons, Cur_0 to Cur_2, as everywhere: coins, energy, power-ups.
CURRENCIES = (GOLD, GREEN, PINK)

def currencies(sheet_name, size):
    return [f for k, c in enumerate(CURRENCIES) for f in still(sheet_name, 'Cur_%d' % k, size, size, c, 'disc')]

# The screen: the mascot (two frames), the doubled-win wedge and the close button.
S = 'DailyBonusScreen_00'
both(S, animation(S, 'Mascot', 50, 80, (PURPLE, PINK)) + still(S, 'Wedge2X', 40, 20, RED) +
     still(S, 'CloseBtn', 20, 20, RED, 'disc'))

# The wheel widget, its wheel and its wedges share one screen name and so one sheet.
S = 'DailyBonusWheel_00'
both(S, still(S, 'WheelFrame', 210, 210, GOLD, 'ring') + still(S, 'WheelBg', 200, 200, NAVY, 'disc') +
     still(S, 'Wheel', 180, 180, BLUE, 'wheel') + still(S, 'WheelShadow', 180, 180, (0, 0, 0, 90), 'disc') +
     still(S, 'Ring', 190, 190, WHITE, 'ring') + still(S, 'Point', 20, 20, RED, 'pointer') +
     still(S, 'Title', 100, 30, PURPLE) + still(S, 'Spin', 40, 40, GREEN, 'disc') +
     animation(S, 'QuickStopAnim', 50, 20, (TEAL, WHITE, TEAL, WHITE)) + still(S, 'QuickStopBtn', 60, 30, RED) +
     still(S, 'WinGlow', 30, 60, (255, 240, 150, 160)) + currencies(S, 15))

# The collect panel: its back, the two collect buttons and their captions, the share and help buttons and the
# total's currency.
S = 'DailyBonusBaseWidget_00'
both(S, still(S, 'PanelBack', 450, 100, NAVY) + still(S, 'CollectBtn', 100, 40, GREEN) +
     still(S, 'CollectAndBuyBtn', 100, 40, GOLD) + still(S, 'CollectLbl', 80, 15, WHITE) +
     still(S, 'CollectAndBuy', 80, 15, WHITE) + still(S, 'ShareButton', 40, 40, BLUE) +
     still(S, 'HelpBtn', 20, 20, TEAL, 'disc') + currencies(S, 30))

# The three bonus stages: a back each, the VIP badge, the friends' second back and info button.
S = 'VipBonusWidget_00'
both(S, still(S, 'VipBonusWidgetBG', 200, 120, PURPLE) + still(S, 'VipBadge', 30, 30, GOLD, 'disc') +
     currencies(S, 20))
S = 'RetentionBonusWidget_00'
both(S, still(S, 'RetentionBonusWidgetBG', 200, 120, TEAL) + currencies(S, 20))
S = 'FriendBonusWidget_00'
both(S, still(S, 'FriendBonusWidgetBG', 200, 120, BLUE) + still(S, 'OtherBG', 20, 20, NAVY) +
     still(S, 'InfoBtn', 15, 15, WHITE, 'disc') + currencies(S, 20))

# The coins that fly to the HUD when the bonus is collected: one turning coin, the sheet's own folder.
S = 'EnergyAnim_00'
both(S, [('%s/%d' % (S, f), 16, 16, c, 'disc') for f, c in enumerate((GOLD, WHITE, GOLD, (250, 210, 90, 255)))])
