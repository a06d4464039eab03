# Generates content/scenes/2.json: the mission scene (run by `make content`).
import math, random

import output
import settings_panel

def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def ui(name, amin, amax, pos=(0, 0), size=(0, 0), comps=(), children=(), active=None, pivot=(0.5, 0.5)):
    o = {"name": name, "components": [rect(amin, amax, pos, size, pivot)] + list(comps)}
    if children: o["children"] = list(children)
    if active is not None: o["active"] = active
    return o

def text(t, size=28, color="#FFFFFFFF", align="MiddleCenter", bold=False, outline=True):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align,
         "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}
    if outline: c["outlineColor"] = "#000000B0"
    return c

def image(color, raycast=True):
    return {"type": "Image", "color": color, "raycastTarget": raycast}

def label(name, t, amin, amax, pos, size, fsize=28, color="#FFFFFFFF", align="MiddleCenter", bold=False):
    return ui(name, amin, amax, pos, size, [text(t, fsize, color, align, bold)])

def button(name, caption, pos, size=(260, 70), color="#2E8B57FF", calls=None, anchor=(0.5, 0.5), keys=None, first=False):
    b = {"type": "Button"}
    if calls: b["onClick"] = calls
    comps = [image(color), b]
    if keys or first: comps.append({"type": "KeyShortcut", "keys": keys or [], "focusFirst": first})
    return ui(name, anchor, anchor, pos, size, comps,
              [label("Label", caption, (0, 0), (1, 1), (0, 0), (0, 0), 28, "#FFFFFFFF", "MiddleCenter", True)])

def pedal(name, kind, anchor, pos, size, color, caption):
    return ui(name, anchor, anchor, pos, size, [image(color), {"type": "VehicleTouchControl", "kind": kind}],
              [label("Label", caption, (0, 0), (1, 1), (0, 0), (0, 0), 26, "#FFFFFFFF", "MiddleCenter", True)])

def call(target, name, dialog=None):
    c = {"target": target, "call": name}
    if dialog: c["arg"] = {"object": dialog}
    return c

MENUS = "Menus"
POINTERS = "Canvas/TutorialUi/Pointers"

def guided(control, kind, step):
    """A tutorial control also moves the pointer chain on when first pressed."""
    if step: next(c for c in control["components"] if c["type"] == "VehicleTouchControl")["onPress"] = [call(POINTERS, step)]
    return control

def steering_control(name, kind, comps, step):
    control = {"type": "VehicleTouchControl", "kind": kind}
    if step: control["onPress"] = [call(POINTERS, step)]
    return ui(name, (0, 0), (0, 0), (200, 125), (210, 210), comps + [control])

def driving_controls(prefix):
    tutorial = prefix == "Tutorial"
    reset = [call("GameManager", "OnClickButton_SleighPositionChange")]
    if tutorial: reset.append(call(POINTERS, "Resetbutton"))
    pause = call(MENUS, "PauseBtnForTutorial", "Canvas/TutorialPauseDialog") if tutorial else call(MENUS, "PauseBtn", "Canvas/PauseDialog")
    step = tutorial and "Steering"
    return [
        guided(pedal("Left", "Left", (0, 0), (110, 110), (150, 150), "#1B2A5088", "<"), "Left", step),
        guided(pedal("Right", "Right", (0, 0), (290, 110), (150, 150), "#1B2A5088", ">"), "Right", step),
        # The other kinds of steering, shown instead of the arrows when the player chose them.
        steering_control("SteeringWheel", "SteeringWheel", [{"type": "DrivingControlGraphic", "color": "#1B2A5088",
                                                             "knobColor": "#FFFFFFEE"}], step),
        steering_control("Joystick", "Joystick", [{"type": "DrivingControlGraphic", "color": "#1B2A5088",
                                                   "knobColor": "#FFFFFFDD"}], step),
        ui("TiltHint", (0, 0), (0, 0), (200, 100), (340, 110), [image("#1B2A5088", False)], [
            label("Label", "TILT\nSteer with the mouse across the window, or a gamepad stick",
                  (0, 0), (1, 1), (0, 0), (-20, -10), 20, "#FFFFFFFF")]),
        guided(pedal("Gas", "Gas", (1, 0), (-110, 130), (140, 190), "#3CB371AA", "GAS"), "Gas", tutorial and "TouchedGas"),
        guided(pedal("Brake", "Brake", (1, 0), (-270, 100), (140, 130), "#CD5C5CAA", "BRAKE"), "Brake", tutorial and "Brake"),
        button("Reset", "RESET", (-200, -50), (150, 60), "#4682B4CC", reset, (1, 1), ["R"]),
        button("PauseButton", "II", (-60, -50), (80, 64), "#00000088", [pause], (1, 1), ["Escape", "P"]),
    ]

