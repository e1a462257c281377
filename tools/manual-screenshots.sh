#!/usr/bin/env bash
# shellcheck disable=SC2317  # the scenes and helpers are called by name
# Takes the pictures of the user manual (docs/manual/images/*.png) from the real program.
#
#   tools/manual-screenshots.sh [PROGRAM] [SHOT...]
#
# PROGRAM defaults to build/program/label; its folder must hold Samples/ and Templates/ (the build
# copies them there). SHOT names one scene of the list at the end (for example print, which takes
# print-options.png and print-preview.png); without one, every scene is taken. Needs Xvfb, xdotool and ImageMagick (import, convert); pngquant
# is used when present. MANUAL_DISPLAY picks the X display (default :96).
#
# Each picture starts the program afresh under Xvfb with a settings file and home folder of its
# own (nothing of the user's is read or changed), drives it with xdotool to the window shown,
# captures that window with `import` and writes it with at most 256 colours. A window that does
# not come up is reported and skipped, so the others are still taken.
set -uo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$here/build/program/label}")
shift || true
wanted=("$@")
out=$here/docs/manual/images
display=${MANUAL_DISPLAY:-:96}
work=${TMPDIR:-/tmp}/label-manual-shots

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "manual-screenshots: $tool is missing (see docs/tooling.md)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "manual-screenshots: no program at $program" >&2; exit 1; }
programdir=$(dirname "$program")

rm -rf "$work"
mkdir -p "$work" "$out"
export DISPLAY=$display
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
label=""
failed=0

finish() {
  stop_program
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
}
trap finish EXIT
sleep 1
if ! kill -0 "$xvfb" 2>/dev/null; then
  echo "manual-screenshots: Xvfb could not start on $display (in use? set MANUAL_DISPLAY)" >&2
  exit 1
fi

# A fresh home with the program's settings: no tip at start-up, the main window at 0,0 and
# 1200 x 800, and the samples copied into Documents so that paths read as a user's would.
fresh_home() {
  home=$work/home
  rm -rf "$home"
  mkdir -p "$home/.config/Orvanite" "$home/Documents" "$home/.local/share" "$home/.cache"
  cat >"$home/.config/Orvanite/Tessellator.conf" <<'EOF'
[Options]
ShowTip=0
cs_x=0
cs_y=0
cs_cx=1200
cs_cy=800
EOF
  cp "$programdir/Samples/"*.dsgf "$programdir/Samples/"*.csv "$home/Documents/"
}

start_program() {
  fresh_home
  (cd "$home/Documents" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache LANG=C.UTF-8 exec "$program" "$@") >"$work/label.log" 2>&1 &
  label=$!
}

stop_program() {
  if [ -n "$label" ]; then
    kill "$label" 2>/dev/null
    wait "$label" 2>/dev/null
    label=""
  fi
}

# Runs a finder (a command that prints a window id, or nothing) until it finds one, for up to
# 30 seconds (the first start of a freshly built program is slow), and prints the id. When
# none comes, the screen is kept in the work folder for a look at what came instead.
await() {
  local what=$1 id
  shift
  for _ in $(seq 150); do
    id=$("$@")
    [ -n "$id" ] && { sleep 0.6; echo "$id"; return 0; }
    sleep 0.2
  done
  import -window root "$work/missing-window.png"
  echo "manual-screenshots: no $what came up (the screen: $work/missing-window.png)" >&2
  return 1
}

titled() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }

# A visible window other than the main window MAIN and without the program's title.
besides() {
  xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$1" | while read -r w; do
    case "$(xdotool getwindowname "$w")" in "" | "Tessellator Pro"*) ;; *) echo "$w" ;; esac
  done | head -1
}

# The visible window whose title matches the pattern.
window() { await "window \"$1\"" titled "$1"; }

# A dialog whose title is not fixed: the window that is not the main window.
other_window() { await "dialog" besides "$1"; }

main_window() {
  local id
  id=$(window '^Tessellator Pro - ') || return 1
  xdotool windowmove "$id" 0 0 windowsize "$id" 1200 800
  sleep 0.5
  xdotool windowfocus --sync "$id"
  echo "$id"
}

# Keys go to the window that has the focus; there is no window manager to give it.
keys() { sleep 0.3; xdotool key --delay 120 "$@"; }

# A menu command by its mnemonics: menu File, then the item's letters (Return when a letter
# is shared and only moves the highlight).
menu() {
  xdotool windowfocus --sync "$1"
  shift
  keys "alt+$1"
  shift
  keys "$@"
}

# Opens a sample, runs a menu command (the menu's letter and the item's keys, as for menu) and
# waits for the window whose title matches the pattern; its id is left in w.
open_dialog() {
  local sample=$1 title=$2 m
  shift 2
  start_program "$sample"
  m=$(main_window) || return 1
  menu "$m" "$@"
  w=$(window "$title")
}

click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; sleep 0.4; }

# Type into the box at x,y of a window, replacing what it holds.
retype() {
  xdotool mousemove --window "$1" "$2" "$3" click --repeat 3 1
  keys ctrl+a
  xdotool type --delay 60 "$4"
}

# shot WINDOW NAME [GEOMETRY]: the window (or the part of it GEOMETRY names, as WxH+X+Y) as
# docs/manual/images/NAME.png.
shot() {
  local raw=$work/$2.raw.png file=$out/$2.png
  sleep 0.5
  import -window "$1" "$raw" || return 1
  if [ -n "${3:-}" ]; then convert "$raw" -crop "$3" +repage "$raw"; fi
  if command -v pngquant >/dev/null; then
    pngquant --force --quality 60-95 --strip --output "$file" "$raw"
  else
    convert "$raw" -strip -dither None -colors 256 "PNG8:$file"
  fi
  echo "$file: $(identify -format '%wx%h' "$file"), $(($(stat -c %s "$file") / 1024)) KB"
}

