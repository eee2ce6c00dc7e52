#!/usr/bin/env bash
# The real program under Xvfb around the library probe page, over a temporary
# home folder with a few worlds, a gift and a folder in the way of a Save As.
# Usage: run.sh <source dir> <page probe program>
set -uo pipefail
src=$1 probe=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in xvfb-run dbus-run-session python3 node; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
tmp=$(mktemp -d /tmp/vorn-library-probe-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
home=$tmp/home
worlds=$home/Vorn/Worlds
mkdir -p "$worlds/Gifts" "$worlds/Blocked.vorn"
printf '{"label":"Lake"}' >"$worlds/Lake.vorn"
printf '{"label":"other lake"}' >"$worlds/lake.vorn"
printf '{"label":"old"}' >"$worlds/Old.vorn"
printf '{"label":"gift"}' >"$worlds/Gifts/Present.vorn"
printf '{}' >"$home/Vorn/outside.vorn"
touch -d '2026-01-01 00:00' "$worlds/Old.vorn"
touch -d '2026-01-03 00:00' "$worlds/Lake.vorn"
touch -d '2026-01-02 00:00' "$worlds/lake.vorn"
touch -d '2026-02-01 00:00' "$worlds/Gifts/Present.vorn"

"$src/scripts/run-probe-page.sh" "$src" "$src/tests/library_window/page" "$probe" "$home" "$tmp" || exit 1
results=$home/Vorn/library-probe.json
[ -f "$results" ] || { tail -20 "$tmp/vorn.log"; fail "the probe page wrote no results"; }
cat "$results"; echo
python3 - "$results" "$home" <<'PY' || exit 1
import json, os, sys
r = json.load(open(sys.argv[1])); home = sys.argv[2]
worlds = os.path.join(home, "Vorn", "Worlds")
catalog_path = os.path.join(home, "Vorn", "Catalog", "catalog.json")
catalog_text = open(catalog_path).read() if os.path.exists(catalog_path) else ""
catalog = json.loads(catalog_text) if catalog_text else {}
wid = "7d3c1a2b-4e5f-4a6b-8c7d-9e0f1a2b3c4d"
preview = os.path.join(home, "Vorn", "Catalog", "previews", wid + ".jpg")
names = sorted(os.listdir(worlds))
read = lambda name: open(os.path.join(worlds, name)).read()
records = {w["file"]: w for w in catalog.get("worlds", [])}
checks = [
  ("a first run seeds the recent list newest first without gifts", r.get("seeded") == ["Lake.vorn", "lake.vorn", "Old.vorn"]),
  ("new worlds are numbered", r.get("saved") == ["Island 1.vorn", "island 2.vorn"]),
  ("a rename changes the letter case of its own name", r.get("caseRename", {}).get("status") == "saved" and "ISLAND 1.vorn" not in names and "Island 1.vorn" not in names),
  ("a rename never replaces a file differing only in case", r.get("caseClash") == {"status": "exists"} and json.loads(read("lake.vorn"))["label"] == "other lake" and json.loads(read("Lake.vorn"))["label"] == "Lake"),
  ("a rename to another world's name answers exists", r.get("nameClash") == {"status": "exists"}),
  ("a Save As whose write fails keeps the world under its old name", r.get("blockedSaveAs") == {"status": "failed"} and r.get("afterBlocked") == "second" and os.path.isdir(os.path.join(worlds, "Blocked.vorn"))),
  ("Save As moves the world to its new name with the new text", r.get("saveAs", {}).get("status") == "saved" and "island 2.vorn" not in names and json.loads(read("Still pond.vorn"))["label"] == "pond"),
  ("Save As of a gift keeps it in the gifts folder", r.get("giftSaveAs", {}).get("file", {}).get("native") == os.path.join(worlds, "Gifts", "Kept present.vorn") and os.listdir(os.path.join(worlds, "Gifts")) == ["Kept present.vorn"]),
  ("catalog.json is compact, version 1, with the saved world's notes", "\n" not in catalog_text and catalog.get("format") == "vorn-catalog" and catalog.get("version") == 1 and records.get("Still pond.vorn", {}).get("id") == wid),
  ("the next run reads the catalogue back", r.get("nextRunFiles") == [w["file"] for w in catalog.get("worlds", [])] and "Still pond.vorn" in (r.get("nextRunFiles") or [])),
  ("the sync lists both folders, the worlds folder first", [w["name"] for w in r.get("synced") or []][-1:] == ["Kept present"] and len(r.get("synced") or []) == 6),
  ("the preview JPEG lies in the catalogue and shows", os.path.exists(preview) and open(preview, "rb").read(2) == b"\xff\xd8" and r.get("previewSize") == [64, 36]),
  ("renaming a world moves its recent entry in place", (r.get("movedRecents") or [None])[0] == "Still pond.vorn"),
  ("a recent world reopens", r.get("reopened") == "pond"),
  ("a world outside the library is not deleted", r.get("outsideDelete") == "Not a Library world" and os.path.exists(os.path.join(home, "Vorn", "outside.vorn"))),
  ("a deleted world leaves the listing", r.get("afterDelete") is not None and "ISLAND 1" not in r["afterDelete"] and "Still pond" in r["afterDelete"]),
]
for name, ok in checks: print(("ok   " if ok else "FAIL ") + name)
if "error" in r: print("page error:", r["error"])
sys.exit(0 if all(ok for _, ok in checks) and "error" not in r else 1)
PY
