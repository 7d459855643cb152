# Sourced by the screenshot scripts: a virtual display with a window manager,
# driven and photographed from outside the program.
. "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
velarix_install_display_packages() {
  velarix_install xvfb xauth openbox xdotool imagemagick
}

# The id of the first visible window whose title matches the pattern, once it
# shows (a search fails while a window it walks goes away: it is asked again).
velarix_window() {
  local w=""
  until w="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" && [ -n "$w" ]; do
    sleep 0.2
  done
  echo "$w"
}

# A picture of the whole screen, taken once the last events are drawn.
velarix_photo() {
  sleep 1
  import -window root "$1"
  echo "$1"
}
