"""The 45 buttons as the design gives them, read from tests/data/buttons.tsv.

That table is written from the design, not from the program's own table, so
that a button placed, coloured or wired differently shows up as a
difference. pelk-replay names a command without its "Cmd" and a digit by
itself.
"""

import os
from typing import NamedTuple

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "buttons.tsv")


class Button(NamedTuple):
    name: str
    caption: str
    left: int
    top: int
    width: int
    height: int
    colour: str
    handler: str
    command: str

    @property
    def rect(self):
        return (self.left, self.top, self.width, self.height)


def read_buttons(path=TABLE):
    """The table's rows in order; comment lines start with #."""
    buttons = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != len(Button._fields):
                raise ValueError("%s:%d: %d fields, not %d"
                                 % (path, number, len(fields), len(Button._fields)))
            name, caption, left, top, width, height, colour, handler, command = fields
            buttons.append(Button(name, caption, int(left), int(top), int(width), int(height),
                                  colour, handler, command))
    return buttons


def replay_token(command):
    """pelk-replay's name for a command of the table: "CmdDigit 7" is "7"."""
    name = command[len("Cmd"):]
    return name.split()[1] if name.startswith("Digit ") else name


BUTTONS = read_buttons()
COMMANDS = {button.name: replay_token(button.command) for button in BUTTONS}
CAPTIONS = {button.name: button.caption for button in BUTTONS}
RECTS = {button.name: button.rect for button in BUTTONS}
