#!/usr/bin/env bash
# Starts the real viewer under a virtual X server and saves screenshots into
# docs/screenshots/: the settings dialog, the main window showing
# the first plate of the sample book at level 2 in special-format reading, the
# About dialog, a large scan fitted to the window with the status field, the
# colour tools, and the window in English.
# Needs xvfb-run, xdotool and ImageMagick's import; installs the latter two
# when they are missing. The settings of the run live in a throw-away home.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside" ]; then
  ./scripts/setup.sh
  need=()
  command -v xdotool >/dev/null || need+=(xdotool)
  # /usr/local/bin/convert may be a stand-in; import is ImageMagick's own.
  command -v import >/dev/null || need+=(imagemagick)
  if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
  ./scripts/build.sh >/dev/null
  mkdir -p docs/screenshots
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside
fi

out=docs/screenshots
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" LANG=C.UTF-8
unset QT_QPA_PLATFORM

HOME="$home" build/app/vantrel --no-splash samples/book/plate01.png >"$home/vantrel.log" 2>&1 &
pid=$!
stop() { kill "$pid" 2>/dev/null || true; }
trap 'stop; rm -rf "$home"' EXIT

wait_window() { # name → window id
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] || { echo "screenshots: no window '$1'" >&2; cat "$home/vantrel.log" >&2; exit 1; }
  sleep 0.8
  echo "$id"
}

shot() { # window id, file: the window's area of the screen
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}

# 1. The settings dialog, the first window of a start.
dialog=$(wait_window "参数设置 Vantrel")
shot "$dialog" "$out/settings-dialog.png"

# Keep special-format reading (checked at start) and confirm; the advice
# follows and is closed with Enter.
xdotool key --window "$dialog" Return

# The main window, once the message boxes of the start are confirmed with
# Enter. Message boxes bear the caption "Vantrel"; the main window is the wide one.
find_main() {
main=""
for _ in $(seq 100); do
  box=""
  for id in $(xdotool search --onlyvisible --name "^Vantrel" 2>/dev/null); do
    width=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')
    if [ "${width:-0}" -ge 900 ]; then main=$id; else box=$id; fi
  done
  if [ -n "$box" ]; then
    sleep 0.5
    xdotool key Return
    sleep 0.5
    continue
  fi
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || { echo "screenshots: no main window" >&2; cat "$home/vantrel.log" >&2; exit 1; }
sleep 0.8
xdotool windowmove "$main" 0 0
}

# 2. The main window with the sample plate, at level 2 ("二级", the sixth button).
find_main
sleep 0.5
# Toolbar buttons are equally wide: find the sixth one from the first's place.
xdotool mousemove --window "$main" 238 34 click 1
sleep 1.5
xdotool mousemove --window "$main" 700 650
sleep 0.5
shot "$main" "$out/main-window-level2.png"

# 3. The About dialog, from the Help menu.
xdotool key --window "$main" alt+h
sleep 0.8
xdotool key Return
about=$(wait_window "关于 Vantrel")
shot "$about" "$out/about-dialog.png"
xdotool key Return

stop
wait "$pid" 2>/dev/null || true

# Starts the viewer again on a picture, chooses direct reading (the first
# choice of the settings dialog) and finds the main window.
start_direct() { # title of the settings dialog, then the viewer's arguments
  local title=$1
  shift
  build/app/vantrel --no-splash "$@" >"$home/vantrel.log" 2>&1 &
  pid=$!
  dialog=$(wait_window "$title")
  xdotool mousemove --window "$dialog" 31 43 click 1
  sleep 0.3
  xdotool key --window "$dialog" Return
  find_main
}

# 4. A large scan (the plate at five times its size) fitted to the window
# (Ctrl+0) at level 2 ("2"): the status field names the file, its place in
# the folder, its size, the zoom, the method and the level.
mkdir -p "$home/scans"
/usr/bin/convert samples/book/plate01.png -filter point -resize 500% "$home/scans/scan-01.png"
cp samples/book/plate02.png "$home/scans/scan-02.png"
start_direct "参数设置 Vantrel" "$home/scans/scan-01.png"
# Keys go to the window with the focus, given by a click into the view.
xdotool mousemove --window "$main" 500 400 click 1
xdotool key ctrl+0
sleep 0.5
xdotool key 2
sleep 1.5
xdotool mousemove --window "$main" 700 650
sleep 0.5
shot "$main" "$out/fit-to-window.png"

# 5. Colour tools: the colour beside the pointer ("辅助" menu, its ninth item) and the red
# figure's colours highlighted by Ctrl+click on one of its dots.
# Wider, so that the status bar has room for the colour and the picture field.
xdotool windowsize "$main" 1280 760
sleep 0.5
xdotool key alt+a
sleep 0.5
xdotool key Down Down Down Down Down Down Down Down Return
sleep 0.5
xdotool mousemove --window "$main" 771 423 keydown ctrl click 1 keyup ctrl
sleep 1.5
xdotool mousemove --window "$main" 773 425
sleep 0.8
shot "$main" "$out/colour-tools.png"
stop
wait "$pid" 2>/dev/null || true

# 6. The window in English (--lang en).
start_direct "Settings Vantrel" --lang en "$home/scans/scan-01.png"
xdotool mousemove --window "$main" 500 400 click 1
xdotool key 2
sleep 1.5
xdotool mousemove --window "$main" 700 650
sleep 0.5
shot "$main" "$out/main-window-english.png"

echo "Wrote $out/settings-dialog.png, $out/main-window-level2.png, $out/about-dialog.png," \
  "$out/fit-to-window.png, $out/colour-tools.png, $out/main-window-english.png"