def control_switch(panel):
    """Which steering the panel shows follows the vehicle package's choice; the driving controls
    fade out while nobody touches the screen, except in the tutorial, which points at them."""
    at = lambda *names: [f"Canvas/{panel}/{n}" for n in names]
    return {"type": "MobileControlSwitch", "touchButtons": at("Left", "Right"), "tilt": at("TiltHint"),
            "steeringWheel": at("SteeringWheel"), "joystick": at("Joystick"), "pedals": at("Gas", "Brake"),
            "hideAfter": 0 if panel == "TutorialUi" else 4}

def dialog(name, title, subtitle, buttons, color="#1B2A50E6", size=(720, 420), comps=(), top=120):
    """A modal dialog: a title, a line under it and its buttons, on a panel that shrinks to fit
    a small or narrow screen."""
    kids = [label("Title", title, (0.5, 0.5), (0.5, 0.5), (0, top), (640, 80), 48, "#FFFFFFFF", "MiddleCenter", True)]
    if subtitle:
        kids.append(label("Message", subtitle, (0.5, 0.5), (0.5, 0.5), (0, top - 70), (660, 60), 26, "#E8EEF8FF"))
    kids += buttons
    shade = ui(name, (0, 0), (1, 1), (0, 0), (0, 0), [image("#00000080"), {"type": "Modal"}] + list(comps),
               [ui("Panel", (0.5, 0.5), (0.5, 0.5), (0, 0), size, [image(color), {"type": "ScaleToFit"}], kids)], active=False)
    return shade

def stat(name, caption, x, y):
    return label(name, caption, (0.5, 0.5), (0.5, 0.5), (x, y), (300, 40), 28, "#FFFFFFFF", "MiddleCenter", True)

def best(name, x, y):
    return label(name, "Best", (0.5, 0.5), (0.5, 0.5), (x, y), (300, 32), 22, "#F5C542FF")

def hint(name, pointer, keyboard, gamepad, amin, pos, size, fsize=24):
    """A tutorial hint that names the on-screen button, the keys or the gamepad's, as last used.
    Only its text: an object draws one graphic, so a backdrop is an object of its own before it."""
    words = dict(text(pointer, fsize, "#FFE14DFF", "MiddleCenter", True), wrap=False, bestFit=True, minFontSize=14)
    return ui(name, amin, amin, pos, size, [words,
              {"type": "InputHint", "pointer": pointer, "keyboard": keyboard, "gamepad": gamepad}])

