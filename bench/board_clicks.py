#!/usr/bin/env python3
"""Finds the clicks that take a player from a game's first screen to its board, through the game's own buttons.

    board_clicks.py DRIVE GAME DATA_DIR [WIDTHxHEIGHT]

Plays a copy of the data folder in the driver (so the real data stays as it was), closing every popup in front by its
buttons and then pressing the first screen's play button, and prints one click a line, "X Y WHAT", in window pixels, with
" play" after the play button's. The last line is "board" once the board is up, or "lost: WHY". Options after the size
go to the driver as they are (--locale es-MX).
"""
import json
import shutil
import subprocess
import sys
import tempfile

drive, game, data = sys.argv[1:4]
size = sys.argv[4] if len(sys.argv) > 4 else "540x960"
more = sys.argv[5:]

# The buttons of a popup that close it or take what it gives, most wished first; anything else it offers comes after.
CLOSING = ["collect", "close", "continue", "ok", "no thanks", "later", "not now", "skip", "claim", "x", "\u00d7"]


def centre(item):
    x, y, w, h = item["rect"]
    return x + w // 2, y + h // 2


def first_screen(item):
    """Whether the item is on the game's first screen: a lobby scene's, or a single-scene game's main screen."""
    return item["path"].startswith("Lobby/") or "/Screen_main/" in item["path"]


def popup_button(buttons):
    popups = [item for item in buttons if "/Popups/" in item["path"] or "/Windows/" in item["path"]]
    if not popups:
        return None

    def rank(item):
        text = item["text"].strip().lower()
        name = item["path"].rsplit("/", 1)[-1].lower()
        for i, word in enumerate(CLOSING):
            if text == word or word in name:
                return i
        return len(CLOSING)

    return min(popups, key=rank)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        folder = f"{scratch}/data"
        shutil.copytree(data, folder)
        width, height = size.split("x")
        process = subprocess.Popen([drive, "--game", game, "--data-dir", folder, "--size", size] + more,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        def ask(command):
            process.stdin.write(command + "\n")
            process.stdin.flush()
            return json.loads(process.stdout.readline())

        def click(item, tag=""):
            x, y = centre(item)
            what = item["path"].rsplit("/", 2)[-2] + "/" + item["path"].rsplit("/", 1)[-1]
            print(x, y, what.replace(" ", "_") + tag, flush=True)
            ask(f"press {x} {y}")
            ask("release")
            ask("wait 2")

        ask("wait 3")
        played = False
        for _ in range(12):
            buttons = [item for item in ask("see").get("items", []) if item["button"] and item["reachable"]]
            popup = popup_button(buttons)
            if popup:
                click(popup)
                continue
            lobby = [item for item in buttons if first_screen(item)]
            if played or not lobby:
                break
            # The play button: the widest of the first screen's.
            click(max(lobby, key=lambda item: item["rect"][2] * item["rect"][3]), " play")
            played = True
        seen = ask("see").get("items", [])
        ask("quit")
        process.wait()
        on_board = played and not any(item["reachable"] and item["button"] and first_screen(item) for item in seen)
        print("board" if on_board else "lost: " + ("no play button" if not played else "still on the first screen"))


main()
