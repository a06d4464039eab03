# Generates the templates of the rewards' screens: content/UI/Alert.json, UI/Rate Popup.json,
# UI/Calendar Door.json, Ads/Screen.json and Ads/Card.json. The engine finds their parts by the
# names used here (see AlertDialog.h, RatePopupDialog.h, DailyRewardCalendar.h, AdScreen.h and
# PromoCardNetwork.h); their texts and looks are free to change.
import json, os

import output
def rect(amin, amax, pos=(0,0), size=(0,0), pivot=(0.5,0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}
def text(t, size, color="#FFFFFF", align="MiddleCenter", bold=False, outline=None):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold: c["fontStyle"] = "Bold"
    if outline: c["outlineColor"] = outline
    return c
def image(color, sprite=None, sliced=False, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite: c["sprite"] = sprite
    if sliced: c["imageType"] = "Sliced"
    if not raycast: c["raycastTarget"] = False
    return c
def button(name, caption, amin, amax, pos, size, color, pivot=(0.5,0.5), fsize=24):
    return {"name": name, "components": [rect(amin, amax, pos, size, pivot), image(color, "Rounded", True), {"type": "Button"}],
            "children": [{"name": "Label", "components": [rect((0,0),(1,1)), text(caption, fsize, bold=True)]}]}
def write(path, obj):
    full = os.path.join(output.ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(json.dumps({"object": obj}, indent=1) + "\n")

write("UI/Alert.json", {"name": "Alert Dialog", "components": [
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 1000}],
  "children": [
    {"name": "Shade", "components": [rect((0,0),(1,1)), {"type": "Image", "color": "#00000099"}, {"type": "Modal"}]},
    {"name": "Box", "components": [rect((0.5,0.5),(0.5,0.5),(0,0),(600,280)),
        {"type": "Image", "color": "#F4F6FAFF", "sprite": "Rounded", "imageType": "Sliced"}], "children": [
      {"name": "Title", "components": [rect((0.5,1),(0.5,1),(0,-22),(560,48),(0.5,1)), text("", 30, "#16223A", bold=True)]},
      {"name": "Message", "components": [rect((0.5,1),(0.5,1),(0,-80),(540,110),(0.5,1)), text("", 22, "#33425E", "UpperCenter")]},
      {"name": "OK Button", "components": [rect((0.5,0),(0.5,0),(0,22),(200,58),(0.5,0)),
          {"type": "Image", "color": "#2F6FB0", "sprite": "Rounded", "imageType": "Sliced"}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [rect((0,0),(1,1)), text("OK", 26, bold=True)]}]},
    ]},
  ]})

stars = []
for i in range(5):
    stars.append({"name": f"Star {i+1}", "components": [rect((0.5,0.5),(0.5,0.5),((i-2)*84,0),(72,72)), image("#3A4866FF", "Star"), {"type": "Button"}],
                  "children": [{"name": "Lit", "active": False, "components": [rect((0,0),(1,1)), image("#F5C542FF", "Star", raycast=False)]}]})
write("UI/Rate Popup.json", {"name": "Rate Popup", "components": [
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 800}],
  "children": [
    {"name": "Shade", "components": [rect((0,0),(1,1)), image("#00000099"), {"type": "Modal"}]},
    {"name": "Box", "components": [rect((0.5,0.5),(0.5,0.5),(0,0),(620,380)), image("#16223AFF", "Rounded", True)], "children": [
        {"name": "Title", "components": [rect((0.5,1),(0.5,1),(0,-24),(580,50),(0.5,1)), text("", 32, bold=True)]},
        {"name": "Message", "components": [rect((0.5,1),(0.5,1),(0,-84),(560,60),(0.5,1)), text("", 21, "#D6E2F0", "UpperCenter")]},
        {"name": "Stars", "components": [rect((0.5,0.5),(0.5,0.5),(0,-6),(440,80))], "children": stars},
        button("Send Button", "SEND", (0.5,0), (0.5,0), (110,24), (190,58), "#2E9E4F", (0.5,0)),
        button("Later Button", "NOT NOW", (0.5,0), (0.5,0), (-110,24), (190,58), "#1F2A44", (0.5,0)),
    ]},
  ]})

