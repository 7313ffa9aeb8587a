"""The page as a screen reader gets it: Chromium's accessibility tree through
the DevTools protocol (Accessibility.getFullAXTree), checked against the
design's buttons (tests/data/buttons.tsv) and the spoken names written out
below, the live X display, the menu's roles and the dialogs' roles and
names."""

from selenium.webdriver.common.keys import Keys

import expected_buttons
from browser import ALT, Failure, Page, expect

# What a screen reader says for each button, by the command the design wires
# it to ("CmdDigit N" says "digit N"); the names the desktop windows speak.
SPOKEN_NAMES = {
    "CmdRollUp": "roll stack up", "CmdStore": "store X in memory",
    "CmdSwapXY": "exchange X and Y", "CmdRollDown": "roll stack down",
    "CmdRecall": "recall memory", "CmdLastX": "recall last X", "CmdClearAll": "clear all",
    "CmdClearX": "clear X", "CmdBackspace": "delete last character",
    "CmdLog": "common logarithm", "CmdLn": "natural logarithm", "CmdAnd": "bitwise and",
    "CmdDivide": "divide", "CmdSqrt": "square root", "CmdPi": "pi",
    "CmdExp": "e to the power of X", "CmdOr": "bitwise or", "CmdMultiply": "multiply",
    "CmdSquare": "square", "CmdSin": "sine", "CmdArcSin": "arc sine",
    "CmdXor": "bitwise exclusive or", "CmdSubtract": "subtract",
    "CmdPower": "Y to the power of X", "CmdCos": "cosine", "CmdArcCos": "arc cosine",
    "CmdShr": "shift right", "CmdChangeSign": "change sign", "CmdPoint": "decimal point",
    "CmdAdd": "add", "CmdReciprocal": "reciprocal", "CmdTan": "tangent",
    "CmdArcTan": "arc tangent", "CmdShl": "shift left", "CmdEnter": "enter",
}
# The menu's items as the design captions them, without the access marks.
MENU_ITEMS = {"mnuFile3": "クリップボードにコピー(C)", "mnuFile2": "バージョン情報(V)",
              "mnuFile1": "終了(X)"}
VERSION_TITLE = "バージョン情報"
ERROR_TITLE = "Pelk"


def spoken_name(command):
    if command.startswith("CmdDigit "):
        return "digit " + command.split()[1]
    return SPOKEN_NAMES[command]


def value(node, field):
    return (node.get(field) or {}).get("value")


def properties(node):
    return {p["name"]: p["value"].get("value") for p in node.get("properties", [])}


class Tree:
    """The full tree, its nodes found by their DOM element's id."""

    def __init__(self, driver):
        nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        document = driver.execute_cdp_cmd("DOM.getDocument", {"depth": -1, "pierce": True})
        ids = {}

        def walk(element):
            attributes = element.get("attributes", [])
            for i in range(0, len(attributes), 2):
                if attributes[i] == "id":
                    ids[element["backendNodeId"]] = attributes[i + 1]
            for child in element.get("children", []) + element.get("shadowRoots", []):
                walk(child)
        walk(document["root"])
        self.nodes = nodes
        self.by_id = {}
        for node in nodes:
            name = ids.get(node.get("backendDOMNodeId"))
            if name and not node.get("ignored"):
                self.by_id[name] = node

    def node(self, element_id):
        found = self.by_id.get(element_id)
        expect(found is not None, "#%s is not in the accessibility tree" % element_id)
        return found

    def roles(self):
        return [value(node, "role") for node in self.nodes if not node.get("ignored")]


def check_buttons(tree):
    wrong = []
    for button in expected_buttons.BUTTONS:
        node = tree.node(button.name)
        role, name = value(node, "role"), value(node, "name")
        want = spoken_name(button.command)
        if role != "button" or name != want:
            wrong.append("%s is %s %r, expected button %r" % (button.name, role, name, want))
    expect(not wrong, "; ".join(wrong))
    expect(tree.roles().count("button") >= 45, "fewer than 45 buttons in the tree")


