# The settings panel, the same in the main menu and the mission: volume with its level icon,
# the music toggle, brightness, the driving control, and the desktop's display choices; with the
# darkening overlay drawn under it and the object that runs both.
#
#   objects = panel(canvas, name, close_calls)   # the overlay and the panel, for the canvas
#   runner = controller(canvas, name, music)     # the GameSettings / DisplaySettings object
#
# `canvas` is the canvas object's path, `name` the panel's name inside it, `close_calls` what the
# BACK button calls, `music` the path of the background music's source (None: the object named
# "BackgroundMusic").


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui(name, pos, size, comps=(), children=(), active=None, anchor=(0.5, 0.5)):
    o = {"name": name, "components": [rect(anchor, anchor, pos, size)] + list(comps)}
    if children:
        o["children"] = list(children)
    if active is not None:
        o["active"] = active
    return o


def stretch(name, comps=(), children=(), active=None):
    o = {"name": name, "components": [rect((0, 0), (1, 1))] + list(comps)}
    if children:
        o["children"] = list(children)
    if active is not None:
        o["active"] = active
    return o


def text(t, size=24, color="#FFFFFF", align="MiddleCenter", bold=False):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}


def label(name, t, pos, size, fsize=24, color="#FFFFFF", align="MiddleCenter", bold=False):
    return ui(name, pos, size, [text(t, fsize, color, align, bold)])


def rounded(color, raycast=True):
    return {"type": "Image", "color": color, "sprite": "Rounded", "imageType": "Sliced", "raycastTarget": raycast}


def icon(sprite, color="#FFFFFF"):
    return {"type": "Image", "color": color, "sprite": sprite, "preserveAspect": True, "raycastTarget": False}


def button(name, caption, pos, size, color, calls, fsize=22):
    return ui(name, pos, size, [rounded(color), {"type": "Button", "onClick": calls}],
              [stretch("Label", [text(caption, fsize, "#FFFFFF", "MiddleCenter", True)])])


def heading(name, caption, pos, width=420):
    return label(name, caption, pos, (width, 36), 22, "#9FB4D6", "MiddleLeft", True)


RUNNER = "GameSettings"
SOUND_ICONS = ["SpeakerMuted", "SpeakerLow", "SpeakerMedium", "SpeakerHigh"]
CONTROLS = [("TOUCH", 0), ("TILT", 1), ("WHEEL", 2), ("JOYSTICK", 3)]


