#!/usr/bin/env bash
# Renders the README's pictures into docs/screenshots (or the folder given) with the headless runner:
# a run at 2, 10 and 30 s, each of the four camera positions, the rear-view mirror, the second map,
# the garage scene's screens (the menu, the garage with each of its panels, the maps and the modes,
# the settings and the quit dialog), and the run's screens: the countdown, the HUD in each control
# scheme and in the timed mode, the pause screen with its settings and a confirmation, the loading
# screen, the crash, the offer to continue and the results; the ghost of the best run; the
# promotion overlay with the development server's sample list, its strip in the menu and its
# full-screen picture; the self-promotion panels, the consent and terms dialogs and the ads' loading
# overlay; and a few screens on a full-HD screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lu="${LU:-$root/build/lu}"
out="${1:-$root/docs/screenshots}"
promo_server="${PROMO_SERVER:-$(dirname "$lu")/promo-server}"
work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$out"

"$lu" --headless --data-dir "$work/run" --run 0:0 --autopilot --seconds 30.1 \
  --screenshot "2:$out/run-02s.png" --screenshot "10:$out/run-10s.png" --screenshot "30:$out/run-30s.png"

# The camera key steps through the positions; each picture is taken once the view has settled. The
# seed gives a drive with no crash before the last picture.
cat > "$work/cameras.jsonl" <<'SCRIPT'
{"at": 12, "key": "C"}
{"at": 15, "key": "C"}
{"at": 18, "key": "C"}
{"at": 21, "key": "M"}
SCRIPT
"$lu" --headless --data-dir "$work/cameras" --run 0:1 --seed 4 --autopilot --script "$work/cameras.jsonl" --seconds 22.6 \
  --screenshot "11.5:$out/camera-0.png" --screenshot "14.5:$out/camera-1.png" \
  --screenshot "17.5:$out/camera-2.png" --screenshot "20.5:$out/camera-3.png" --screenshot "22.5:$out/mirror.png"

echo '{"at": 1, "key": "C"}' > "$work/chase.jsonl"
"$lu" --headless --data-dir "$work/evening" --run 1:3 --autopilot --script "$work/chase.jsonl" --seconds 25.1 \
  --screenshot "25:$out/evening.png"

# The first start asks about personalised ads (no consent-region service is set, so the player may be
# in the EEA): each script through the menus answers it first.
# Through the garage: the day's reward taken and the next one counting down, each panel, a turn of
# the bonus wheel caught while its prize is held up, the settings, the maps and the modes.
cat > "$work/garage.jsonl" <<'SCRIPT'
{"at": 0.2, "tap": "btnGDPRClose"}
{"at": 0.5, "tap": "btnPlay"}
{"at": 1.0, "tap": "btnSign0"}
{"at": 1.5, "tap": "btnDaily"}
{"at": 2.5, "tap": "btnSignClose"}
{"at": 3.2, "tap": "btnUp"}
{"at": 4.0, "tap": "btnUpClose"}
{"at": 4.2, "tap": "btnColor"}
{"at": 4.6, "tap": "btnColor4"}
{"at": 5.4, "tap": "btnColorClose"}
{"at": 5.6, "tap": "btnBonus"}
{"at": 6.0, "tap": "btnBonusStart"}
{"at": 21.5, "tap": "btnBonusBack"}
{"at": 22.0, "tap": "btnSet"}
{"at": 23.0, "tap": "btnClose"}
{"at": 23.5, "tap": "btnNext"}
{"at": 24.5, "tap": "btnNext"}
SCRIPT
"$lu" --headless --data-dir "$work/garage" --script "$work/garage.jsonl" --seconds 25.6 \
  --screenshot "2.2:$out/garage-sign.png" --screenshot "3:$out/garage.png" --screenshot "3.8:$out/garage-upgrade.png" \
  --screenshot "5.2:$out/garage-paint.png" --screenshot "17:$out/garage-bonus.png" --screenshot "22.6:$out/settings.png" \
  --screenshot "24.2:$out/map.png" --screenshot "25.2:$out/mode.png"

