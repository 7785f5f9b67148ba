# The app inbox's art and layout of our own making ("AppInboxPopup", the inbox widget's screen): its back, the
# "INBOX" header, the place its message pictures page through, the arrows either side, the message's title and
# subtitle, the link button and the close button, over the sheet "AppInboxPopup_00", with its font configuration;
# and two message pictures the host's inbox stand-in hands out (AppInboxMessage1.png, AppInboxMessage2.png, each
# the size of the picture place).
# A layout entry gives its centre in points and its size in HD pixels (twice the points).
# Every byte is fixed, so a second run changes nothing.
import os
import sheets
from sheets import BLUE, GOLD, GREEN, PINK, RED, TEAL, WHITE, layout, local_font

PLUM = (60, 25, 95, 255)
PICTURE_W, PICTURE_H = 360, 150

S = 'AppInboxPopup_00'
sheets.both(S, [('%s/Bg' % S, 440, 270, PLUM), ('%s/Header' % S, 200, 30, BLUE, ('text', 'INBOX')),
                ('%s/LeftArrowBtn' % S, 24, 40, GOLD, ('text', '<')),
                ('%s/RightArrowBtn' % S, 24, 40, GOLD, ('text', '>')),
                ('%s/HyperLink' % S, 120, 24, GREEN, ('text', 'OPEN')),
                ('%s/CloseBtn' % S, 24, 24, RED, ('text', 'X', 'disc'))], row=512, gap=2)
layout('AppInboxPopup', 'AppInboxPopup',
       [('Bg', 'Bg', 284, 160, 880, 540), ('Header', 'bo', 284, 272, 400, 60),
        ('Holder', 'Rect', 284, 170, 2 * PICTURE_W, 2 * PICTURE_H),
        ('LeftArrowBtn', 'Button', 84, 170, 48, 80), ('RightArrowBtn', 'Button', 484, 170, 48, 80),
        ('TitleTextbox', 'Label', 284, 86, 700, 40), ('Subtitlebox', 'Label', 284, 66, 760, 32),
        ('HyperLink', 'Button', 284, 40, 240, 48), ('CloseBtn', 'Button', 486, 278, 48, 48)])
sheets.write('AppInboxFontConfig.json', {
    "labels": {"TitleTextbox": "title", "Subtitlebox": "text"},
    "fonts": [local_font("title", 1.2), local_font("text", 0.8)]})

# The message pictures: flat pictures with their words, at HD size (the widget shows a local picture at its
# place's size).
for number, colour, words in ((1, TEAL, 'DOUBLE XP TODAY'), (2, PINK, 'NEW ROOM OPEN')):
    w, h = PICTURE_W * 2, PICTURE_H * 2
    pix = bytearray(bytes(colour) * (w * h))
    sheets.write_text(pix, w, 0, 0, w, h, words, 2, colour)
    with open(os.path.join(sheets.OUT, 'AppInboxMessage%d.png' % number), 'wb') as f:
        f.write(sheets.png(w, h, pix))
