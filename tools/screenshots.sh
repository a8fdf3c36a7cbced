#!/usr/bin/env bash
# Renders the README's pictures into docs/screenshots (or the folder given) with the headless runner:
# a run at 2, 10 and 30 s, each of the four camera positions, the rear-view mirror, the second map
# and the garage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lu="${LU:-$root/build/lu}"
out="${1:-$root/docs/screenshots}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

"$lu" --headless --data-dir "$work/run" --run 0:0 --autopilot --seconds 30.1 \
  --screenshot "2:$out/run-02s.png" --screenshot "10:$out/run-10s.png" --screenshot "30:$out/run-30s.png"

# The camera key steps through the positions; each picture is taken once the view has settled.
cat > "$work/cameras.jsonl" <<'SCRIPT'
{"at": 12, "key": "C"}
{"at": 15, "key": "C"}
{"at": 18, "key": "C"}
{"at": 21, "key": "M"}
SCRIPT
"$lu" --headless --data-dir "$work/cameras" --run 0:1 --autopilot --script "$work/cameras.jsonl" --seconds 22.6 \
  --screenshot "11.5:$out/camera-0.png" --screenshot "14.5:$out/camera-1.png" \
  --screenshot "17.5:$out/camera-2.png" --screenshot "20.5:$out/camera-3.png" --screenshot "22.5:$out/mirror.png"

echo '{"at": 1, "key": "C"}' > "$work/chase.jsonl"
"$lu" --headless --data-dir "$work/evening" --run 1:3 --autopilot --script "$work/chase.jsonl" --seconds 25.1 \
  --screenshot "25:$out/evening.png"
"$lu" --headless --data-dir "$work/garage" --seconds 2.1 --screenshot "2:$out/garage.png"
echo "Pictures in $out"