# The menu, and the back key on it asking whether to quit.
printf '{"at": 0.2, "tap": "btnGDPRClose"}\n{"at": 1.5, "key": "Escape"}\n' > "$work/quit.jsonl"
"$lu" --headless --data-dir "$work/menu" --script "$work/quit.jsonl" --seconds 2.3 \
  --screenshot "1:$out/menu.png" --screenshot "2.2:$out/share.png"

# The run's screens.
"$lu" --headless --data-dir "$work/countdown" --run 0:0 --seconds 0.7 --screenshot "0.6:$out/countdown.png"
# The pause screen's settings choose the control scheme, as a player does; then the built-in
# driver drives with it.
for scheme in 0 1 2; do
  cat > "$work/scheme$scheme.jsonl" <<SCRIPT
{"at": 0.5, "tap": "btnPause"}
{"at": 0.7, "tap": "btnShowSet"}
{"at": 0.9, "select": "dropControl", "index": $scheme}
{"at": 1.1, "tap": "btnCloseSet"}
{"at": 1.3, "tap": "btnResume"}
SCRIPT
  "$lu" --headless --data-dir "$work/scheme$scheme" --run 0:1 --autopilot --script "$work/scheme$scheme.jsonl" \
    --seconds 16.1 --screenshot "16:$out/hud-scheme$scheme.png"
done
# Flat out in the free drive: a close pass at 13.5 s, its "+5" rising beside the score.
echo '{"at": 0.1, "press": "btnThrottleG"}' > "$work/flat-out.jsonl"
"$lu" --headless --data-dir "$work/fast" --run 0:3 --seed 3 --script "$work/flat-out.jsonl" --seconds 13.8 \
  --screenshot "13.65:$out/hud-pass.png"
"$lu" --headless --data-dir "$work/timed" --run 1:2 --autopilot --seconds 20.1 --screenshot "20:$out/hud-timed.png"
cat > "$work/pause.jsonl" <<'SCRIPT'
{"at": 10, "tap": "btnPause"}
{"at": 11, "tap": "btnShowSet"}
{"at": 11.5, "tap": "dropControl"}
{"at": 12.5, "key": "Escape"}
{"at": 12.7, "key": "Escape"}
{"at": 13, "tap": "btnShowRestart"}
{"at": 14, "tap": "btnNoRestart"}
{"at": 14.5, "tap": "btnShowQuit"}
SCRIPT
"$lu" --headless --data-dir "$work/pause" --run 0:1 --autopilot --script "$work/pause.jsonl" --seconds 15.1 \
  --screenshot "10.5:$out/pause.png" --screenshot "12:$out/pause-settings.png" \
  --screenshot "13.5:$out/pause-restart.png" --screenshot "15:$out/loading.png"
# In two-way traffic the same driving meets a car at about 10 s. Leaving the road unasked, the
# consent question stays open and no network ad loads: the interstitials are the studio's own centred
# panel, closed as a player would.
cp "$work/flat-out.jsonl" "$work/crash.jsonl"
printf '{"at": 12.1, "tap": "BtnClose"}\n{"at": 12.6, "tap": "btnCancel"}\n' >> "$work/crash.jsonl"
"$lu" --headless --data-dir "$work/crash" --run 0:1 --seed 3 --script "$work/crash.jsonl" --seconds 13.2 \
  --screenshot "10.5:$out/crash.png" --screenshot "12.4:$out/crash-continue.png" --screenshot "13.1:$out/results.png"
