# Reading a desktop entry the way a menu or a file manager does. Sourced by the
# install tests.

# desktop_value FILE KEY: the value of KEY in the [Desktop Entry] group with
# the string escapes (\s \n \t \r \\) undone; status 1 when the key is absent.
desktop_value() {
  awk -v key="$2" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 {
      raw = substr($0, length(key) + 2); value = ""
      for (i = 1; i <= length(raw); i++) {
        c = substr(raw, i, 1)
        if (c == "\\" && i < length(raw)) {
          n = substr(raw, ++i, 1)
          if (n == "s") c = " "; else if (n == "n") c = "\n"; else if (n == "t") c = "\t"
          else if (n == "r") c = "\r"; else if (n == "\\") c = "\\"; else c = "\\" n
        }
        value = value c
      }
      print value; found = 1; exit
    }
    END { exit found ? 0 : 1 }' "$1"
}

# desktop_exec_words EXEC FILE...: the command line Exec asks for, one word a
# line: words split at spaces, double quotes with \" \` \$ \\ inside them, %f
# replaced by the first FILE (or dropped), %% by %.
desktop_exec_words() {
  local exec=$1; shift
  local word="" quoted=0 inword=0 c i
  for ((i = 0; i < ${#exec}; i++)); do
    c=${exec:i:1}
    if [ "$c" = '%' ]; then
      i=$((i + 1)); c=${exec:i:1}
      case $c in
        %) word+=%; inword=1 ;;
        f) if [ $# -gt 0 ]; then word+=$1; inword=1; fi ;;
        *) echo "unsupported field code %$c" >&2; return 1 ;;
      esac
    elif ((quoted)); then
      if [ "$c" = '\' ]; then i=$((i + 1)); word+=${exec:i:1}
      elif [ "$c" = '"' ]; then quoted=0
      else word+=$c; fi
    elif [ "$c" = '"' ]; then quoted=1; inword=1
    elif [ "$c" = ' ' ]; then
      ((inword)) && printf '%s\n' "$word"
      word="" inword=0
    else word+=$c; inword=1; fi
  done
  ((quoted)) && { echo "unterminated quote in Exec" >&2; return 1; }
  if ((inword)); then printf '%s\n' "$word"; fi
  return 0
}

# launch_desktop_entry FILE OUT ERR [LOG]: starts what FILE's Exec asks for in
# its Path, as a menu does (or a file manager, given LOG), in the background
# with standard output and error in OUT and ERR; the process id is left in
# $launched_pid.
launch_desktop_entry() {
  local entry=$1 out=$2 err=$3 exec folder list
  shift 3
  exec=$(desktop_value "$entry" Exec) || { echo "no Exec in $entry" >&2; return 1; }
  folder=$(desktop_value "$entry" Path) || { echo "no Path in $entry" >&2; return 1; }
  list=$(desktop_exec_words "$exec" "$@") || return 1
  local words=()
  [ -z "$list" ] || mapfile -t words <<<"$list"
  [ ${#words[@]} -gt 0 ] || { echo "empty Exec in $entry" >&2; return 1; }
  (cd "$folder" && exec "${words[@]}" >"$out" 2>"$err") &
  launched_pid=$!
}

# find_window TITLE_REGEX: the id of the first visible window whose title
# matches, waiting up to 20 seconds; empty when none appears (wait_for_window
# comes from tests/lib/script-test.sh, which every user sources).
find_window() { wait_for_window --name "$1"; }

# stop_process PID: ends a program this test started and reaps it.
stop_process() {
  [ -n "${1:-}" ] || return 0
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}