def check_displays(tree):
    """Each display a group named by its letter; X's new texts are spoken by
    a polite live region of their own (the screen-reader test hears it)."""
    for panel, display, letter in [("Panel1", "lblDecimal", "X"), ("Panel2", "lblStack2", "Y"),
                                   ("Panel3", "lblStack3", "Z"), ("Panel4", "lblStack4", "T"),
                                   ("Panel5", "lblHex", "HEX")]:
        node = tree.node(panel)
        expect(value(node, "role") == "group" and value(node, "name") == letter,
               "#%s is %s %r, expected group %r" % (panel, value(node, "role"),
                                                   value(node, "name"), letter))
        tree.node(display)
    live = properties(tree.node("announcement")).get("live")
    expect(live == "polite", "the announcement region is not a polite live region (live=%r)"
           % live)


def check_menu(page):
    tree = Tree(page.driver)
    expect("menubar" in tree.roles(), "no menu bar in the tree")
    menu_button = tree.node("mnuFile")
    expect(properties(menu_button).get("hasPopup") == "menu",
           "the menu bar's item does not announce a menu (%s)" % properties(menu_button))
    page.keys((ALT, "f"))
    tree = Tree(page.driver)
    expect(value(tree.node("mnuFilePopup"), "role") == "menu", "the popup is not a menu")
    for element_id, caption in MENU_ITEMS.items():
        node = tree.node(element_id)
        role, name = value(node, "role"), value(node, "name")
        expect(role == "menuitem" and name == caption,
               "%s is %s %r, expected menuitem %r" % (element_id, role, name, caption))
    expect(properties(tree.node("mnuFile1")).get("disabled") is True,
           "the exit item is not disabled in the tree")
    expect(properties(tree.node("mnuFile3")).get("focused") is True,
           "the copy item has not the focus in the tree")
    page.keys(Keys.ESCAPE)


def check_dialog(page, element_id, roles, title, button, button_name):
    tree = Tree(page.driver)
    node = tree.node(element_id)
    role, name = value(node, "role"), value(node, "name")
    expect(role in roles and name == title,
           "#%s is %s %r, expected %s %r" % (element_id, role, name, " or ".join(roles), title))
    expect(properties(node).get("modal") is True, "#%s is not modal in the tree" % element_id)
    ok = tree.node(button)
    expect(value(ok, "role") == "button" and value(ok, "name") == button_name,
           "#%s is %s %r" % (button, value(ok, "role"), value(ok, "name")))
    expect(properties(ok).get("focused") is True, "#%s has not the focus in the tree" % button)
    return tree


def run(url, say):
    with Page(url) as page:
        page.driver.execute_cdp_cmd("Accessibility.enable", {})
        tree = Tree(page.driver)
        check_buttons(tree)
        say("the 45 buttons are buttons with the design's spoken names")
        check_displays(tree)
        say("the displays are groups named X, Y, Z, T, HEX, and X's new texts have a polite "
            "live region")
        check_menu(page)
        say("the menu bar, the menu and its items have their roles and names")
        page.keys((ALT, "f"), "v")
        tree = check_dialog(page, "frmVersion", ["dialog"], VERSION_TITLE, "btnOk", "OK")
        close = tree.node("btnClose")
        expect(value(close, "role") == "button" and value(close, "name") == "閉じる",
               "the close box is %s %r" % (value(close, "role"), value(close, "name")))
        link = tree.node("StaticText1")
        expect(value(link, "role") == "link", "the home page is not a link")
        page.keys(Keys.RETURN)
        say("the version dialog is a modal dialog named %s with OK, close box and link"
            % VERSION_TITLE)
        for key in [Keys.ESCAPE] + ["9"] * 15 + [Keys.RETURN, ".", "7", "+", Keys.RETURN]:
            page.keys(key)
        page.click("btnPm")
        page.keys(".", "5")
        expect(page.shown("errorBox"), "no error box after a failing key")
        try:
            check_dialog(page, "errorBox", ["dialog", "alertdialog"], ERROR_TITLE, "errorOk", "OK")
        except Failure as failure:
            raise Failure("the error box: %s" % failure) from None
        say("the error box is a modal dialog named %s with OK focused" % ERROR_TITLE)