def panel(canvas, name, close_calls):
    def settings(call, arg=None):
        c = {"target": RUNNER, "call": call, "component": "GameSettings"}
        if arg is not None:
            c["arg"] = arg
        return c

    def display(call):
        return {"target": RUNNER, "call": call, "component": "DisplaySettings"}

    volume_icons = [ui(sprite, (0, 0), (56, 56), [icon(sprite)], active=(i == 1))
                    for i, sprite in enumerate(SOUND_ICONS)]
    controls = [button(f"{caption.title()} Button", caption, (-105 + 210 * (i % 2), 30 - 70 * (i // 2)), (196, 58),
                       "#2F6FB0", [settings("SetMobileController", value)])
                for i, (caption, value) in enumerate(CONTROLS)]
    kids = [
        label("Title", "SETTINGS", (0, 226), (600, 56), 40, "#FFFFFF", "MiddleCenter", True),
        # Sound: the volume with its level icon, and the music.
        heading("Volume Heading", "VOLUME", (-225, 160)),
        ui("Volume Icons", (-400, 112), (56, 56), [], volume_icons),
        ui("Volume Slider", (-170, 112), (360, 40), [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.9,
            "color": "#2B3A5CFF", "fillColor": "#F5C542FF", "handleColor": "#FFFFFFFF",
            "onValueChanged": [settings("SoundVolume")]}]),
        heading("Music Heading", "MUSIC", (-225, 50)),
        ui("Music Button", (-320, 6), (220, 56), [rounded("#2B3A5C"), {"type": "Button",
            "onClick": [settings("BackgroundMusicToggle")]}], [
            ui("Off", (26, 0), (120, 56), [text("OFF", 22, "#9FB4D6", "MiddleCenter", True)]),
            stretch("On", [rounded("#2E9E4F", False)], [
                ui("Label", (26, 0), (120, 56), [text("ON", 22, "#FFFFFF", "MiddleCenter", True)])]),
            ui("Note", (-72, 0), (36, 36), [icon("Note")]),
        ]),
        # Brightness: dimmer to the left, brighter to the right.
        heading("Brightness Heading", "BRIGHTNESS", (-225, -60)),
        ui("Dim Icon", (-412, -106), (30, 30), [icon("Sun", "#7D8BA6")]),
        ui("Brightness Slider", (-222, -106), (300, 40), [{"type": "Slider", "direction": "RightToLeft",
            "minValue": 0, "maxValue": 0.8, "value": 0, "color": "#2B3A5CFF", "fillColor": "#2B3A5CFF",
            "handleColor": "#FFFFFFFF", "onValueChanged": [settings("BrightnessManagement")]}]),
        ui("Bright Icon", (-24, -106), (44, 44), [icon("Sun", "#FFE7A0")]),
        # The driving control.
        heading("Control Heading", "DRIVING CONTROL", (245, 160)),
        label("Active Label", "IN USE:", (140, 114), (150, 40), 22, "#9FB4D6", "MiddleLeft"),
        label("Controller Name", "Touch", (300, 114), (220, 40), 28, "#F5C542", "MiddleLeft", True),
        ui("Controller Buttons", (245, 0), (420, 200), [], controls),
        label("Keys Hint", "Keyboard and gamepad always drive too.", (245, -106), (420, 36), 18, "#9FB4D6"),
        # The desktop's display choices: each button steps to the next choice.
        heading("Display Heading", "DISPLAY", (-225, -168)),
        button("Window Button", "WINDOW", (-315, -210), (230, 52), "#3B4A6B", [display("ToggleFullscreen")], 20),
        button("Frame Cap Button", "60 FPS", (-70, -210), (230, 52), "#3B4A6B", [display("NextFrameCap")], 20),
        button("UI Scale Button", "UI 100%", (175, -210), (230, 52), "#3B4A6B", [display("NextUiScale")], 20),
        button("Back Button", "BACK", (375, -210), (150, 52), "#2E9E4F", close_calls, 22),
    ]
    kids[-1]["components"].append({"type": "KeyShortcut", "keys": ["Escape"]})
    overlay = stretch("Brightness Screen", [{"type": "Image", "color": "#000000FF", "raycastTarget": False}])
    shade = stretch(name, [{"type": "Image", "color": "#050A14B0"}, {"type": "Modal"}],
                    [ui("Box", (0, 0), (960, 540), [rounded("#16223AF8"), {"type": "ScaleToFit"}], kids)], active=False)
    return [overlay, shade]


def controller(canvas, name, music=None):
    box = f"{canvas}/{name}/Box"
    sound = {"_SoundVolume": 0.9, "SoundSlider": f"{box}/Volume Slider",
             "image": [f"{box}/Volume Icons/{sprite}" for sprite in SOUND_ICONS],
             "MusicOnToggle": f"{box}/Music Button/On"}
    if music:
        sound["_BackgrounMusic"] = music
    return {"name": RUNNER, "components": [
        {"type": "GameSettings", "SoundSettings": sound, "maxHealth": 100,
         "_BrightnessSettings": {"BrightnessSlider": f"{box}/Brightness Slider",
                                 "BrightnessScreen": f"{canvas}/Brightness Screen"},
         "ControllersForVehicleBool": True,
         "_Controls": {"ActivatedController": f"{box}/Active Label", "ControllerStuff": f"{box}/Controller Buttons",
                       "ControllerMainButton": f"{box}/Controller Buttons/Touch Button",
                       "ControllerVehicleText": f"{box}/Controller Name"}},
        {"type": "DisplaySettings", "WindowModeText": f"{box}/Window Button/Label",
         "FrameCapText": f"{box}/Frame Cap Button/Label", "UiScaleText": f"{box}/UI Scale Button/Label"}]}
