#!/usr/bin/env bash
# tools/screenshots.sh: remakes the pictures in docs/screens from the release build, by playing each game through
# build/drive. Run ./play once first, or ./check, so that the build exists.
#
# For each game: its lobby (Game-lobby.png), its board (Game.png) and, where it has one, its level list
# (Game-levels.png). Once, in the first game: the coin store over the board with the banner below it (Store.png) and
# the help page (Help.png).
set -euo pipefail
cd "$(dirname "$0")/.."
drive=${DRIVE:-build/drive}
[[ -x $drive ]] || { echo "Build first: cmake --build build --target drive" >&2; exit 1; }
mkdir -p docs/screens
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Plays one game as a player who has come some way, who has seen the ads' offers, and taps by what the screen shows.
python3 - "$drive" "$scratch" $("$drive" --games) <<'EOF'
import json, subprocess, sys

drive, scratch, games = sys.argv[1], sys.argv[2], sys.argv[3:]


class Game:
    def __init__(self, game, banner):
        data = f"{scratch}/{game}-{int(banner)}"
        subprocess.run([drive, "--game", game, "--data-dir", data], input=b"wait 2\nquit\n", capture_output=True)
        self.run = subprocess.Popen([drive, "--game", game, "--data-dir", data, "--seed", "7"], stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for setting in ["player_level 27", "total_hnts 1", "total_hntpck 1", "total_mga_hnt 1", "seen_adscontrol 1",
                        "seen_freehint 1", f"desktop_ads_no_fill {'false' if banner else 'true'}"]:
            self.say("set " + setting)

    def say(self, command):
        self.run.stdin.write(command + "\n")
        self.run.stdin.flush()
        return json.loads(self.run.stdout.readline())

    def find(self, name):
        """The reachable button named so, or showing that text."""
        for item in self.say("see").get("items", []):
            if item["button"] and item["reachable"] and (item["path"].endswith("/" + name) or item["text"] == name):
                return item
        return None

    def tap(self, name, seconds=2):
        item = self.find(name)
        if item:
            x, y, w, h = item["rect"]
            self.say(f"press {x + w / 2} {y + h / 2}")
            self.say("release")
            self.say(f"wait {seconds}")
        return item is not None

    def play(self):
        return any(self.tap(name, 3) for name in ["Play", "Easy"])

    def shot(self, name):
        self.say(f"shot docs/screens/{name}.png")

    def quit(self):
        self.say("quit")
        self.run.wait()


for game in games:
    run = Game(game, banner=False)
    run.say("wait 3")
    run.say("key Escape")
    run.say("wait 1")
    run.shot(f"{game}-lobby")
    if run.tap("Levels"):
        run.shot(f"{game}-levels")
    run.quit()
    run = Game(game, banner=False)
    run.say("wait 3")
    run.say("key Escape")
    run.say("wait 1")
    run.play()
    run.shot(game)
    run.quit()

first = games[0]
run = Game(first, banner=True)
run.say("wait 3")
run.say("key Escape")
run.say("wait 1")
run.play()
run.say("wait 1")
if run.tap("CoinCounter"):
    run.shot("Store")
run.quit()

run = Game(first, banner=False)
run.say("wait 3")
run.say("key Escape")
run.say("wait 1")
if run.tap("RoundButton", 1.5) and run.tap("Help", 1.5):
    run.shot("Help")
run.quit()
EOF
echo "Wrote docs/screens/"
