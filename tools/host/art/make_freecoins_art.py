# The free-coins offers' art and layouts of our own making: the popup "GetFreeCoinsPopup" (its back, title,
# close button and three holders side by side, one per offer: the Facebook link, the e-mail link and the video)
# over the sheet "GetFreeCoinsPopup_00", and the offer widget "GetFreeCoinsWidget" every holder shows (its card,
# coin, amount, reward kind, text, the video's button and the claimed tag) over "GetFreeCoinsWidget_00", with
# the widget's font configuration. The offers themselves are the server's "freeCoinsConfig" rows.
# A layout entry gives its centre in points and its size in HD pixels (twice the points); the widget's own
# layout is in its coordinates, from its lower left corner. Every byte is fixed, so a second run changes nothing.
import sheets
from sheets import BLUE, GOLD, GREEN, RED, WHITE, layout, local_font

NAVY, PLUM = (20, 30, 90, 255), (60, 25, 95, 255)
CARD_W, CARD_H = 150, 170

S = 'GetFreeCoinsPopup_00'
sheets.both(S, [('%s/Backdrop' % S, 520, 280, PLUM),
                ('%s/Title' % S, 240, 36, BLUE, ('text', 'FREE COINS')),
                ('%s/CloseBtn' % S, 24, 24, RED, 'disc')], row=520, gap=2)
# Three cards, 15 points apart, under the title.
HOLDERS = [('FBConnectHolder', 119), ('EmailConnectHolder', 284), ('WatchAdHolder', 449)]
layout('GetFreeCoinsPopup', 'GetFreeCoinsPopup',
       [('Backdrop', 'bo', 284, 160, 1040, 560), ('Title', 'bo', 284, 270, 480, 72),
        ('CloseBtn', 'Button', 530, 286, 48, 48)] +
       [(name, 'Holder', x, 140, 2 * CARD_W, 2 * CARD_H) for name, x in HOLDERS])

S = 'GetFreeCoinsWidget_00'
sheets.both(S, [('%s/OfferBg' % S, CARD_W, CARD_H, NAVY),
                ('%s/Coin' % S, 36, 36, GOLD, 'disc'),
                ('%s/WatchAd' % S, 100, 24, GREEN, ('text', 'WATCH')),
                ('%s/Claimed' % S, 80, 24, GOLD, ('text', 'CLAIMED'))], row=256, gap=2)
# The card from the widget's corner: the coin at the top, the amount and its kind under it, the offer's text,
# and along the bottom the video's button (the tag over the coin once the offer is claimed).
layout('GetFreeCoinsWidget', 'GetFreeCoinsWidget',
       [('OfferBg', 'bo', CARD_W / 2, CARD_H / 2, 2 * CARD_W, 2 * CARD_H),
        ('Coin', 'bo', CARD_W / 2, 140, 72, 72),
        ('CoinAmount', 'Label', CARD_W / 2, 106, 260, 40), ('CoinText', 'Label', CARD_W / 2, 86, 260, 32),
        ('InfoText', 'Label', CARD_W / 2, 56, 280, 60),
        ('WatchAd', 'Button', CARD_W / 2, 20, 200, 48),
        ('Claimed', 'Claimed', CARD_W / 2, 140, 160, 48)])
sheets.write('GetFreeCoinsWidgetFontConfig.json', {
    "labels": {"CoinAmount": "amount", "CoinText": "small", "InfoText": "small"},
    "fonts": [local_font("amount", 1.5), local_font("small", 0.8)]})