write("UI/Calendar Door.json", {"name": "Door", "components": [rect((0.5,1),(0.5,1),(0,0),(110,110),(0.5,1)), image("#33486EFF", "Rounded", True, raycast=False)],
  "children": [
    {"name": "Today", "active": False, "components": [rect((0,0),(1,1),(0,0),(12,12)), image("#FFE08A55", "Rounded", True, raycast=False)]},
    {"name": "Number", "components": [rect((0,1),(0,1),(10,-6),(60,30),(0,1)), text("", 22, "#FFFFFF", "UpperLeft", True, "#00000080")]},
    {"name": "Picture", "components": [rect((0.5,0.5),(0.5,0.5),(0,4),(46,46)), image("#FFFFFFFF", "Gift", raycast=False)]},
    {"name": "Amount", "components": [rect((0.5,0),(0.5,0),(0,6),(100,28),(0.5,0)), text("", 20, "#F2C94C", "LowerCenter", True, "#00000080")]},
    {"name": "Claimed", "active": False, "components": [rect((1,1),(1,1),(-6,-6),(34,34),(1,1)), text("\u2713", 30, "#FFFFFF", "MiddleCenter", True, "#1B5E20")]},
  ]})

write("Ads/Screen.json", {"name": "Ad Screen", "components": [
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 900, "hidesCanvasesBelow": True}],
  "children": [
    {"name": "Backdrop", "components": [rect((0,0),(1,1)), image("#0B1426FF"), {"type": "Modal"}]},
    {"name": "Stage", "components": [rect((0,0),(1,1))]},
    {"name": "Top Bar", "components": [rect((0,1),(1,1),(0,0),(0,64),(0.5,1)), image("#00000088", raycast=False)]},
    {"name": "Ad Badge", "components": [rect((0,1),(0,1),(20,-14),(56,36),(0,1)), image("#F2C94CFF", "Rounded", True, raycast=False)],
     "children": [{"name": "Label", "components": [rect((0,0),(1,1)), text("AD", 20, "#16223A", bold=True)]}]},
    {"name": "Countdown", "components": [rect((0,1),(0,1),(92,-12),(460,40),(0,1)), text("Reward in {seconds} s", 24, "#FFFFFF", "MiddleLeft", True, "#000000A0")]},
    {"name": "Close Button", "components": [rect((1,1),(1,1),(-16,-10),(150,44),(1,1)), image("#FFFFFF30", "Rounded", True), {"type": "Button"}],
     "children": [{"name": "Label", "components": [rect((0,0),(1,1)), text("\u2715  CLOSE", 20, bold=True)]}]},
    {"name": "Caption", "components": [rect((0.5,0),(0.5,0),(0,40),(1000,72),(0.5,0)), image("#0B142699", "Rounded", True, raycast=False)],
     "children": [{"name": "Text", "components": [rect((0,0),(1,1)), text("", 36, "#FFFFFF", "MiddleCenter", True, "#000000C0")]}]},
    {"name": "Confirm", "active": False, "components": [rect((0,0),(1,1)), image("#000000A0"), {"type": "Modal"}], "children": [
        {"name": "Box", "components": [rect((0.5,0.5),(0.5,0.5),(0,0),(620,220)), image("#16223AF8", "Rounded", True)], "children": [
            {"name": "Question", "components": [rect((0.5,1),(0.5,1),(0,-30),(560,90),(0.5,1)),
                text("Close the video now? Only a video watched to the end brings its reward.", 24, "#FFFFFF", "UpperCenter")]},
            button("Keep Button", "KEEP WATCHING", (0.5,0), (0.5,0), (-135,26), (250,60), "#2E9E4F", (0.5,0), 22),
            button("Close Button", "CLOSE VIDEO", (0.5,0), (0.5,0), (135,26), (250,60), "#C0392B", (0.5,0), 22),
        ]}]},
  ]})

write("Ads/Card.json", {"name": "Card", "components": [rect((0.5,0.5),(0.5,0.5),(0,0),(820,430)), image("#F4F6FAFF", "Rounded", True, raycast=False)],
  "children": [
    {"name": "Picture Back", "components": [rect((0,0.5),(0,0.5),(40,10),(250,250),(0,0.5)), image("#16223AFF", "Rounded", True, raycast=False)]},
    {"name": "Picture", "components": [rect((0,0.5),(0,0.5),(65,10),(200,200),(0,0.5)), image("#FFFFFFFF", "Gift", raycast=False)]},
    {"name": "Title", "components": [rect((0,1),(0,1),(320,-40),(460,90),(0,1)), text("", 34, "#16223A", "UpperLeft", True)]},
    {"name": "Text", "components": [rect((0,1),(0,1),(320,-140),(460,170),(0,1)), text("", 22, "#33425E", "UpperLeft")]},
    button("Link Button", "LEARN MORE", (0,0), (0,0), (320,36), (240,60), "#2F6FB0", (0,0), 22),
  ]})
print("ok")
