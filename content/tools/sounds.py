# The game's sounds and its settings drop-down: every clip is a set of synthesis parameters (the engine renders it
# when the game loads it), the lasting sound manager with one source per clip, and the settings button and panel.
from builders import *

# Equal-tempered note frequencies (Hz) the jingles and the tune are written in; R is a rest.
R = 0
C4, D4, E4, F4, G4, A4, B4 = 261.63, 293.66, 329.63, 349.23, 392.00, 440.00, 493.88
C5, D5, E5, F5, G5, A5, B5 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.00, 987.77
C6, E6, G6 = 1046.50, 1318.51, 1567.98


def env(attack, decay, sustain, release):
    return dict(attack=attack, decay=decay, sustain=sustain, release=release)


def tone(name, waveform, length, frequency, end=None, gain=0.5, envelope=None):
    fields = dict(waveform=waveform, length=length, frequency=frequency, gain=gain)
    if end is not None:
        fields["frequencyEnd"] = end
    if envelope:
        fields["envelope"] = envelope
    return {"kind": "AudioClip", "name": name, "fields": fields}


def melody(name, waveform, step, notes, gain=0.5, envelope=None):
    fields = dict(waveform=waveform, length=round(step * len(notes), 4), notes=notes, gain=gain)
    if envelope:
        fields["envelope"] = envelope
    return {"kind": "AudioClip", "name": name, "fields": fields}


# Sixteen bars of eighth notes at 120 beats a minute (an 8 s loop), a light tune in C major whose last bar leads
# back into its first.
TUNE = [C5, E5, G5, E5, A5, G5, E5, G5,
        F5, A5, C6, A5, G5, E5, C5, E5,
        D5, F5, A5, F5, G5, B5, D5, G5,
        E5, G5, C6, G5, E5, D5, C5, R,
        C5, E5, G5, C6, B5, G5, A5, G5,
        F5, A5, G5, F5, E5, G5, C5, E5,
        D5, E5, F5, A5, G5, F5, E5, D5,
        C5, E5, D5, B4, C5, R, G4, R]

CLIPS = [
    # Carrying: a short rising blip for a pick-up and a falling one for a put-down; the manager climbs and lowers
    # their pitch over a run.
    tone("Pickup", "Triangle", 0.09, 620, 900, 0.45, env(0.004, 0.03, 0.6, 0.04)),
    tone("Drop", "Triangle", 0.09, 560, 380, 0.45, env(0.004, 0.03, 0.6, 0.04)),
    # Money: the coin pile chimes on two notes; a pay-in ticks on every coin it takes.
    melody("CollectCoin", "Square", 0.09, [B5, E6], 0.22, env(0.002, 0.03, 0.5, 0.04)),
    tone("SpendCoin", "Sine", 0.05, 1400, 1250, 0.35, env(0.002, 0.01, 0.5, 0.03)),
    # Milestones: an unlocked or upgraded station, a tip, the finished restaurant.
    melody("Unlock", "Triangle", 0.09, [C5, E5, G5, C6], 0.5, env(0.004, 0.03, 0.7, 0.03)),
    melody("Tip", "Sine", 0.08, [E6, G6], 0.4, env(0.002, 0.02, 0.6, 0.04)),
    melody("LevelComplete", "Square", 0.15, [C5, E5, G5, C6, R, G5, C6, C6], 0.25, env(0.005, 0.05, 0.7, 0.05)),
    # Interface: a soft click on every press.
    tone("ButtonClick", "Sine", 0.045, 900, 500, 0.4, env(0.001, 0.015, 0.4, 0.02)),
    # The background tune, looped by its source.
    melody("Music", "Triangle", 0.125, TUNE, 0.18, env(0.01, 0.04, 0.6, 0.05)),
]

# Source object, clip, volume, loop. The manager finds them under its own object.
SOURCES = [("Pickup", "Pickup", 0.8, False), ("Drop", "Drop", 0.8, False),
           ("CollectCoin", "CollectCoin", 0.9, False), ("SpendCoin", "SpendCoin", 0.6, False),
           ("Unlock", "Unlock", 0.9, False), ("Tip", "Tip", 0.8, False),
           ("LevelComplete", "LevelComplete", 1.0, False), ("ButtonClick", "ButtonClick", 0.7, False),
           ("Music", "Music", 0.5, True)]

# Pictures of the settings switches: a coloured disc with the switch's emoji, grey when off.
ON, OFF = "#5FD35F", "#9AA3A8"
SETTINGS_SPRITES = [("SettingsIcon", "#FFFFFF", "⚙️"),
                    ("MusicOn", ON, "🎵"), ("MusicOff", OFF, "🎵"),
                    ("SoundOn", ON, "🔊"), ("SoundOff", OFF, "🔇"),
                    ("HapticsOn", ON, "📳"), ("HapticsOff", OFF, "📴"),
                    ("JoystickOn", ON, "🕹️"), ("JoystickOff", OFF, "🕹️"),
                    ("NoAdsIcon", "#FFD54A", "🚫")]


def write_sounds():
    write("assets/Sounds.json", {"assets": CLIPS})
    write("assets/SettingsIcons.json", {"assets": [
        {"kind": "Sprite", "name": n, "fields": {"shape": "Circle", "color": c, "glyph": g, "size": [128, 128]}}
        for n, c, g in SETTINGS_SPRITES]})


