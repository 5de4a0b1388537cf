#!/usr/bin/env python3
"""Draws the kitchens, their stations and vessels, the dishes, and the backgrounds of the
menu and maps into content/art/{kitchen,food,scenery}/*.svg. One palette and one ink
outline for everything:

    python3 scripts/art/kitchen.py
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
INK = "#3a2414"
WOOD, WOOD_D, WOOD_L = "#b9783f", "#7d4a22", "#d9a066"
STEEL, STEEL_D, STEEL_L = "#a7adb6", "#6c727c", "#dfe3e8"
CLAY, CLAY_D = "#c0643a", "#7e3519"
CREAM = "#fff4dc"

OUT = {}


def svg(name, w, h, body):
    OUT[name] = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                 f'viewBox="0 0 {w} {h}">\n' + "\n".join(body) + "\n</svg>\n")


def grad(id_, top, bottom, x2=0, y2=1):
    return (f'<defs><linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs>')


def rgrad(id_, inner, outer):
    return (f'<defs><radialGradient id="{id_}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/>'
            f'</radialGradient></defs>')


# --- stations (R1: 100 x 90, the vessel drawn separately on top)

def table(top, legs=WOOD_D, trim=None):
    b = [f'<rect x="10" y="50" width="9" height="36" rx="3" fill="{legs}" stroke="{INK}" stroke-width="2"/>',
         f'<rect x="81" y="50" width="9" height="36" rx="3" fill="{legs}" stroke="{INK}" stroke-width="2"/>',
         f'<rect x="4" y="28" width="92" height="28" rx="6" fill="{WOOD}" stroke="{INK}" stroke-width="2.5"/>',
         f'<rect x="4" y="28" width="92" height="8" rx="4" fill="{WOOD_L}"/>']
    if trim:
        b.append(f'<rect x="4" y="48" width="92" height="5" fill="{trim}"/>')
    return b + top


def chopping(tier):
    trim = [None, "#f7c948", "#d8432f"][tier]
    return table([
        f'<rect x="16" y="12" width="56" height="30" rx="6" fill="#e9c48f" stroke="{INK}" stroke-width="2"/>',
        '<circle cx="66" cy="18" r="2.5" fill="#7d4a22"/>',
        '<ellipse cx="36" cy="26" rx="9" ry="6" fill="#e53935" stroke="#8e2a1f" stroke-width="1.5"/>',
        '<ellipse cx="50" cy="30" rx="6" ry="4" fill="#7bc043" stroke="#3a7524" stroke-width="1.5"/>',
        f'<path d="M70,32 L92,14 L95,17 L76,36 Z" fill="{STEEL_L}" stroke="{INK}" stroke-width="1.8"/>',
        f'<rect x="64" y="33" width="12" height="6" rx="2" transform="rotate(-40 70 36)" fill="{WOOD_D}"/>'],
        trim=trim)


def marinate(tier):
    trim = [None, "#f7c948", "#d8432f"][tier]
    return table([
        f'<ellipse cx="42" cy="30" rx="26" ry="11" fill="{STEEL}" stroke="{INK}" stroke-width="2"/>',
        '<ellipse cx="42" cy="27" rx="22" ry="7" fill="#d8532f"/>',
        '<circle cx="34" cy="26" r="2" fill="#ffd54f"/><circle cx="48" cy="28" r="2" fill="#7bc043"/>',
        f'<rect x="72" y="10" width="12" height="22" rx="3" fill="#f3efe2" stroke="{INK}" stroke-width="1.8"/>',
        '<rect x="72" y="8" width="12" height="6" rx="2" fill="#d8432f"/>',
        '<rect x="74" y="18" width="8" height="10" fill="#c2185b" opacity="0.7"/>'],
        trim=trim)


def stove(tier):
    trim = [STEEL_D, "#b07a2a", "#8e2a1f"][tier]
    return [f'<rect x="6" y="30" width="88" height="56" rx="8" fill="{STEEL}" stroke="{INK}" stroke-width="2.5"/>',
            f'<rect x="6" y="30" width="88" height="10" rx="5" fill="{STEEL_L}"/>',
            f'<rect x="14" y="60" width="72" height="20" rx="4" fill="{trim}" stroke="{INK}" stroke-width="1.5"/>',
            '<circle cx="30" cy="70" r="5" fill="#2b2b30"/><circle cx="50" cy="70" r="5" fill="#2b2b30"/>'
            '<circle cx="70" cy="70" r="5" fill="#2b2b30"/>',
            '<ellipse cx="50" cy="36" rx="30" ry="10" fill="#2b2b30"/>',
            '<path d="M28,36 Q32,24 36,36 Q40,22 44,36 Q50,20 56,36 Q60,22 64,36 Q68,24 72,36 Z" fill="#ff8a00"/>',
            '<path d="M34,36 Q38,28 42,36 Q50,26 58,36 Q62,28 66,36 Z" fill="#ffd54f"/>']


def pot():  # 80 x 60
    return [f'<rect x="12" y="18" width="56" height="38" rx="8" fill="{STEEL}" stroke="{INK}" stroke-width="2.5"/>',
            f'<rect x="16" y="22" width="10" height="30" rx="4" fill="{STEEL_L}" opacity="0.8"/>',
            f'<ellipse cx="40" cy="18" rx="30" ry="7" fill="{STEEL_D}" stroke="{INK}" stroke-width="2"/>',
            f'<rect x="34" y="4" width="12" height="9" rx="3" fill="#2b2b30"/>',
            f'<rect x="2" y="26" width="12" height="6" rx="3" fill="#2b2b30"/>',
            f'<rect x="66" y="26" width="12" height="6" rx="3" fill="#2b2b30"/>']


def karahi_vessel():  # 80 x 60: the wok-shaped karahi with two ring handles, oil inside
    return [f'<circle cx="7" cy="24" r="6" fill="none" stroke="#2b2b30" stroke-width="4"/>',
            f'<circle cx="73" cy="24" r="6" fill="none" stroke="#2b2b30" stroke-width="4"/>',
            f'<path d="M8,22 Q40,74 72,22 Z" fill="#3a3a40" stroke="{INK}" stroke-width="2.5"/>',
            '<ellipse cx="40" cy="23" rx="31" ry="8" fill="#d9a441"/>',
            '<ellipse cx="32" cy="22" rx="10" ry="3" fill="#ffe08a"/>',
            '<circle cx="52" cy="23" r="2" fill="#fff2b8"/><circle cx="46" cy="26" r="1.5" fill="#fff2b8"/>']


def tawa():  # 80 x 60: the flat pan
    return [f'<rect x="60" y="26" width="22" height="7" rx="3" fill="{WOOD_D}" stroke="{INK}" stroke-width="1.5"/>',
            f'<ellipse cx="36" cy="32" rx="32" ry="16" fill="#2b2b30" stroke="{INK}" stroke-width="2.5"/>',
            '<ellipse cx="36" cy="30" rx="26" ry="11" fill="#45454d"/>',
            '<ellipse cx="28" cy="26" rx="9" ry="3" fill="#6a6a74"/>']


# --- R1 counters and props

def counter(w, h):
    return [grad("ct", "#c98a5a", "#8a5230"),
            f'<rect x="2" y="10" width="{w - 4}" height="{h - 12}" rx="6" fill="url(#ct)" stroke="{INK}" stroke-width="3"/>',
            f'<rect x="0" y="2" width="{w}" height="14" rx="6" fill="#efe6da" stroke="{INK}" stroke-width="2.5"/>',
            f'<rect x="8" y="5" width="{w * 0.4:.0f}" height="4" rx="2" fill="#ffffff" opacity="0.8"/>']


def worktop(w, h):
    tiles = "".join(f'<rect x="{x}" y="{h * 0.55:.0f}" width="1.5" height="{h * 0.45:.0f}" fill="{WOOD_D}" opacity="0.5"/>'
                    for x in range(60, w, 120))
    return [grad("wt", "#c08a5c", "#8f5a34"),
            f'<rect x="1" y="{h * 0.12:.0f}" width="{w - 2}" height="{h * 0.86:.0f}" rx="10" fill="url(#wt)" stroke="{INK}" stroke-width="3"/>',
            f'<rect x="0" y="0" width="{w}" height="{h * 0.2:.0f}" rx="8" fill="#e9e2d8" stroke="{INK}" stroke-width="2.5"/>',
            tiles]


def plate_stack():  # 80 x 60
    b = [f'<rect x="4" y="44" width="72" height="12" rx="3" fill="{WOOD}" stroke="{INK}" stroke-width="2"/>']
    for i, y in enumerate([38, 30, 22, 14]):
        b.append(f'<ellipse cx="40" cy="{y}" rx="30" ry="7" fill="#ffffff" stroke="#b9ab8c" stroke-width="2"/>')
    b.append('<ellipse cx="40" cy="13" rx="18" ry="3.5" fill="#f0ebe2"/>')
    return b


def bin_(open_):
    lid = ('<g transform="rotate(-28 14 18)">' if open_ else '<g>')
    return [f'<path d="M12,22 L58,22 L53,76 Q35,80 17,76 Z" fill="#4caf50" stroke="{INK}" stroke-width="2.5"/>',
            '<path d="M24,30 L26,70 M35,30 L35,72 M46,30 L44,70" stroke="#2e7d32" stroke-width="3" stroke-linecap="round"/>',
            lid + f'<rect x="8" y="12" width="54" height="10" rx="4" fill="#388e3c" stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="28" y="6" width="14" height="8" rx="3" fill="#2e7d32" stroke="{INK}" stroke-width="2"/></g>']


def crate():  # 88 x 70
    return [f'<rect x="3" y="14" width="82" height="52" rx="6" fill="{WOOD}" stroke="{INK}" stroke-width="2.5"/>',
            f'<rect x="3" y="14" width="82" height="10" rx="5" fill="{WOOD_L}"/>',
            f'<path d="M8,40 L80,40 M8,54 L80,54" stroke="{WOOD_D}" stroke-width="2.5"/>',
            f'<rect x="8" y="4" width="72" height="14" rx="5" fill="#8a5a24" stroke="{INK}" stroke-width="2"/>',
            '<rect x="12" y="7" width="64" height="5" rx="2" fill="#a8733a"/>']


def plate(w=100, h=100, rim="#d8cfbf"):
    cx, cy = w / 2, h / 2
    return [f'<ellipse cx="{cx}" cy="{cy + 3}" rx="{w * 0.47}" ry="{h * 0.45}" fill="#000000" opacity="0.15"/>',
            f'<ellipse cx="{cx}" cy="{cy}" rx="{w * 0.47}" ry="{h * 0.45}" fill="#ffffff" stroke="{rim}" stroke-width="3"/>',
            f'<ellipse cx="{cx}" cy="{cy}" rx="{w * 0.33}" ry="{h * 0.31}" fill="#f6f2ea" stroke="#e6dccb" stroke-width="2"/>']


def board():  # a round wooden prep board
    return ['<circle cx="50" cy="53" r="46" fill="#000000" opacity="0.12"/>',
            f'<circle cx="50" cy="50" r="46" fill="#e2b07a" stroke="{WOOD_D}" stroke-width="3"/>',
            '<circle cx="50" cy="50" r="36" fill="none" stroke="#c98a4a" stroke-width="1.5" opacity="0.6"/>']


# --- R2 equipment

def tandoor():  # 88 x 96
    return [grad("td", "#d9804f", "#8e3f1c"),
            f'<path d="M10,28 Q6,70 16,90 L72,90 Q82,70 78,28 Z" fill="url(#td)" stroke="{INK}" stroke-width="2.5"/>',
            f'<path d="M14,50 Q44,56 74,50 M13,70 Q44,76 75,70" fill="none" stroke="{CLAY_D}" stroke-width="2" opacity="0.7"/>',
            f'<ellipse cx="44" cy="26" rx="36" ry="12" fill="{CLAY}" stroke="{INK}" stroke-width="2.5"/>',
            '<ellipse cx="44" cy="27" rx="25" ry="7" fill="#2a120a"/>',
            '<ellipse cx="44" cy="29" rx="16" ry="4" fill="#ff8a00" opacity="0.85"/>',
            '<ellipse cx="44" cy="30" rx="8" ry="2" fill="#ffd54f"/>',
            f'<rect x="34" y="74" width="20" height="12" rx="4" fill="#2a120a" stroke="{INK}" stroke-width="1.5"/>']


def r2_karahi():  # 100 x 90: karahi over a flame
    return [f'<rect x="14" y="60" width="72" height="26" rx="6" fill="{STEEL_D}" stroke="{INK}" stroke-width="2.5"/>',
            '<path d="M26,62 Q30,48 34,62 Q40,44 46,62 Q50,42 54,62 Q60,44 66,62 Q70,48 74,62 Z" fill="#ff8a00"/>',
            '<circle cx="10" cy="30" r="7" fill="none" stroke="#2b2b30" stroke-width="4.5"/>',
            '<circle cx="90" cy="30" r="7" fill="none" stroke="#2b2b30" stroke-width="4.5"/>',
            f'<path d="M10,28 Q50,88 90,28 Z" fill="#3a3a40" stroke="{INK}" stroke-width="2.5"/>',
            '<ellipse cx="50" cy="29" rx="39" ry="9" fill="#d9a441"/>',
            '<ellipse cx="40" cy="27" rx="13" ry="3.5" fill="#ffe08a"/>']


def lassi_pot(churn):  # 100 x 110: a clay matka with a wooden churner
    a = -14 if churn else 0
    return [f'<g transform="rotate({a} 50 40)"><rect x="46" y="2" width="8" height="60" rx="3" fill="{WOOD}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="36" y="10" width="28" height="6" rx="3" fill="{WOOD_D}" stroke="{INK}" stroke-width="1.5"/></g>',
            grad("lp", "#d17a48", "#8e3f1c"),
            f'<path d="M30,36 Q8,58 16,86 Q28,106 50,106 Q72,106 84,86 Q92,58 70,36 Z" fill="url(#lp)" stroke="{INK}" stroke-width="2.5"/>',
            f'<ellipse cx="50" cy="34" rx="22" ry="7" fill="{CLAY}" stroke="{INK}" stroke-width="2.5"/>',
            '<ellipse cx="50" cy="34" rx="15" ry="4" fill="#fffaf0"/>',
            '<path d="M20,70 Q50,80 80,70" fill="none" stroke="#fff4dc" stroke-width="3" opacity="0.7"/>',
            '<path d="M22,78 Q50,88 78,78" fill="none" stroke="#ffd54f" stroke-width="2" opacity="0.7"/>']


def degchi(fill, bits):  # 100 x 90: a steel pot showing what it holds
    b = [f'<path d="M12,34 L16,78 Q50,90 84,78 L88,34 Z" fill="{STEEL}" stroke="{INK}" stroke-width="2.5"/>',
         f'<rect x="20" y="40" width="8" height="34" rx="3" fill="{STEEL_L}" opacity="0.8"/>',
         f'<ellipse cx="50" cy="34" rx="40" ry="11" fill="{STEEL_D}" stroke="{INK}" stroke-width="2.5"/>',
         f'<ellipse cx="50" cy="34" rx="34" ry="8" fill="{fill}"/>',
         f'<rect x="2" y="40" width="12" height="6" rx="3" fill="#2b2b30"/><rect x="86" y="40" width="12" height="6" rx="3" fill="#2b2b30"/>']
    for (x, y, c) in bits:
        b.append(f'<circle cx="{x}" cy="{y}" r="3" fill="{c}"/>')
    return b


def grill():  # 100 x 90: a charcoal grill with skewers
    b = [f'<rect x="8" y="40" width="84" height="40" rx="6" fill="#3a3a40" stroke="{INK}" stroke-width="2.5"/>',
         '<rect x="14" y="44" width="72" height="10" rx="3" fill="#ff6d00"/>',
         '<rect x="14" y="46" width="72" height="4" fill="#ffd54f" opacity="0.8"/>']
    for y in (30, 38):
        b.append(f'<rect x="4" y="{y}" width="92" height="3" rx="1.5" fill="{STEEL_L}" stroke="{INK}" stroke-width="1"/>')
    b.append(f'<rect x="20" y="80" width="8" height="8" fill="{INK}"/><rect x="72" y="80" width="8" height="8" fill="{INK}"/>')
    return b


def glass(fill=None):  # 60 x 100
    b = [f'<path d="M10,8 L50,8 L45,94 Q30,98 15,94 Z" fill="#e8f4ff" fill-opacity="0.55" stroke="#7aa2c4" stroke-width="2.5"/>']
    if fill:
        b.append(f'<path d="M12,30 L48,30 L45,92 Q30,96 15,92 Z" fill="{fill}"/>')
        b.append('<ellipse cx="30" cy="30" rx="18" ry="3.5" fill="#fffef5"/>')
        b.append('<circle cx="24" cy="26" r="3" fill="#fffef5"/><circle cx="34" cy="25" r="4" fill="#fffef5"/>')
    b.append('<path d="M16,14 L19,88" stroke="#ffffff" stroke-width="3" opacity="0.7" stroke-linecap="round"/>')
    return b


# --- food (100 x 100)

def bowl(curry, bits, garnish="#4caf50", shape="circle"):
    b = [f'<ellipse cx="50" cy="80" rx="36" ry="8" fill="#000000" opacity="0.15"/>',
         f'<path d="M10,48 Q14,86 50,86 Q86,86 90,48 Z" fill="#f3efe2" stroke="{INK}" stroke-width="2.5"/>',
         '<path d="M18,62 Q50,74 82,62" fill="none" stroke="#d8432f" stroke-width="3"/>',
         f'<ellipse cx="50" cy="48" rx="40" ry="13" fill="#f3efe2" stroke="{INK}" stroke-width="2.5"/>',
         f'<ellipse cx="50" cy="48" rx="34" ry="9" fill="{curry}"/>']
    for (x, y, c, r) in bits:
        if shape == "cube":
            b.append(f'<rect x="{x - r}" y="{y - r * 0.8}" width="{2 * r}" height="{1.6 * r}" rx="1.5" fill="{c}" stroke="{INK}" stroke-width="0.8"/>')
        else:
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="0.6"/>')
    if garnish:
        for (x, y) in ((40, 42), (58, 44), (50, 50)):
            b.append(f'<path d="M{x},{y} l3,-3 l3,3 l-3,2 Z" fill="{garnish}"/>')
    return b


def fried_fish():
    return ['<ellipse cx="50" cy="78" rx="40" ry="8" fill="#000000" opacity="0.15"/>',
            f'<path d="M14,52 Q40,20 74,44 L92,30 L88,52 L92,72 L74,60 Q40,84 14,52 Z" fill="#d98a2b" stroke="{INK}" stroke-width="2.5"/>',
            '<path d="M24,50 Q40,34 66,46" fill="none" stroke="#f2b84b" stroke-width="5" stroke-linecap="round"/>',
            '<path d="M36,44 L40,58 M48,40 L52,60 M60,44 L62,58" stroke="#a8601a" stroke-width="2" stroke-linecap="round"/>',
            f'<circle cx="24" cy="50" r="3" fill="{INK}"/>',
            '<path d="M70,70 Q84,60 90,76 Z" fill="#ffe066" stroke="#c9a400" stroke-width="2"/>',
            '<path d="M14,70 l4,-4 l4,4 l-4,3 Z M22,74 l4,-4 l4,4 l-4,3 Z" fill="#4caf50"/>']


def puri():
    return ['<ellipse cx="50" cy="80" rx="38" ry="8" fill="#000000" opacity="0.15"/>',
            f'<ellipse cx="50" cy="54" rx="40" ry="26" fill="#e8a43a" stroke="{INK}" stroke-width="2.5"/>',
            '<ellipse cx="44" cy="46" rx="24" ry="12" fill="#f7c96a"/>',
            '<ellipse cx="38" cy="42" rx="10" ry="4" fill="#ffe7a8"/>',
            '<circle cx="62" cy="60" r="2" fill="#b0641a"/><circle cx="30" cy="62" r="1.6" fill="#b0641a"/>']


def tikka(raw):
    meat = "#f08a7a" if raw else "#c0451f"
    edge = "#c85a4a" if raw else "#7e2a10"
    b = ['<ellipse cx="50" cy="80" rx="38" ry="7" fill="#000000" opacity="0.15"/>',
         f'<path d="M8,70 L92,30" stroke="{STEEL_D}" stroke-width="4" stroke-linecap="round"/>']
    for i, (x, y) in enumerate(((26, 61), (46, 52), (66, 43))):
        b.append(f'<rect x="{x - 10}" y="{y - 10}" width="20" height="20" rx="5" fill="{meat}" stroke="{edge}" stroke-width="2" transform="rotate(-24 {x} {y})"/>')
        if not raw:
            b.append(f'<path d="M{x - 6},{y - 2} l12,-5" stroke="#5a1a08" stroke-width="2" stroke-linecap="round"/>')
    b.append('<path d="M70,70 Q80,62 88,72 Z" fill="#7bc043" stroke="#3a7524" stroke-width="1.5"/>' if not raw else "")
    return b


def naan(raw):
    c, e = ("#f3e3c0", "#c9b48c") if raw else ("#f2c46d", "#a8732a")
    b = ['<ellipse cx="50" cy="80" rx="40" ry="8" fill="#000000" opacity="0.15"/>',
         f'<path d="M10,56 Q12,24 52,22 Q90,24 90,54 Q88,82 50,80 Q14,80 10,56 Z" fill="{c}" stroke="{e}" stroke-width="2.5"/>']
    if not raw:
        for (x, y, r) in ((34, 40, 6), (60, 36, 5), (70, 58, 7), (42, 62, 5), (54, 50, 4)):
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#8a4a14" opacity="0.55"/>')
    return b


def burnt():
    return ['<ellipse cx="50" cy="82" rx="36" ry="7" fill="#000000" opacity="0.2"/>',
            f'<path d="M16,64 Q14,42 34,40 Q40,26 58,32 Q80,30 84,52 Q90,74 66,78 Q40,84 16,64 Z" fill="#2b1d14" stroke="#0d0805" stroke-width="2.5"/>',
            '<circle cx="40" cy="56" r="4" fill="#4a3325"/><circle cx="62" cy="50" r="3" fill="#4a3325"/>'
            '<circle cx="54" cy="66" r="2.5" fill="#ff6d00" opacity="0.8"/>',
            '<path d="M36,30 Q28,20 36,12 Q44,4 38,-2" fill="none" stroke="#8a8a8a" stroke-width="5" stroke-linecap="round" opacity="0.6"/>',
            '<path d="M60,26 Q68,16 60,8" fill="none" stroke="#8a8a8a" stroke-width="4" stroke-linecap="round" opacity="0.5"/>']


def smoke_puff():  # 40 x 40: a soft grey cloud
    return ['<circle cx="14" cy="24" r="10" fill="#8d8d8d" opacity="0.75"/>',
            '<circle cx="24" cy="16" r="12" fill="#a3a3a3" opacity="0.75"/>',
            '<circle cx="28" cy="26" r="9" fill="#7a7a7a" opacity="0.7"/>']


def combo(left, right):
    """Two dishes served together on one plate."""
    return plate() + ['<g transform="translate(4,18) scale(0.55)">'] + left + ['</g>',
                      '<g transform="translate(42,14) scale(0.55)">'] + right + ['</g>']


def plate_with(food):
    return plate() + ['<g transform="translate(12,8) scale(0.76)">'] + food + ['</g>']


# --- scenery (1280 x 720)

def awning(y, h, a="#d8432f", b="#fff4dc", w=1280):
    s = [f'<rect x="0" y="{y}" width="{w}" height="{h}" fill="{b}"/>']
    for x in range(0, w, 80):
        s.append(f'<rect x="{x}" y="{y}" width="40" height="{h}" fill="{a}"/>')
    for x in range(0, w, 40):
        col = a if (x // 40) % 2 == 0 else b
        s.append(f'<path d="M{x},{y + h} Q{x + 20},{y + h + 22} {x + 40},{y + h} Z" fill="{col}" stroke="{INK}" stroke-width="2"/>')
    s.append(f'<rect x="0" y="{y + h - 3}" width="{w}" height="3" fill="{INK}"/>')
    return s


def tiles(y0, y1, a, b, size=80, w=1280):
    s = [f'<rect x="0" y="{y0}" width="{w}" height="{y1 - y0}" fill="{a}"/>']
    for r, y in enumerate(range(y0, y1, size)):
        for c, x in enumerate(range(0, w, size)):
            if (r + c) % 2:
                s.append(f'<rect x="{x}" y="{y}" width="{size}" height="{min(size, y1 - y)}" fill="{b}"/>')
    return s


def wall_tiles(y0, y1, base, line, size=40, w=1280):
    s = [f'<rect x="0" y="{y0}" width="{w}" height="{y1 - y0}" fill="{base}"/>']
    for y in range(y0, y1, size):
        s.append(f'<rect x="0" y="{y}" width="{w}" height="1.5" fill="{line}"/>')
    for x in range(0, w, size):
        s.append(f'<rect x="{x}" y="{y0}" width="1.5" height="{y1 - y0}" fill="{line}"/>')
    return s


def street(y0, y1):
    s = [grad("sky", "#9fd8ff", "#e6f6ff"), f'<rect x="0" y="{y0}" width="1280" height="{y1 - y0}" fill="url(#sky)"/>']
    for i, x in enumerate(range(-40, 1320, 190)):
        h = 110 + (i * 37) % 70
        col = ["#f2c38b", "#e7a977", "#f6d7a7", "#d99b6c"][i % 4]
        s.append(f'<rect x="{x}" y="{y1 - h}" width="170" height="{h}" fill="{col}" stroke="{INK}" stroke-width="2" opacity="0.9"/>')
        for wx in range(x + 20, x + 150, 50):
            s.append(f'<rect x="{wx}" y="{y1 - h + 20}" width="26" height="32" rx="12" fill="#7ec8e3" stroke="{INK}" stroke-width="1.5"/>')
    return s


def r1_kitchen():
    s = street(0, 250)
    s += awning(0, 34)
    s += tiles(250, 720, "#e9d3ad", "#dcc095")
    s += ['<rect x="0" y="250" width="1280" height="6" fill="#a8733a" opacity="0.6"/>',
          '<rect x="0" y="590" width="1280" height="130" fill="#7d4a22"/>',
          '<rect x="0" y="590" width="1280" height="8" fill="#5b3415"/>']
    return s


def r2_kitchen():
    s = wall_tiles(0, 262, "#f7e7c6", "#e3cfa5")
    s += awning(60, 26, "#2e7d32", "#fff4dc")
    for x in (150, 520, 890):  # shelves with jars
        s.append(f'<rect x="{x + 300}" y="206" width="200" height="10" rx="3" fill="{WOOD_D}" stroke="{INK}" stroke-width="2"/>')
    s += ['<rect x="0" y="262" width="1280" height="120" fill="#f0dcb4"/>']
    s += tiles(380, 720, "#c9a77c", "#bb966a", 60)
    return s


def menu_bg():
    s = street(0, 430)
    s += awning(0, 60, "#e8742f", "#fff4dc")
    s += tiles(430, 720, "#e9d3ad", "#dcc095", 90)
    s += ['<rect x="0" y="426" width="1280" height="10" fill="#7d4a22"/>']
    # two food stalls
    for x, col in ((80, "#d8432f"), (1000, "#2e7d32")):
        s += [f'<rect x="{x}" y="300" width="200" height="140" rx="8" fill="{WOOD}" stroke="{INK}" stroke-width="3"/>',
              f'<rect x="{x - 10}" y="270" width="220" height="40" rx="8" fill="{col}" stroke="{INK}" stroke-width="3"/>',
              f'<rect x="{x + 20}" y="330" width="160" height="16" rx="4" fill="{CREAM}"/>']
    return s


def map_bg(path_col, ground_a, ground_b):
    s = [grad("mg", ground_a, ground_b), '<rect x="0" y="0" width="1280" height="720" fill="url(#mg)"/>']
    import math
    pts = " ".join(f"{x},{360 + 120 * math.sin(x / 150.0):.0f}" for x in range(-20, 1320, 40))
    s.append(f'<polyline points="{pts}" fill="none" stroke="{path_col}" stroke-width="60" stroke-linecap="round" opacity="0.55"/>')
    s.append(f'<polyline points="{pts}" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="20 20" opacity="0.5"/>')
    for i in range(14):
        x, y = (i * 97) % 1280, (i * 181) % 720
        s.append(f'<circle cx="{x}" cy="{y}" r="{18 + i % 3 * 8}" fill="#5aa83a" opacity="0.35"/>')
    return s


def main():
    for t in range(3):
        sfx = "" if t == 0 else f"_{t + 1}"
        svg(f"kitchen/cutting_table{sfx}", 100, 90, chopping(t))
        svg(f"kitchen/marinate_table{sfx}", 100, 90, marinate(t))
        svg(f"kitchen/stove{sfx}", 100, 90, stove(t))
    svg("kitchen/cooker_pot", 80, 60, pot())
    svg("kitchen/karahi_oil", 80, 60, karahi_vessel())
    svg("kitchen/pan_top", 80, 60, tawa())
    svg("kitchen/counter", 560, 50, counter(560, 50))
    svg("kitchen/table_top", 1240, 110, worktop(1240, 110))
    svg("kitchen/r2_worktop", 1280, 300, worktop(1280, 300))
    svg("kitchen/r2_counter", 1280, 24, counter(1280, 24))
    svg("kitchen/plate_shelf", 80, 60, plate_stack())
    svg("kitchen/bin_closed", 70, 80, bin_(False))
    svg("kitchen/bin_open", 70, 80, bin_(True))
    svg("kitchen/crate", 88, 70, crate())
    svg("kitchen/dish_plate", 100, 100, plate())
    svg("kitchen/plate_oval", 140, 84, plate(140, 84))
    svg("kitchen/prep_board", 100, 100, board())
    svg("kitchen/tandoor", 88, 96, tandoor())
    svg("kitchen/r2_karahi", 100, 90, r2_karahi())
    svg("kitchen/lassi_pot", 100, 110, lassi_pot(False))
    svg("kitchen/lassi_pot_churn", 100, 110, lassi_pot(True))
    svg("kitchen/chanay_pot", 100, 90, degchi("#a0522d", [(40, 33, "#e0b060"), (56, 35, "#e0b060"), (48, 31, "#e0b060")]))
    svg("kitchen/halwa_pot", 100, 90, degchi("#f08a24", [(42, 33, "#fff2b8"), (58, 34, "#7bc043")]))
    svg("kitchen/grill", 100, 90, grill())
    svg("kitchen/glass", 60, 100, glass())
    svg("food/lassi", 60, 100, glass("#fbf3d6"))
    svg("food/fried_fish", 100, 100, fried_fish())
    svg("food/aloo_sabzi", 100, 100, bowl("#e0a526", [(38, 46, "#ffe08a", 5), (54, 44, "#ffe08a", 5), (62, 50, "#ffe08a", 4), (46, 51, "#ffe08a", 4)], shape="cube"))
    svg("food/saag", 100, 100, bowl("#3f7d2a", [(44, 46, "#f3efe2", 3), (58, 49, "#f3efe2", 2.5)]))
    svg("food/gobi_masala", 100, 100, bowl("#e6a23c", [(40, 46, "#fff2c8", 6), (56, 44, "#fff2c8", 5), (62, 51, "#fff2c8", 4)], garnish="#2e7d32"))
    svg("food/gajar_halwa", 100, 100, bowl("#e0561f", [(44, 45, "#f3efe2", 2.5), (56, 48, "#7bc043", 2.5), (50, 44, "#d9a441", 2.5)], garnish=None))
    svg("food/halwa", 100, 100, bowl("#f2a03a", [(44, 45, "#7bc043", 2.5), (56, 48, "#d9a441", 2.5)], garnish=None))
    svg("food/gajar_bhaji", 100, 100, bowl("#c9701f", [(40, 46, "#f57c00", 5), (56, 44, "#f57c00", 5), (62, 50, "#7bc043", 4)], shape="cube"))
    svg("food/paneer_butter", 100, 100, bowl("#e65a2a", [(40, 46, "#fff8e6", 5), (56, 44, "#fff8e6", 5), (62, 50, "#fff8e6", 4)], shape="cube"))
    svg("food/chanay", 100, 100, bowl("#8a4a1c", [(40, 46, "#e0b060", 3.5), (50, 44, "#e0b060", 3.5), (60, 47, "#e0b060", 3.5), (46, 51, "#e0b060", 3.5), (56, 52, "#e0b060", 3.5)]))
    svg("food/chanay_chaat", 100, 100, bowl("#c9903c", [(40, 46, "#e0b060", 3.5), (52, 44, "#d8432f", 3), (60, 49, "#f3efe2", 3), (46, 51, "#e0b060", 3.5)]))
    svg("food/chutney", 100, 100, bowl("#4caf50", [(44, 46, "#a5d66f", 2.5), (56, 48, "#a5d66f", 2)], garnish=None))
    svg("food/puri", 100, 100, puri())
    svg("food/tikka", 100, 100, tikka(False))
    svg("food/tikka_raw", 100, 100, tikka(True))
    svg("food/naan", 100, 100, naan(False))
    svg("food/naan_raw", 100, 100, naan(True))
    svg("food/burnt", 100, 100, burnt())
    svg("food/smoke_puff", 40, 40, smoke_puff())
    svg("food/chanay_naan", 100, 100, combo(naan(False), bowl("#8a4a1c", [(44, 46, "#e0b060", 4), (56, 48, "#e0b060", 4)])))
    svg("food/halwa_puri", 100, 100, combo(puri(), bowl("#f2a03a", [], garnish=None)))
    svg("food/tikka_naan", 100, 100, combo(naan(False), tikka(False)))
    svg("scenery/r1_kitchen", 1280, 720, r1_kitchen())
    svg("scenery/r2_kitchen", 1280, 720, r2_kitchen())
    svg("scenery/menu", 1280, 720, menu_bg())
    svg("scenery/r1_map", 1280, 720, map_bg("#e8742f", "#cde9a0", "#9ccf6a"))
    svg("scenery/r2_map", 1280, 720, map_bg("#8e44ad", "#f6e2b8", "#e9c48f"))
    for name, text in OUT.items():
        path = os.path.join(ROOT, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
