# The popups' frame and the tutorial popups' art of our own making, in the packer's format the other sheets use.
# Every popup built on the generic popup or the custom popup loads the frame layout "KSGenericPopup": a back, a
# close button and a widget holder for each of its four sizes, over the sheet "KSGenericPopup_00". The tutorial
# popups add their own layout "KSCustomizedPopup_Tutorial" after the frame; it draws nothing more (the frame is
# the generic one), so its sheet is empty. The start and end popups' widgets draw their buttons from their sheets,
# and the tutorials' pages (the server's "tutorialConfig" names their sheet "TutorialScreen_00") their arrows,
# mascot, bubble and buttons; the pages' masks are drawn without a frame.
# A frame is a layout object's size in points (half its layout size).
# Every byte is fixed, so a second run changes nothing.
import sheets
from sheets import BLUE, GREEN, GOLD, RED, WHITE, layout

NAVY = (20, 30, 90, 255)

def still(sheet_name, name, w, h, colour, shape='box'):
    return [('%s/%s' % (sheet_name, name), w, h, colour, shape)]

# The four sizes: the back's size in points, its close button 20 points square in its upper right corner.
SIZES = [('SmallBg', 160, 100, NAVY), ('MediumBg', 240, 160, BLUE), ('BigBg', 256, 192, NAVY),
         ('ExtraBigBg', 320, 220, BLUE)]
S = 'KSGenericPopup_00'
sheets.both(S, [f for name, w, h, colour in SIZES for f in still(S, name, w, h, colour)] +
            [f for name, *_ in SIZES for f in still(S, 'CloseBtn' + name, 20, 20, RED, 'disc')])
# Centred on the device's design width (480 or 568 points, 320 high).
for device, centre in (('iPhone4', 240), ('iPhone5', 284)):
    objects = []
    for name, w, h, _ in SIZES:
        objects += [(name, 'BG', centre, 160, 2 * w, 2 * h),
                    ('CloseBtn' + name, 'Button', centre + w / 2 - 10, 160 + h / 2 - 10, 40, 40),
                    ('WidgetHolder' + name, 'Holder', centre, 160, 2 * w, 2 * h)]
    layout('KSGenericPopup', 'KSGenericPopup', objects, devices=(device,))

layout('KSCustomizedPopup_Tutorial', 'KSCustomizedPopup_Tutorial', [])
sheets.both('KSCustomizedPopup_Tutorial_00', [])
S = 'TutorialStartPopup_00'
sheets.both(S, still(S, 'TakeTheTour', 100, 40, GREEN) + still(S, 'NoThanks', 100, 40, WHITE))
S = 'TutorialEndPopup_00'
sheets.both(S, still(S, 'Collect', 120, 40, GOLD))
S = 'TutorialScreen_00'
sheets.both(S, [f for name in ('ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight') for f in still(S, name, 30, 30, GOLD)] +
            still(S, 'Mascot', 50, 60, (130, 60, 190, 255)) + still(S, 'BubbleBase', 110, 50, WHITE) +
            still(S, 'SkipBtn', 50, 25, RED) + still(S, 'ContinueBtnPulsate', 70, 30, GREEN) +
            still(S, 'ContinueBtn', 70, 30, GREEN))