def sound_manager():
    """The lasting sound manager. Every scene carries one so any scene can be started directly; a second copy
    removes itself, so the music of the first plays on alone."""
    s = "SoundManager"
    return obj(s, comps=[comp("SoundManager", pickupSound=f"{s}/Pickup", dropSound=f"{s}/Drop",
                              collectCoinSound=f"{s}/CollectCoin", spendCoinSound=f"{s}/SpendCoin",
                              backgroundMusic=f"{s}/Music", unlockSound=f"{s}/Unlock", tipSound=f"{s}/Tip",
                              levelCompleteSound=f"{s}/LevelComplete", buttonSound=f"{s}/ButtonClick",
                              modifyPitch=True)],
               children=[obj(name, comps=[comp("AudioSource", clip=clip, volume=volume, loop=loop)])
                         for name, clip, volume, loop in SOURCES])


# A counter's pulse: up a quarter and back within its frames.
PULSE_CURVE = {"keys": [{"time": 0, "value": 1.0}, {"time": 0.4, "value": 1.25}, {"time": 1, "value": 1.0}]}


def settings(canvas_path, top=-370):
    """The settings button (top right, under the top bar and its offers) and its drop-down, as children of the
    canvas at `canvas_path`. The drop-down grows in when opened; each row is one switch or link."""
    p = f"{canvas_path}/Settings"
    d = f"{p}/Dropdown"
    rows = [("Music", "MusicOn", "音乐", "ToggleMusic"), ("Sound", "SoundOn", "音效", "ToggleSound"),
            ("Haptics", "HapticsOn", "震动", "ToggleHaptics"), ("Joystick", "JoystickOn", "摇杆", "ToggleJoystick"),
            ("NoAds", "NoAdsIcon", "去广告", "NoAds"), ("Privacy", None, "隐私政策", "Privacy"),
            ("Agreement", None, "用户协议", "UserAgreement"), ("Consent", None, "隐私设置", "ShowGDPR")]
    row_h, width = 112, 430

    def row(i, name, sprite, label, method):
        y = -110 - i * row_h
        kids = [obj("Label", comps=[rect((0, 0.5), (250 if sprite else 215, 0), (300, 90)),
                                    text(label, 48, "#5A3300", "UiFont")])]
        if sprite:
            kids.insert(0, obj("Icon", comps=[rect((0, 0.5), (65, 0), (90, 90)),
                                              comp("Image", sprite=sprite, raycastTarget=False)]))
        return obj(name, comps=[rect((0.5, 1), (0, y), (width - 30, row_h - 12)),
                                comp("Image", sprite="Panel", color="#FFFFFF"),
                                comp("Button", onClick=[call(p, "SettingsManager", method)]), button_ui()],
                   children=kids)

    height = 90 + len(rows) * row_h + 20
    dropdown = obj("Dropdown", active=False, comps=[
        comp("RectTransform", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], sizeDelta=[width, height],
             anchoredPosition=[-20, top]),
        comp("Image", sprite="Panel", color="#FFF6E0"),
        comp("ScaleIn", duration=0.25, scaleInOnEnable=True)], children=[
        obj("Title", comps=[rect((0, 1), (140, -50), (260, 80)), text("设置", 56, "#E2562A")]),
        obj("Close", comps=[rect((1, 1), (-55, -50), (80, 80)), comp("Image", sprite="Panel", color="#E2562A"),
                            comp("Button", onClick=[call(p, "SettingsManager", "Hide")]), button_ui()],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (80, 80)), text("×", 56)])]),
        *[row(i, *r) for i, r in enumerate(rows)]])
    open_button = obj("Button", comps=[
        comp("RectTransform", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], sizeDelta=[120, 120],
             anchoredPosition=[-40, top]),
        comp("Image", sprite="SettingsIcon", color="#FFFFFF"),
        comp("Button", onClick=[call(p, "SettingsManager", "Show")]), button_ui()])
    return obj("Settings", comps=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1]),
        comp("SettingsManager", settingsButton=f"{p}/Button", settingsDropdown=d,
             musicOnSprite="MusicOn", musicOffSprite="MusicOff", musicImage=f"{d}/Music/Icon",
             soundOnSprite="SoundOn", soundOffSprite="SoundOff", soundImage=f"{d}/Sound/Icon",
             hapticsOnSprite="HapticsOn", hapticsOffSprite="HapticsOff", hapticsImage=f"{d}/Haptics/Icon",
             joystickOnSprite="JoystickOn", joystickOffSprite="JoystickOff", joystickImage=f"{d}/Joystick/Icon",
             privacyButton=f"{d}/Privacy")], children=[open_button, dropdown])


def reward_animator():
    """The lasting reward counter animation: its idle icons and texts wait, hidden, under its own canvas, which
    draws over every panel; its default origin is over the middle of the screen."""
    r = "RewardAnimator"
    return obj(r, comps=[comp("RectTransform"),
                         comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=40,
                              scaleMode="MatchWidthOrHeight", referenceResolution=[1080, 1920]),
                         comp("OldGenericRewardAnimator", references=dict(
                             BaseItem=f"{r}/Layer/Icon", BaseText=f"{r}/Layer/Amount", DefaultLayer=f"{r}/Layer",
                             DefaultOrigin=f"{r}/Origin"))],
               children=[obj("Origin", comps=[rect((0.5, 0.5), (0, 140), (10, 10))]),
                         obj("Layer", comps=[rect((0.5, 0.5), (0, 0), (10, 10))], children=[
                             obj("Icon", active=False, comps=[rect((0.5, 0.5), (0, 0), (90, 90)),
                                                              comp("Image", sprite="GemIcon", raycastTarget=False)]),
                             obj("Amount", active=False, comps=[rect((0.5, 0.5), (0, 0), (400, 100)),
                                                                text("", 64, "#FFFFFF")])])])