def pointer(name, arrow, amin, pos, active, hint_pos, hints, narrow_hint_pos=None):
    kids = [ui("HintBackdrop", (0.5, 0.5), (0.5, 0.5), hint_pos, (300, 44), [image("#00000070", False)]),
            hint("Hint", *hints, (0.5, 0.5), hint_pos, (300, 44))]
    if narrow_hint_pos:  # upright, where the timer has moved under the corner buttons
        for kid in kids:
            kid["components"].append({"type": "NarrowLayout", "belowAspect": 1.2, "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                      "pivot": [0.5, 0.5], "anchoredPosition": list(narrow_hint_pos), "sizeDelta": [300, 44]})
    return ui(name, amin, amin, pos, (80, 60), [text(arrow, 44, "#FFE14DFF", "MiddleCenter", True)], kids, active=active)

canvas = {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
  "children": [
    ui("TimerPanel", (0.5, 1), (0.5, 1), (0, -45), (190, 64), [image("#00000070", False),
       # Upright, the gift panel and the corner buttons leave no room beside it: it goes under them.
       {"type": "NarrowLayout", "belowAspect": 1.2, "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
        "anchoredPosition": [0, -130], "sizeDelta": [190, 64]}],
       [label("Timer", "1:00", (0, 0), (1, 1), (0, 0), (0, 0), 40, "#FFFFFFFF", "MiddleCenter", True)]),
    ui("GiftPanel", (0, 1), (0, 1), (190, -45), (340, 64), [image("#00000070", False)], [
        ui("Icon", (0, 0.5), (0, 0.5), (34, 0), (40, 40), [image("#D42A2AFF", False)],
           [ui("Ribbon", (0.5, 0), (0.5, 1), (0, 0), (8, 0), [image("#F5C542FF", False)])]),
        label("GiftCountPerMission", "0", (0, 0.5), (0, 0.5), (100, 0), (64, 56), 34, "#FFFFFFFF", "MiddleRight", True),
        label("GiftCountInLevel", "", (0, 0.5), (0, 0.5), (170, 0), (76, 56), 26, "#DDE6F2FF", "MiddleLeft"),
        label("PlusOne", "+1", (0, 0.5), (0, 0.5), (100, -56), (80, 44), 34, "#FFE14DFF", "MiddleCenter", True),
        label("GiftCountTotal", "0", (1, 0.5), (1, 0.5), (-60, 0), (100, 56), 26, "#F5C542FF", "MiddleRight"),
    ]),
    ui("SleighUi", (0, 0), (1, 1), (0, 0), (0, 0), [control_switch("SleighUi")], driving_controls("Sleigh"), active=False),
    ui("TutorialUi", (0, 0), (1, 1), (0, 0), (0, 0), [control_switch("TutorialUi")], driving_controls("Tutorial") + [
        ui("Pointers", (0, 0), (1, 1), (0, 0), (0, 0), [{"type": "TutorialButtonsPointer",
            "GasPointer": f"{POINTERS}/GasPointer", "SteeringPointer": f"{POINTERS}/SteeringPointer",
            "BrakePointer": f"{POINTERS}/BrakePointer", "ResetPointer": f"{POINTERS}/ResetPointer",
            "AllPointer": f"{POINTERS}/AllPointer"}], [
            pointer("GasPointer", "v", (1, 0), (-110, 260), None, (-60, 50),
                    ("Hold GAS to go", "Hold Up or W to go", "Push the stick up to go")),
            pointer("SteeringPointer", "v", (0, 0), (200, 220), False, (0, 50),
                    ("Steer with < and >", "Steer with Left/Right or A/D", "Steer with the stick")),
            pointer("BrakePointer", "v", (1, 0), (-270, 200), False, (0, 50),
                    ("BRAKE to slow down", "Down or S to slow down", "Pull the stick down to slow down")),
            pointer("ResetPointer", "^", (1, 1), (-110, -130), False, (-60, -50),
                    ("RESET puts you back on the road", "R puts you back on the road", "Y puts you back on the road"), (-60, -95)),
            ui("AllPointer", (0.5, 0.5), (0.5, 0.5), (0, 120), (700, 64), [image("#000000A0"),
               {"type": "Button", "onClick": [call(POINTERS, "AllButton")]},
               {"type": "KeyShortcut", "keys": ["Enter", "Space"]}], [
               hint("Label", "All yours now: drive to the house! (tap)", "All yours now: drive to the house! (Enter)",
                    "All yours now: drive to the house! (A)", (0.5, 0.5), (0, 0), (700, 64), 30)], active=False),
        ])], active=False),
    # A crash: the screen (driving controls and all) whitens behind its count and comes back at
    # the checkpoint.
    ui("CrashFade", (0, 0), (1, 1), (0, 0), (0, 0), [image("#F4F8FFFF", False)]),
    ui("CrashCount", (0.5, 0.5), (0.5, 0.5), (0, 150), (360, 130), [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}], [
        label("Title", "CRASH!", (0, 0.5), (1, 1), (0, 0), (0, 0), 40, "#D42A2AFF", "MiddleCenter", True),
        label("Count", "1/3", (0, 0), (1, 0.5), (0, 0), (0, 0), 44, "#1B2A50FF", "MiddleCenter", True)]),
    dialog("TimeFinishedDialogueBox", "Time's up!", "Watch a video for 60 more seconds?", [
        # The question goes; the video (or the alert saying why there is none) takes its place.
        button("MoreTimeButton", "MORE TIME", (-150, -90), (260, 80), "#2E8B57FF", [
            call(MENUS, "Close", "Canvas/TimeFinishedDialogueBox"), {"target": "GameManager", "call": "RewardedForTime"}], first=True),
        # Giving up closes the question: the game-over dialog is then the only one up.
        button("GiveUpButton", "GIVE UP", (150, -90), (260, 80), "#B22222FF", [
            call(MENUS, "Close", "Canvas/TimeFinishedDialogueBox"), {"target": "GameManager", "call": "RewardedNoTime"}]),
    ]),
    dialog("GameoverDia", "Mission failed", "The gifts did not arrive this time.", [
        button("RestartButton", "RESTART", (-150, -90), (260, 80), "#2E8B57FF", [call(MENUS, "_Restart")], first=True),
        # The mission is lost already: nothing is left to ask.
        button("MenuButton", "MAIN MENU", (150, -90), (260, 80), "#4682B4FF", [call(MENUS, "_mainmenu")]),
        button("FreeGiftsButton", "FREE GIFTS", (-255, 178), (190, 44), "#2E9E4FFF", [call(MENUS, "RewardedForGifts")]),
    ], "#5A1B1BE6", comps=[{"type": "GameOverReason", "Message": "Canvas/GameoverDia/Panel/Message"}]),
    # Every level's card: what this run brought in beside the level's best.
    dialog("LevelComplete", "Gifts delivered!", "The children are waiting for the next house.", [
        stat("Gifts", "Gifts 0", -170, 60), best("BestGifts", -170, 22),
        stat("TimeLeft", "Time left 0:00", 170, 60), best("BestTime", 170, 22),
        label("NewBest", "NEW BEST!", (0.5, 0.5), (0.5, 0.5), (0, -22), (300, 36), 26, "#FFE14DFF", "MiddleCenter", True),
        button("NextButton", "NEXT", (0, -90), (300, 76), "#2E8B57FF", [call(MENUS, "Next")], first=True),
        button("RestartButton", "RESTART", (-170, -185), (260, 66), "#4682B4FF", [call(MENUS, "_Restart")]),
        button("MenuButton", "MAIN MENU", (170, -185), (260, 66), "#4682B4FF", [call(MENUS, "_mainmenu")]),
        button("RateButton", "RATE US", (270, 228), (150, 44), "#E8B923FF", [call(MENUS, "OnClickRatesUs")]),
        button("FreeGiftsButton", "FREE GIFTS", (-255, 228), (190, 44), "#2E9E4FFF", [call(MENUS, "RewardedForGifts")]),
    ], "#1B5030E6", (720, 520), [{"type": "LevelCompleteCard", **{k: f"Canvas/LevelComplete/Panel/{v}" for k, v in [
        ("Title", "Title"), ("Message", "Message"), ("Gifts", "Gifts"), ("TimeLeft", "TimeLeft"), ("BestGifts", "BestGifts"),
        ("BestTime", "BestTime"), ("NewBest", "NewBest"), ("NextButton", "NextButton")]}}], top=170),
    # Pause: resume, restart, settings, main menu (through the quit question).
    dialog("PauseDialog", "Paused", None, [
        button("ResumeButton", "RESUME", (0, 40), (300, 80), "#2E8B57FF", [call(MENUS, "Unpause", "Canvas/PauseDialog")],
               keys=["Escape", "P"], first=True),
        button("RestartButton", "RESTART", (-170, -60), (260, 70), "#4682B4FF", [call(MENUS, "_Restart")]),
        # From pause to settings without a resume in between (a resume would start a countdown
        # and so cost a second): UnQuitBtn closes the pause dialog and brings the sound back while
        # the level stays hidden and the countdown stopped; the settings' BACK resumes once.
        button("SettingsButton", "SETTINGS", (170, -60), (260, 70), "#4682B4FF",
               [call(MENUS, "UnQuitBtn", "Canvas/PauseDialog"), call(MENUS, "PauseBtnForSettings", "Canvas/SettingsDialog")]),
        button("MenuButton", "MAIN MENU", (0, -150), (260, 70), "#8E4A4AFF", [call(MENUS, "_mainmenu")]),
    ]),
    dialog("TutorialPauseDialog", "Paused", "Practice run", [
        button("ResumeButton", "RESUME", (0, -20), (300, 80), "#2E8B57FF", [call(MENUS, "UnpauseForTutorial", "Canvas/TutorialPauseDialog")],
               keys=["Escape", "P"], first=True),
        button("MenuButton", "MAIN MENU", (0, -120), (260, 70), "#4682B4FF", [call(POINTERS, "Mainmenu")]),
    ]),
    dialog("QuitDialog", "Leave the mission?", "Your sleigh stays behind.", [
        button("YesButton", "YES", (-150, -90), (260, 80), "#B22222FF", [call(MENUS, "Exit")]),
        button("NoButton", "NO", (150, -90), (260, 80), "#2E8B57FF", [call(MENUS, "UnQuitBtn", "Canvas/QuitDialog")],
               keys=["Escape"], first=True),
    ]),
    # The darkening overlay over everything but the settings panel itself.
    *settings_panel.panel("Canvas", "SettingsDialog", [call(MENUS, "Unpause", "Canvas/SettingsDialog")]),
    ui("Error", (0, 0), (1, 1), (0, 0), (0, 0), [{"type": "MissionErrorScreen", "label": "Canvas/Error/Label",
                                                   "backdrop": "Canvas/Error/Backdrop"}], [
        ui("Backdrop", (0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 220), [image("#5A1B1BF0", False), {"type": "ScaleToFit"}], active=False),
        ui("Label", (0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 220), [text("", 30, "#FFFFFFFF", "MiddleCenter", True),
           {"type": "ScaleToFit"}], active=False)]),
  ]}

# The environment: snowfield, hills round the edges, the forest, the village (the roadside scenery
# is each level's own, scripts/content/scenery.py). The far forest takes the three-mesh firs.
rng = random.Random(7)
env_children = [
    {"name": "Ground", "position": [0, 0, 700], "components": [
        {"type": "MeshRenderer", "shape": "plane", "width": 1200, "length": 2200, "color": "#EEF3FA"},
        {"type": "BoxCollider", "center": [0, -1, 0], "size": [1200, 2, 2200]}]},
]
hills = []
for i in range(26):
    side = -1 if i % 2 else 1
    z = -150 + i * 70 + rng.uniform(-20, 20)
    x = side * rng.uniform(230, 420)
    s = rng.uniform(0.8, 2.0)
    hills.append({"name": f"Hill {i + 1}", "template": "Props/Hill", "position": [round(x, 1), -4, round(z, 1)],
                  "scale": [round(s * 1.6, 2), round(s, 2), round(s * 1.3, 2)]})
for i in range(6):
    hills.append({"name": f"Far Hill {i + 1}", "template": "Props/Hill", "position": [round(-500 + i * 200, 1), -6, 1750],
                  "scale": [3, round(rng.uniform(1.5, 2.6), 2), 2]})
env_children.append({"name": "Hills", "children": hills})
trees = []
for i in range(140):
    side = -1 if i % 2 else 1
    z = -120 + (i // 2) * 24 + rng.uniform(-8, 8)
    x = side * rng.uniform(170, 300)
    s = rng.uniform(0.8, 1.6)
    trees.append({"name": f"Tree {i + 1}", "template": "Props/Snowy Fir" if i % 3 else "Props/Fir", "position": [round(x, 1), 0, round(z, 1)],
                  "rotation": [0, round(rng.uniform(0, 360)), 0], "scale": round(s, 2)})
env_children.append({"name": "Forest", "children": trees})
houses = []
for i in range(8):
    a = i / 8 * math.tau
    houses.append({"name": f"Cottage {i + 1}", "template": "Props/House",
                   "position": [round(-260 + 60 * math.cos(a), 1), 0, round(1250 + 45 * math.sin(a), 1)],
                   "rotation": [0, round(math.degrees(-a) - 90), 0], "scale": round(rng.uniform(0.9, 1.2), 2)})
env_children.append({"name": "Village", "position": [0, 0, 0], "children": houses})

scene = {"name": "Mission", "objects": [
    {"name": "Settings", "components": [
        {"type": "SceneSettings", "skybox": "Sky/Night", "fog": True, "fogMode": "ExponentialSquared",
         "fogColor": "#C9D6EA", "fogDensity": 0.003, "ambientMode": "Trilight",
         "ambientSkyColor": "#7D93B8", "ambientEquatorColor": "#93A3C0", "ambientGroundColor": "#5C6880"}]},
    {"name": "Sun", "rotation": [45, 30, 0], "components": [{"type": "Light", "lightType": "Directional", "color": "#FFF1DA", "intensity": 0.95}]},
    {"name": "GameManager", "components": [
        {"type": "GameManager", "TimerText": "Canvas/TimerPanel/Timer", "SleighCAM": "SleighCAM",
         "_SleighUi": "Canvas/SleighUi", "_TutorialUi": "Canvas/TutorialUi", "_gameCompleted": "Canvas/LevelComplete",
         "GameoverDia": "Canvas/GameoverDia", "CameraEndingPoint": "CameraEndingPoint",
         "EnvironmentStuff": "EnvironmentStuff", "TimeFinishedDialogueBox": "Canvas/TimeFinishedDialogueBox",
         "giftparticle": "GiftParticle", "Day_Skybox": "Sky/Day", "Night_Skybox": "Sky/Night"}]},
    {"name": "PlayerSpawner", "components": [
        {"type": "PlayerSpawner", "_AS": "PlayerSpawner/Music", "_AS1": "PlayerSpawner/GiftSound",
         "_AsTimeUp": "PlayerSpawner/TimeUpWarning", "_clip": ["Win", "Lost", "Gift"],
         "GiftCountTotal": "Canvas/GiftPanel/GiftCountTotal", "_GiftCountPerMission": "Canvas/GiftPanel/GiftCountPerMission"}],
     "children": [
        # Started by the settings panel when the saved "Music" says so.
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/Jingle", "loop": True, "volume": 0.26,
                                          "playOnAwake": False}]},
        {"name": "GiftSound", "components": [{"type": "AudioSource", "clip": "Gift", "playOnAwake": False, "volume": 0.8}]},
        {"name": "TimeUpWarning", "components": [{"type": "AudioSource", "clip": "Warning", "playOnAwake": False, "loop": True, "volume": 0.7}]},
     ]},
    {"name": "Listener", "components": [{"type": "AudioListener"}]},
    {"name": "Feedback", "components": [
        {"type": "HudFeedback", "GiftCount": "Canvas/GiftPanel/GiftCountPerMission", "GiftTotal": "Canvas/GiftPanel/GiftCountInLevel",
         "PlusOne": "Canvas/GiftPanel/PlusOne", "TimerText": "Canvas/TimerPanel/Timer"},
        {"type": "CrashFeedback", "Fade": "Canvas/CrashFade", "CountPanel": "Canvas/CrashCount", "CountValue": "Canvas/CrashCount/Count",
         "Snow": "CrashSnow", "CameraRig": "SleighCAM"}]},
    {"name": "CrashSnow", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5, "burstCount": 70,
         "rateOverTime": 0, "startLifetime": 1.1, "startSpeed": 7, "startSize": 0.45, "endSize": 0.8, "emitShape": "Sphere",
         "radius": 1.2, "gravityModifier": 0.9, "startColor": "#FFFFFFFF", "endColor": "#DDE8F800", "simulationSpace": "World"}]},
    settings_panel.controller("Canvas", "SettingsDialog", "PlayerSpawner/Music"),
    {"name": "Menus", "components": [
        {"type": "utilityButtons", "QuitDia": "Canvas/QuitDialog", "RateButton": "Canvas/LevelComplete/Panel/RateButton"},
        {"type": "PanelSwitch"}]},
    # The rewarded-ad controller, for a run that starts here; the start scene's copy, when there
    # is one, stays the only one.
    {"name": "Services", "components": [{"type": "PersistAcrossScenes"}, {"type": "AdController"}]},
    {"name": "SleighCAM", "components": [
        {"type": "VehicleFollowCamera", "distance": 11, "height": 5.2, "lookAtHeight": 1.2},
        {"type": "Camera", "fieldOfView": 60, "farClipPlane": 1500}],
     "children": [
        {"name": "Snowfall", "position": [0, 12, 14], "components": [
            {"type": "ParticleSystem", "emitShape": "Box", "boxSize": [40, 1, 44], "startSpeed": 0, "velocity": [0.5, -3, 0.3],
             "startLifetime": 4, "startSize": 0.2, "rateOverTime": 60, "maxParticles": 300,
             "simulationSpace": "World", "startColor": "#FFFFFFDD"}]}]},
    # The world-hidden view: sky only. High above everything and tilted up by more than half its
    # field of view, every ray climbs, so nothing left in the world (the sleigh above all, on a
    # loop's top too) comes into sight.
    {"name": "CameraEndingPoint", "active": False, "position": [0, 300, -40], "rotation": [-35, 0, 0], "components": [
        {"type": "Camera", "depth": 1, "fieldOfView": 55, "farClipPlane": 2500}]},
    {"name": "GiftParticle", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.6, "burstCount": 40,
         "rateOverTime": 0, "startLifetime": 0.9, "startSpeed": 6, "startSize": 0.35, "emitShape": "Sphere", "radius": 0.5,
         "gravityModifier": 0.6, "startColor": "#FFE14DFF", "endColor": "#FF6A6A00", "additive": True,
         "simulationSpace": "World"}],
     "children": [
        {"name": "Glow", "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.4, "burstCount": 8,
             "rateOverTime": 0, "startLifetime": 0.5, "startSpeed": 0.5, "startSize": 1.6, "endSize": 2.5,
             "emitShape": "Point", "startColor": "#FFFFFFAA", "additive": True, "simulationSpace": "World"}]}]},
    {"name": "EnvironmentStuff", "children": env_children},
    canvas,
    # The sky's exposure slider, for tuning: F3 shows it.
    {"name": "Sky Exposure", "active": False, "components": [{"type": "IntensityControl"}]},
    {"name": "Debug Keys", "components": [{"type": "DebugPanelToggle", "panel": "Sky Exposure"}]},
]}
output.write("scenes/2", scene)
print("ok")
