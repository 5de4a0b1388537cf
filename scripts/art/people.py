#!/usr/bin/env python3
"""Draws the people of both kitchens: content/art/people/<look>_<pose>.svg and the sprite
table content/sprites_people.json that names them. Run it after changing a look or a pose:

    python3 scripts/art/people.py

Every look has the same poses, drawn on a 100 x 140 canvas, the head at the top, the feet
at the bottom; customers stand behind the counter, so their heads and arms sit high."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
OUT = os.path.join(ROOT, "art", "people")

POSES = ["idle", "inhale", "blink", "happy", "impatient", "angry", "walk1", "walk2"]
# Walking poses look towards the travel; the _left copies are mirrored.
MIRRORED = ["walk1", "walk2"]

# skin, hair, shirt, sleeve, trousers, extra
LOOKS = {
    "chef": dict(skin="#c98b5b", hair="#2b1a10", shirt="#ffffff", trim="#d8432f",
                 legs="#3b3b48", extra="chef"),
    "uncle": dict(skin="#b97a4f", hair="#3a2a20", shirt="#3f7fbf", trim="#2d5e8f",
                  legs="#5a4a3a", extra="moustache"),
    "auntie": dict(skin="#d39a6a", hair="#1e130c", shirt="#c2185b", trim="#f7c948",
                   legs="#7b1f4a", extra="dupatta"),
    "student": dict(skin="#e0ad7e", hair="#24160d", shirt="#4caf50", trim="#2e7d32",
                    legs="#2f4f6f", extra="glasses"),
    "worker": dict(skin="#a86a3f", hair="#1b1b1b", shirt="#ef8a2f", trim="#b35d14",
                   legs="#4a4a4a", extra="cap"),
    "grandpa": dict(skin="#c48a5e", hair="#e8e4dc", shirt="#f3efe2", trim="#b9ab8c",
                    legs="#8d7b62", extra="beard"),
    "lady": dict(skin="#e7b48a", hair="#3b2314", shirt="#7e57c2", trim="#4527a0",
                 legs="#4527a0", extra="bun"),
    "schoolboy": dict(skin="#d8a06e", hair="#2a1a0f", shirt="#f5f5f5", trim="#1f4e9c",
                      legs="#1f4e9c", extra="tie"),
    "girl": dict(skin="#eab78c", hair="#2a150b", shirt="#ff9fb7", trim="#e0527a",
                 legs="#e0527a", extra="pigtails"),
}

INK = "#3a2414"


def arms(pose, c):
    """Sleeves as thick round strokes from the shoulders, hands as discs."""
    L = []
    if pose == "happy":
        paths = [((32, 68), (22, 52), (16, 36)), ((68, 68), (78, 52), (84, 36))]
    elif pose == "impatient":
        paths = [((32, 68), (20, 84), (33, 96)), ((68, 68), (75, 86), (76, 104))]
    elif pose == "angry":
        paths = [((32, 68), (36, 90), (62, 84)), ((68, 68), (64, 90), (38, 84))]
    elif pose in ("walk1", "walk2"):
        s = 1 if pose == "walk1" else -1
        paths = [((32, 68), (27 - 4 * s, 86), (25 - 7 * s, 102)),
                 ((68, 68), (73 - 4 * s, 86), (75 - 7 * s, 102))]
    else:
        paths = [((32, 68), (26, 86), (25, 103)), ((68, 68), (74, 86), (75, 103))]
    for (a, b, e) in paths:
        L.append(f'<path d="M{a[0]},{a[1]} Q{b[0]},{b[1]} {e[0]},{e[1]}" fill="none" '
                 f'stroke="{INK}" stroke-width="13" stroke-linecap="round"/>')
        L.append(f'<path d="M{a[0]},{a[1]} Q{b[0]},{b[1]} {e[0]},{e[1]}" fill="none" '
                 f'stroke="{c["shirt"]}" stroke-width="10" stroke-linecap="round"/>')
        L.append(f'<circle cx="{e[0]}" cy="{e[1]}" r="5.5" fill="{c["skin"]}" stroke="{INK}" '
                 f'stroke-width="1.5"/>')
    return L


def legs(pose, c):
    L = []
    if pose == "walk1":
        xs = [(40, 132, 36), (60, 128, 62)]
    elif pose == "walk2":
        xs = [(40, 128, 38), (60, 132, 64)]
    else:
        xs = [(41, 132, 41), (59, 132, 59)]
    for (x, foot, fx) in xs:
        L.append(f'<path d="M{x},108 L{fx},{foot - 4}" stroke="{INK}" stroke-width="13" '
                 f'stroke-linecap="round" fill="none"/>')
        L.append(f'<path d="M{x},108 L{fx},{foot - 4}" stroke="{c["legs"]}" stroke-width="10" '
                 f'stroke-linecap="round" fill="none"/>')
        L.append(f'<ellipse cx="{fx}" cy="{foot}" rx="8" ry="4.5" fill="#2a1c12"/>')
    return L


def torso(c, extra):
    L = [f'<path d="M29,64 Q50,56 71,64 Q78,88 75,112 Q50,119 25,112 Q22,88 29,64 Z" '
         f'fill="{c["shirt"]}" stroke="{INK}" stroke-width="2"/>']
    if extra == "chef":
        L.append(f'<path d="M36,74 L64,74 L62,114 Q50,117 38,114 Z" fill="#f1ede4" '
                 f'stroke="#cfc6b4" stroke-width="1.5"/>')
        L.append('<circle cx="45" cy="68" r="1.8" fill="#b0a48c"/>'
                 '<circle cx="55" cy="68" r="1.8" fill="#b0a48c"/>')
        L.append(f'<path d="M40,58 L50,66 L60,58 L57,55 L50,60 L43,55 Z" fill="{c["trim"]}"/>')
    elif extra == "tie":
        L.append(f'<path d="M47,62 L53,62 L55,86 L50,92 L45,86 Z" fill="{c["trim"]}"/>')
    elif extra == "dupatta":
        L.append(f'<path d="M29,66 Q50,84 71,66 L73,74 Q50,94 27,74 Z" fill="{c["trim"]}" '
                 f'opacity="0.95"/>')
    else:
        L.append(f'<path d="M42,60 L50,70 L58,60" fill="none" stroke="{c["trim"]}" '
                 f'stroke-width="3" stroke-linejoin="round"/>')
    L.append(f'<path d="M25,104 Q50,111 75,104 L75,112 Q50,119 25,112 Z" fill="{c["trim"]}" '
             f'opacity="0.6"/>')
    return L


def hair_back(c, extra):
    if extra == "dupatta":
        return [f'<path d="M26,40 Q26,10 50,10 Q74,10 74,40 L78,66 Q50,58 22,66 Z" '
                f'fill="{c["trim"]}" stroke="{INK}" stroke-width="1.5"/>']
    if extra == "pigtails":
        return [f'<circle cx="27" cy="44" r="8" fill="{c["hair"]}"/>',
                f'<circle cx="73" cy="44" r="8" fill="{c["hair"]}"/>',
                '<circle cx="29" cy="36" r="3.5" fill="#ff5a8a"/>',
                '<circle cx="71" cy="36" r="3.5" fill="#ff5a8a"/>']
    if extra == "bun":
        return [f'<circle cx="50" cy="13" r="9" fill="{c["hair"]}" stroke="{INK}" '
                f'stroke-width="1.5"/>']
    return []


def hair_front(c, extra):
    h = c["hair"]
    if extra == "chef":
        return [f'<path d="M33,26 Q33,19 50,19 Q67,19 67,26 L67,30 L33,30 Z" fill="{h}"/>',
                '<path d="M30,27 L70,27 L68,18 L32,18 Z" fill="#ffffff" stroke="#cfc6b4" '
                'stroke-width="1.5"/>',
                '<circle cx="38" cy="10" r="9" fill="#ffffff" stroke="#cfc6b4" stroke-width="1.5"/>',
                '<circle cx="50" cy="6" r="10" fill="#ffffff" stroke="#cfc6b4" stroke-width="1.5"/>',
                '<circle cx="62" cy="10" r="9" fill="#ffffff" stroke="#cfc6b4" stroke-width="1.5"/>',
                '<rect x="33" y="12" width="34" height="12" fill="#ffffff"/>']
    if extra == "cap":
        return [f'<path d="M31,30 Q31,14 50,14 Q69,14 69,30 Z" fill="{c["trim"]}" '
                f'stroke="{INK}" stroke-width="1.5"/>',
                f'<path d="M50,28 L76,28 Q78,32 72,33 L50,32 Z" fill="{c["trim"]}" '
                f'stroke="{INK}" stroke-width="1.5"/>']
    if extra == "dupatta":
        return [f'<path d="M31,34 Q33,20 50,20 Q67,20 69,34 Q60,26 50,26 Q40,26 31,34 Z" '
                f'fill="{h}"/>']
    if extra == "grandpa" or extra == "beard":
        return [f'<path d="M31,36 Q30,22 38,24 Q36,30 33,38 Z" fill="{h}"/>',
                f'<path d="M69,36 Q70,22 62,24 Q64,30 67,38 Z" fill="{h}"/>']
    if extra in ("bun", "pigtails"):
        return [f'<path d="M30,38 Q29,17 50,17 Q71,17 70,38 Q66,26 52,25 Q38,25 30,38 Z" '
                f'fill="{h}" stroke="{INK}" stroke-width="1"/>']
    return [f'<path d="M30,36 Q28,16 50,16 Q72,16 70,36 Q68,26 58,24 Q50,30 38,25 Q32,28 30,36 Z" '
            f'fill="{h}" stroke="{INK}" stroke-width="1"/>']


def face(pose, c, extra):
    skin = c["skin"]
    if pose == "angry":
        skin = "#d9644a"
    L = [f'<rect x="44" y="50" width="12" height="10" fill="{c["skin"]}"/>',
         f'<circle cx="30.5" cy="39" r="4.5" fill="{skin}" stroke="{INK}" stroke-width="1.5"/>',
         f'<circle cx="69.5" cy="39" r="4.5" fill="{skin}" stroke="{INK}" stroke-width="1.5"/>',
         f'<ellipse cx="50" cy="37" rx="19" ry="20" fill="{skin}" stroke="{INK}" '
         f'stroke-width="2"/>']
    eye = [(42, 37), (58, 37)]
    if pose in ("idle", "walk1", "walk2"):
        for x, y in eye:
            L.append(f'<ellipse cx="{x}" cy="{y}" rx="3.8" ry="4.4" fill="#ffffff"/>')
            L.append(f'<circle cx="{x + 0.6}" cy="{y + 0.6}" r="2.4" fill="{INK}"/>')
            L.append(f'<circle cx="{x + 1.4}" cy="{y - 0.6}" r="0.8" fill="#ffffff"/>')
        brows = [(37, 30, 42, 28, 47, 30), (53, 30, 58, 28, 63, 30)]
        mouth = '<path d="M44,47 Q50,52 56,47" fill="none" stroke="%s" stroke-width="2" ' \
                'stroke-linecap="round"/>' % INK
    elif pose == "blink":
        for x, y in eye:
            L.append(f'<path d="M{x - 4},{y + 1} Q{x},{y + 3} {x + 4},{y + 1}" fill="none" '
                     f'stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
        brows = [(37, 30, 42, 28, 47, 30), (53, 30, 58, 28, 63, 30)]
        mouth = '<path d="M44,47 Q50,52 56,47" fill="none" stroke="%s" stroke-width="2" ' \
                'stroke-linecap="round"/>' % INK
    elif pose == "happy":
        for x, y in eye:
            L.append(f'<path d="M{x - 4},{y + 1} Q{x},{y - 5} {x + 4},{y + 1}" fill="none" '
                     f'stroke="{INK}" stroke-width="2.4" stroke-linecap="round"/>')
        brows = [(37, 28, 42, 25, 47, 28), (53, 28, 58, 25, 63, 28)]
        mouth = ('<path d="M41,44 Q50,57 59,44 Z" fill="#8e2a1f" stroke="%s" stroke-width="1.6" '
                 'stroke-linejoin="round"/><path d="M45,50 Q50,54 55,50 Q50,48 45,50 Z" '
                 'fill="#f06a6a"/>' % INK)
    elif pose == "impatient":
        for x, y in eye:
            L.append(f'<ellipse cx="{x}" cy="{y + 1}" rx="3.8" ry="3" fill="#ffffff"/>')
            L.append(f'<circle cx="{x - 1}" cy="{y + 1.5}" r="2.1" fill="{INK}"/>')
            L.append(f'<path d="M{x - 4.5},{y - 0.5} L{x + 4.5},{y - 0.5}" stroke="{INK}" '
                     f'stroke-width="2" stroke-linecap="round"/>')
        brows = [(37, 30, 42, 29, 47, 31), (53, 31, 58, 29, 63, 30)]
        mouth = '<path d="M44,48 Q50,46 57,49" fill="none" stroke="%s" stroke-width="2" ' \
                'stroke-linecap="round"/>' % INK
    else:  # angry
        for x, y in eye:
            L.append(f'<ellipse cx="{x}" cy="{y + 1}" rx="3.4" ry="3.2" fill="#ffffff"/>')
            L.append(f'<circle cx="{x}" cy="{y + 1.4}" r="2.1" fill="{INK}"/>')
        brows = [(37, 27, 42, 29, 47, 33), (53, 33, 58, 29, 63, 27)]
        mouth = ('<path d="M43,50 Q50,43 57,50 Z" fill="#5a1a12" stroke="%s" stroke-width="1.6" '
                 'stroke-linejoin="round"/>' % INK)
    if extra == "glasses":
        for x, y in eye:
            L.append(f'<circle cx="{x}" cy="{y}" r="6" fill="none" stroke="#1b1b1b" '
                     f'stroke-width="1.8"/>')
        L.append('<path d="M48,37 L52,37" stroke="#1b1b1b" stroke-width="1.8"/>')
    bw = "3" if extra in ("moustache", "beard") else "2.2"
    bcol = c["hair"] if extra != "beard" else "#d8d2c6"
    for (a, b, cx, cy, d, e) in brows:
        L.append(f'<path d="M{a},{b} Q{cx},{cy} {d},{e}" fill="none" stroke="{bcol}" '
                 f'stroke-width="{bw}" stroke-linecap="round"/>')
    if pose not in ("angry",):
        L.append('<ellipse cx="36" cy="45" rx="3.6" ry="2.2" fill="#ff8a80" opacity="0.45"/>')
        L.append('<ellipse cx="64" cy="45" rx="3.6" ry="2.2" fill="#ff8a80" opacity="0.45"/>')
    L.append('<path d="M50,38 Q48,43 51,44" fill="none" stroke="#8a5a3a" stroke-width="1.4" '
             'stroke-linecap="round"/>')
    if extra == "beard":
        L.append('<path d="M33,42 Q36,62 50,62 Q64,62 67,42 Q62,50 50,50 Q38,50 33,42 Z" '
                 'fill="#e8e4dc" stroke="#b9b2a4" stroke-width="1"/>')
    L.append(mouth)
    if extra in ("moustache", "beard"):
        col = c["hair"] if extra == "moustache" else "#f4f1ea"
        L.append(f'<path d="M41,45 Q45,41 50,43.5 Q55,41 59,45 Q55,44.5 50,46 Q45,44.5 41,45 Z" '
                 f'fill="{col}" stroke="{INK}" stroke-width="0.8"/>')
    return L


def person(look, pose, left=False):
    c = LOOKS[look]
    extra = c["extra"]
    drawn = "idle" if pose == "inhale" else pose
    upper = hair_back(c, extra) + torso(c, extra)
    head = face(drawn, c, extra) + hair_front(c, extra)
    if pose in MIRRORED:  # a three-quarter turn: the face looks the way the person walks
        head = ['<g transform="translate(3,1)">'] + head + ['</g>']
    upper += head + arms(drawn, c)
    if pose == "inhale":  # breathing in lifts the upper body a little
        upper = ['<g transform="translate(0,-1.6)">'] + upper + ['</g>']
    parts = ['<ellipse cx="50" cy="134" rx="26" ry="5" fill="#000000" opacity="0.18"/>']
    parts += legs(drawn, c) + upper
    if left:
        parts = ['<g transform="translate(100,0) scale(-1,1)">'] + parts + ['</g>']
    body = "\n  ".join(parts)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="140" '
            'viewBox="0 0 100 140">\n  ' + body + "\n</svg>\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    sprites = {}
    for look in LOOKS:
        variants = [(p, False) for p in POSES] + [(p, True) for p in MIRRORED]
        for pose, left in variants:
            name = f"{look}_{pose}" + ("_left" if left else "")
            with open(os.path.join(OUT, name + ".svg"), "w") as f:
                f.write(person(look, pose, left))
            sprites["people/" + name] = {"art": "people/" + name}
        sprites[f"people/{look}"] = {"art": f"people/{look}_idle"}
    table = {"_about": "The people of both kitchens (drawn by scripts/art/people.py): "
                       "people/<look> is the standing pose, people/<look>_<pose> the others.",
             "sprites": sprites, "rules": []}
    with open(os.path.join(ROOT, "sprites_people.json"), "w") as f:
        json.dump(table, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