# --- the pictures ---------------------------------------------------------------------------

shot_new_publication() {
  start_program
  local w
  w=$(window '^New Publication Options$') || return 1
  xdotool windowfocus --sync "$w"
  # Templates: the first one; Backgrounds: the fourth; "Keep Template's Size" off, so the
  # stock list decides the size.
  keys Tab Down Tab Down Down Down Down Tab Tab space
  shot "$w" new-publication
}

shot_custom_size() {
  start_program
  local w
  w=$(window '^New Publication Options$') || return 1
  xdotool windowfocus --sync "$w"
  # "Start with a blank design", then the first entry of the size list ("Other - Specify your
  # own design size") opens the width and height boxes.
  keys Tab Tab Tab space
  click "$w" 478 366
  keys Home Return
  retype "$w" 380 395 4
  retype "$w" 535 395 3
  shot "$w" custom-size
}

shot_main_window() {
  start_program "Summer Postcard.dsgf"
  local m
  m=$(main_window) || return 1
  click "$m" 364 241 # "Greetings from"
  shot "$m" main-window
  click "$m" 56 145 # the tab strip's Back
  click "$m" 600 700 # nothing selected
  shot "$m" back-side 730x434+0+45
}

shot_property_sheet() {
  start_program "Summer Postcard.dsgf"
  local m
  m=$(main_window) || return 1
  click "$m" 634 156 # the sun
  shot "$m" property-sheet-shape 288x345+912+48
  click "$m" 1022 82 # the Pattern page
  shot "$m" property-sheet-pattern 288x345+912+48
  click "$m" 364 241
  click "$m" 990 82 # the Font page
  shot "$m" property-sheet-font 288x290+912+48
}

shot_database_text() {
  start_program "Address Labels.dsgf"
  local m
  m=$(main_window) || return 1
  click "$m" 200 92 # <<Name>>
  shot "$m" property-sheet-dbtext 288x390+912+48
}

shot_data_source() {
  open_dialog "Address Labels.dsgf" '^Select Data Source$' f d || return 1
  shot "$w" select-data-source
  keys Return
  keys Return # the notice about the database texts
  w=$(window '^Choose Data Columns$') || return 1
  shot "$w" choose-data-columns
  keys Escape
}

shot_view_data() {
  open_dialog "Address Labels.dsgf" '^View/Edit Data$' f v Return || return 1
  click "$w" 220 110 # the second record
  shot "$w" view-data
  keys Escape
}

shot_print() {
  open_dialog "Address Labels.dsgf" '^Print Options$' f v v Return || return 1 # Print Preview
  retype "$w" 453 70 3 # start at row 3,
  retype "$w" 453 98 2 # column 2
  keys Tab
  click "$w" 30 360 # corner marks
  shot "$w" print-options
  keys Return
  w=$(window '^Print Preview$') || return 1
  xdotool windowmove "$w" 0 0 windowsize "$w" 760 900
  sleep 1
  shot "$w" print-preview
}

# The printed calibration sheet: the print dialog (which has no printer but the PDF file here)
# writes print.pdf into the home's Documents, which pdftoppm turns into a picture. Not in the
# default list while the manual does not show the sheet.
shot_calibration() {
  local pdf
  open_dialog "Address Labels.dsgf" '^Print Options$' f v v Return || return 1 # Print Preview
  click "$w" 409 301 # Print calibration sheet
  w=$(window '^Print calibration sheet$') || return 1
  keys Return
  pdf=$home/Documents/print.pdf
  for _ in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.2; done
  sleep 1
  pdftoppm -png -r 60 -singlefile "$pdf" "$work/calibration-sheet" || return 1
  convert "$work/calibration-sheet.png" -strip -dither None -colors 256 "PNG8:$out/calibration-sheet.png"
  echo "$out/calibration-sheet.png"
}

shot_publication_size() {
  start_program "Conference Badge.dsgf"
  local m w
  m=$(main_window) || return 1
  click "$m" 66 228 # the tab strip's "Change Publication Size"
  w=$(window '^Change Publication Size$') || return 1
  shot "$w" change-publication-size
  keys Escape
}

shot_save_image() {
  start_program "Conference Badge.dsgf"
  local m w
  m=$(main_window) || return 1
  keys ctrl+i
  w=$(other_window "$m") || return 1 # the file dialog
  xdotool windowfocus --sync "$w"
  xdotool type --delay 40 "$home/Documents/badge.png"
  keys Return
  w=$(window 'Resolution') || return 1
  shot "$w" image-resolution
  keys Escape
}

shot_pdf_options() {
  open_dialog "Summer Postcard.dsgf" '^PDF Options$' f x Return || return 1
  shot "$w" pdf-options
  keys Escape
}

shots=(new_publication custom_size main_window property_sheet database_text data_source view_data print publication_size
  save_image pdf_options)
if [ ${#wanted[@]} -gt 0 ]; then shots=("${wanted[@]//-/_}"); fi
for s in "${shots[@]}"; do
  if ! declare -F "shot_$s" >/dev/null; then
    echo "manual-screenshots: no picture named $s" >&2
    failed=1
    continue
  fi
  "shot_$s" || failed=1
  stop_program
done
exit $failed
