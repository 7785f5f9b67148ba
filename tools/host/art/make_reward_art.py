# Two reward popups' art and layouts of our own making, in the packer's format the other sheets use.
# - "ForceUpdateRewardPopup" (the coin boost after an update, which the launch popups show once): its back, the
#   coin, the collect and close buttons, and the places of its title, message and amount, which it writes
#   itself in the fonts of "ForceUpdateRewardFontConfig.json"; its two sheets, "ForceUpdateRewardPopup_00" and
#   an empty "_01".
# - "GenericReward", the widget of the generic reward popup, inside the popup frame's medium back (240 x 160
#   points): its title, the reward's back, the centre icon (a coin, a power-up or energy, one frame each), the
#   amount and the claim button, over "GenericReward_00", with its font configuration.
# A layout entry gives its centre in points and its size in HD pixels (twice the points); a widget's own layout
# is in that widget's coordinates, from its lower left corner. Every byte is fixed, so a second run changes nothing.
import sheets
from sheets import BLUE, GOLD, GREEN, PINK, RED, layout, local_font

NAVY, PLUM = (20, 30, 90, 255), (60, 25, 95, 255)

S = 'ForceUpdateRewardPopup_00'
sheets.both(S, [('%s/Backdrop' % S, 360, 220, PLUM), ('%s/Coin' % S, 56, 56, GOLD, 'disc'),
                ('%s/CollectNow' % S, 160, 36, GREEN, ('text', 'COLLECT')),
                ('%s/CloseBtn' % S, 24, 24, RED, 'disc')], row=512, gap=2)
sheets.both('ForceUpdateRewardPopup_01', [])
layout('ForceUpdateRewardPopup', 'ForceUpdateRewardPopup',
       [('Backdrop', 'bo', 284, 160, 720, 440), ('Title', 'Label', 284, 246, 640, 48),
        ('Message1', 'Label', 284, 212, 600, 40), ('Coin', 'bo', 284, 164, 112, 112),
        ('Value', 'Label', 284, 118, 480, 56), ('CollectNow', 'Button', 284, 78, 320, 72),
        ('CloseBtn', 'Button', 450, 256, 48, 48)])
sheets.write('ForceUpdateRewardFontConfig.json', {
    "labels": {"Title": "title", "Message1": "text", "Value": "amount"},
    "fonts": [local_font("title", 1.2), local_font("text", 1), local_font("amount", 2)]})

S = 'GenericReward_00'
sheets.both(S, [('%s/Header' % S, 160, 28, BLUE, ('text', 'REWARD')),
                ('%s/SingleRewardBg' % S, 180, 76, NAVY),
                ('%s/ClaimRewardBtn' % S, 100, 24, GREEN, ('text', 'CLAIM'))] +
            [('%s/RewardIconCenter/%d' % (S, f), 40, 40, colour, 'disc')
             for f, colour in enumerate((GOLD, PINK, GREEN))], row=256, gap=2)
layout('GenericReward', 'GenericReward',
       [('Header', 'bo', 120, 140, 320, 56), ('SingleRewardBg', 'bo', 120, 82, 360, 152),
        ('RewardIconCenter', 'Animation', 120, 98, 80, 80), ('RewardText1', 'RewardLabel', 120, 62, 300, 44),
        ('ClaimRewardBtn', 'Button', 120, 22, 200, 48)], devices=('widget',))
sheets.write('GenericRewardFontConfig.json', {
    "labels": {"RewardText1": "amount"},
    "fonts": [local_font("amount", 1.2)]})
