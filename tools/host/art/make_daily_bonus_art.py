# The daily bonus screen's sheets of our own making: one per layout's screen name (the screen, the wheel with its
# wheel and wedges, the collect panel with its share widget and the three bonus stages) and the coins its collect
# sends flying, with the HUD's other two flights, in the packer's format the other sheets use.
# A frame is a layout object's size in points (half its layout size); discs and rings keep the wheel's parts round.
# Every byte is fixed, so a second run changes nothing.
import sheets
from sheets import BLUE, GREEN, GOLD, RED, PINK, TEAL, WHITE
# Frames go in rows no wider than this (points), so no sheet needs a huge texture.
ROW = 512

def both(name, frames):
    sheets.both(name, frames, ROW)

def still(sheet_name, name, w, h, colour, shape='box'):
    return [('%s/%s' % (sheet_name, name), w, h, colour, shape)]

def animation(sheet_name, name, w, h, colours, shape='box'):
    return [('%s/%s/%d' % (sheet_name, name, f), w, h, c, shape) for f, c in enumerate(colours)]

PURPLE, NAVY = (130, 60, 190, 255), (20, 30, 90, 255)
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

# The collect panel: its back, the two collect buttons and their captions (the panel lays only the buy caption
# over its button, so the collect button carries its own), the share and help buttons and the
# total's currency.
S = 'DailyBonusBaseWidget_00'
# Clear gaps between its frames: the buy caption is clear around its words, and drawn over its button it would
# otherwise show its neighbours' white edges as a faint box.
sheets.both(S, still(S, 'PanelBack', 450, 100, NAVY) + still(S, 'CollectBtn', 100, 40, GREEN, ('text', 'COLLECT')) +
     still(S, 'CollectAndBuyBtn', 100, 40, GOLD) + still(S, 'CollectLbl', 80, 15, GREEN, ('text', 'COLLECT')) +
     still(S, 'CollectAndBuy', 80, 15, GOLD, ('caption', 'BUY')) + still(S, 'ShareButton', 40, 40, BLUE) +
     still(S, 'HelpBtn', 20, 20, TEAL, 'disc') + currencies(S, 30), ROW, gap=2)

# The share widget over the collect panel: its button and the tick shown once shared.
S = 'ActionShareWidget_00'
both(S, still(S, 'ShareButton', 40, 40, BLUE) + still(S, 'Tick', 24, 20, GREEN))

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
# The HUD's other two flights (a collected gift's coins and power-ups): the same turning disc in their colours.
for S, colour in (('CoinAnim_00', GOLD), ('PowerUpAnim_00', PINK)):
    both(S, [('%s/%d' % (S, f), 16, 16, c, 'disc') for f, c in enumerate((colour, WHITE, colour, WHITE))])