"$lu" --headless --data-dir "$work/timeout" --run 1:2 --seconds 61.1 --screenshot "61:$out/timeout.png"
# A few screens again on a full-HD screen, the window resized by the script: the garage, the modes,
# the HUD of the timed mode and the pause screen.
cat > "$work/full-hd-garage.jsonl" <<'SCRIPT'
{"at": 0.1, "screen": [1920, 1080]}
{"at": 0.2, "tap": "btnGDPRClose"}
{"at": 0.5, "tap": "btnPlay"}
{"at": 1.0, "tap": "btnSignClose"}
{"at": 2.0, "tap": "btnNext"}
{"at": 2.5, "tap": "btnNext"}
SCRIPT
"$lu" --headless --data-dir "$work/full-hd-garage" --script "$work/full-hd-garage.jsonl" --seconds 3.2 \
  --screenshot "1.9:$out/garage-1080p.png" --screenshot "3.1:$out/mode-1080p.png"
cat > "$work/full-hd-run.jsonl" <<'SCRIPT'
{"at": 0.1, "screen": [1920, 1080]}
{"at": 20.5, "tap": "btnPause"}
SCRIPT
"$lu" --headless --data-dir "$work/full-hd-run" --run 1:2 --autopilot --script "$work/full-hd-run.jsonl" --seconds 21.1 \
  --screenshot "20:$out/hud-1080p.png" --screenshot "21:$out/pause-1080p.png"
# The self-promotion panels and widgets in landscape and portrait, by a tool of their own: the game
# shows the full-screen and centred panels only through the ad mediation. The same for the SDK's
# consent and terms dialogs and its loading overlay.
"$(dirname "$lu")/lu_selfads_shots" "$out" > /dev/null
"$(dirname "$lu")/lu_ads_shots" "$out" > /dev/null
# The ghost: a drive kept as the best of its road and mode, the ghost switched on in the settings,
# then another drive on that road racing it, seen from behind.
"$lu" --headless --data-dir "$work/ghost" --run 0:3 --autopilot --seed 3 --seconds 40
printf '{"at": 0.2, "tap": "btnGDPRClose"}\n{"at": 0.5, "tap": "btnSet"}\n{"at": 1, "tap": "btnGhost"}\n' > "$work/ghost-on.jsonl"
"$lu" --headless --data-dir "$work/ghost" --script "$work/ghost-on.jsonl" --seconds 1.2
"$lu" --headless --data-dir "$work/ghost" --run 0:3 --autopilot --seed 9 --script "$work/chase.jsonl" --seconds 3.9 \
  --screenshot "3.8:$out/ghost.png"

# The promotion overlay. The development server runs on a free port; runs against it fetch the
# sample list and its pictures into the data folder (they come over the network in real time, so
# the runs go on until everything has come), and a later run shows them from its first frame.
"$promo_server" --port 0 --folder "$root/tools/promo-server/sample" > "$work/promo-server.log" &
server=$!
address=""
for _ in $(seq 100); do
  address=$(sed -n 's/^Promotion server on \(http:[^ ]*\).*/\1/p' "$work/promo-server.log")
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "the promotion server did not start" >&2; exit 1; }
# The consent question answered first, so that the pictures show the menu as a later start does.
echo '{"at": 0.2, "tap": "btnGDPRClose"}' > "$work/consent.jsonl"
"$lu" --headless --data-dir "$work/promo" --script "$work/consent.jsonl" --seconds 1.5
pictures=(lu-rally.png harbour-drift.png sky-courier.png studio-web.png lu-rally-full.png)
for _ in $(seq 20); do
  "$lu" --headless --data-dir "$work/promo" --set "promo.serverUrl=$address" --seconds 2 >/dev/null
  missing=0
  for p in "${pictures[@]}"; do [ -f "$work/promo/app/$p" ] || missing=1; done
  [ "$missing" = 0 ] && break
done
kill "$server"
server=""
# The full-screen picture opens at once in the menu; its close button (top right of the picture,
# 640 × 384 in the middle of the screen) shows the strip under it.
echo '{"at": 1.5, "click": [924, 516]}' > "$work/promo.jsonl"
"$lu" --headless --data-dir "$work/promo" --script "$work/promo.jsonl" --seconds 2.1 \
  --screenshot "1:$out/promo-full.png" --screenshot "2:$out/promo-menu.png"
echo "Pictures in $out"
