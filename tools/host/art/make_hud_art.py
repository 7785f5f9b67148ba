# The HUD's, the casino main lobby's and the loading screen's sheets ("TopHUD_00", "MainLobby_00",
# "LoadingScreen_00"): frames at fixed places, some listed under two names where the layouts use one picture
# twice; no frame runs into another's pixels, which a frame's edge would show. Each button reads what it does (the name its callback answers to) and the profile's place shows a head
# and shoulders until the player's picture loads. Every byte is fixed, so a second run changes nothing.
from sheets import placed, BLUE, GOLD, GREEN, RED, TEAL

HUD_GREEN = (60, 200, 60, 255)

placed('TopHUD_00', (128, 64), [
    # The meters show the part of the frame their progress fills.
    ('TopHUD_00/XPMeter', 0, 0, 100, 10, HUD_GREEN, 'fill'),
    ('TopHUD_00/XPBlastMeter', 0, 0, 100, 10, HUD_GREEN, 'alias'),
    ('TopHUD_00/LevelProgression', 0, 0, 100, 10, HUD_GREEN, 'alias'),
    # The badge under the inbox's count.
    ('TopHUD_00/InfoBubble', 100, 0, 16, 16, RED, 'disc'),
    ('TopHUD_00/FacebookLogin', 0, 18, 40, 20, BLUE, ('text', 'CONNECT')),
    ('TopHUD_00/BackButton', 44, 18, 40, 20, BLUE, ('text', 'BACK')),
    ('TopHUD_00/MenuButton', 88, 18, 40, 20, GREEN, ('text', 'MENU')),
    ('TopHUD_00/FacebookInvite', 0, 40, 40, 20, GREEN, ('text', 'INVITE')),
    ('TopHUD_00/Profile', 44, 40, 16, 16, BLUE, 'person'),
])
placed('LoadingScreen_00', (128, 64), [
    # The bar shows the part its progress fills, the glow rides on its filled end.
    ('LoadingScreen_00/Bar', 0, 0, 100, 10, GOLD),
    ('LoadingScreen_00/Glow', 100, 0, 16, 16, (255, 240, 170, 255), 'disc'),
    ('LoadingScreen_00/LoginWithFaceBookBtn', 0, 18, 40, 20, BLUE, ('text', 'CONNECT')),
    ('LoadingScreen_00/FacebookConnect', 0, 18, 40, 20, BLUE, 'alias'),
    ('LoadingScreen_00/PlayAsGuestBtn', 44, 18, 40, 20, GREEN, ('text', 'GUEST')),
    ('LoadingScreen_00/SupportLink', 88, 18, 40, 20, TEAL, ('text', 'SUPPORT')),
    ('LoadingScreen_00/ContactSupport', 88, 18, 40, 20, TEAL, 'alias'),
    ('LoadingScreen_00/CloseBtn', 0, 40, 40, 20, RED, ('text', 'CLOSE')),
])
placed('MainLobby_00', (128, 32), [
    ('MainLobby_00/Background', 0, 0, 64, 32, (40, 90, 160, 255), 'fill'),
    ('MainLobby_00/SlotsButton', 64, 0, 32, 16, (230, 180, 40, 255), ('text', 'SLOTS')),
    ('MainLobby_00/BingoButton', 96, 0, 32, 16, (60, 180, 90, 255), ('text', 'BINGO')),
    ('MainLobby_00/Banner', 64, 16, 64, 16, (200, 60, 80, 255), 'fill'),
])
