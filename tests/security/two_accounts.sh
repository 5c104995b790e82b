#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# two_accounts.sh WAYLOOM EXCHANGE_PEER: the program used by one account while another account on the
# same machine tries to reach the user's itinerary and files through what the two share, the
# temporary folder. Runs as root, which plays both accounts with setpriv (two scratch user ids, a
# scratch temporary folder); skipped (77) otherwise. Each case prints "ok" or "not ok"; the closing
# line counts them.
set -u
wayloom="$1"
peer="$2"
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root to play two accounts"; exit 77; }
command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv is missing"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is missing (the web server of the address lookups)"; exit 77; }

# Two user ids nobody uses.
free_uid() {
  uid=$1
  while getent passwd "$uid" >/dev/null || [ -n "$(ps -o pid= -u "$uid" 2>/dev/null)" ]; do uid=$((uid + 1)); done
  echo "$uid"
}
alice=$(free_uid 61001)
bob=$(free_uid $((alice + 1)))

scratch=$(mktemp -d /tmp/wayloom-two-accounts-XXXXXX)
chmod 755 "$scratch"
background=""
cleanup() {
  for pid in $background; do kill "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT
# The accounts run copies of the programs (and the map page's folder beside them), since the build
# tree may lie in a folder they cannot enter.
mkdir -p "$scratch/bin"
cp "$wayloom" "$peer" "$scratch/bin/"
cp -r "$(dirname "$wayloom")/map" "$scratch/bin/map"
chmod -R a+rX "$scratch/bin"
wayloom="$scratch/bin/$(basename "$wayloom")"
peer="$scratch/bin/$(basename "$peer")"
shared="$scratch/tmp"
mkdir -p "$shared" "$scratch/alice/run" "$scratch/bob/run"
chmod 1777 "$shared"
chown -R "$alice:$alice" "$scratch/alice"
chown -R "$bob:$bob" "$scratch/bob"
chmod 700 "$scratch/alice/run" "$scratch/bob/run"

passed=0
failed=0
check() {  # check WHAT CONDITION...
  what="$1"
  shift
  if "$@"; then echo "ok - $what"; passed=$((passed + 1)); else echo "not ok - $what"; failed=$((failed + 1)); fi
}

# as USER [--no-runtime] COMMAND...: runs COMMAND as that account, in its home folder, with the shared
# temporary folder; --no-runtime leaves XDG_RUNTIME_DIR unset, as some sessions do.
as() {
  user="$1"
  shift
  uid=$(eval echo "\$$user")
  runtime="XDG_RUNTIME_DIR=$scratch/$user/run"
  if [ "$1" = --no-runtime ]; then runtime="WAYLOOM_NO_RUNTIME=1"; shift; fi
  (cd "$scratch/$user" && umask 022 && setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    env -i HOME="$scratch/$user" "$runtime" TMPDIR="$shared" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    QTWEBENGINE_DISABLE_SANDBOX=1 ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0 "$@")
}
# batch USER [--no-runtime] SCRIPT [ARGUMENT...]: a batch run of the program as that account, with the
# further arguments (--profile INI); its output.
batch() {
  user="$1"
  shift
  flag=""
  if [ "$1" = --no-runtime ]; then flag=--no-runtime; shift; fi
  printf '%b' "$1" >"$scratch/$user/script.txt"
  shift
  chown "$(eval echo "\$$user")" "$scratch/$user/script.txt"
  as "$user" $flag timeout -s KILL 60 "$wayloom" --batch script.txt "$@" 2>>"$scratch/$user.stderr"
}
contains() { case "$1" in *"$2"*) return 0 ;; *) return 1 ;; esac; }
same() { [ "$1" = "$2" ]; }
listing() { (cd "$1" && find . | sort; find . -type f -exec cat {} + 2>/dev/null) 2>/dev/null; }

printf -- '-370380|4041680|Sol|2|\r\n-373480|4041380|Palacio|0|\r\n-168868|4063245|Segovia|2|\r\n' >"$scratch/alice/ruta.itn"
printf 'the user'"'"'s own file\n' >"$scratch/alice/secret.txt"
chown "$alice:$alice" "$scratch/alice/ruta.itn" "$scratch/alice/secret.txt"
chmod 600 "$scratch/alice/secret.txt"

# Bob squats the names a copy of Alice's would fall back to in the shared folder, and plants links
# to Alice's file under the old fixed names there.
as bob sh -c "mkdir -m 777 '$shared/wayloom-$alice' && ln -s '$scratch/alice/secret.txt' '$shared/WLMtmp.kml' &&
  ln -s '$scratch/alice/secret.txt' '$shared/wayloom-$alice/earth.kml'"
squat_before=$(listing "$shared/wayloom-$alice")

# The map page: served by the program itself, not a file of the shared folder.
for mode in "" --no-runtime; do
  out=$(batch alice $mode 'open ruta.itn\nmap show\nmap-wait\nmap-eval location.href\n')
  check "the map shows for the user ${mode:-with a runtime folder}" contains "$out" 'map: ready'
  check "the page is the program's own ${mode:-with a runtime folder}" contains "$out" '"wayloom://map/page.htm"'
done
check "nothing of the user's went into the folder another account squats" same "$(listing "$shared/wayloom-$alice")" "$squat_before"

# The Google Earth file: a desktop handler of KML files makes the command available; the offscreen
# platform cannot start it, and says which file it was given.
mkdir -p "$scratch/alice/.local/share/applications" "$scratch/alice/.config"
printf '[Desktop Entry]\nType=Application\nName=Earth\nExec=true %%f\nMimeType=application/vnd.google-earth.kml+xml;\n' \
  >"$scratch/alice/.local/share/applications/earth.desktop"
printf '[Default Applications]\napplication/vnd.google-earth.kml+xml=earth.desktop\n' >"$scratch/alice/.config/mimeapps.list"
chown -R "$alice:$alice" "$scratch/alice/.local" "$scratch/alice/.config"
for mode in "" --no-runtime; do
  : >"$scratch/alice.stderr"
  out=$(batch alice $mode 'open ruta.itn\ncommand 1046\n')
  given=$(sed -n "s|.*openDocument() for 'file://\([^']*\)'.*|\1|p" "$scratch/alice.stderr")
  check "the Google Earth file is written in a folder of the user's alone ${mode:-with a runtime folder}" \
    sh -c "[ -n '$given' ] && [ \"\$(stat -c '%u %a' \"\$(dirname '$given')\")\" = '$alice 700' ]"
  check "the links planted under the old names lead nowhere new ${mode:-with a runtime folder}" same "$(cat "$scratch/alice/secret.txt")" "the user's own file"
done
check "the planted link is still a link" test -L "$shared/WLMtmp.kml"

# Sockets: Bob listens as the sibling editor in the shared folder and in the squatted one, and as
# another copy of the program there.
as bob sh -c "umask 0; exec '$peer' listen answers 5 '$shared/PinloomEd-%1'" >/dev/null 2>&1 &
background="$background $!"
as bob sh -c "umask 0; exec '$peer' listen answers 5 '$shared/wayloom-$alice/PinloomEd-%1'" >/dev/null 2>&1 &
background="$background $!"
as bob sh -c "umask 0; exec '$peer' listen answers 5 '$shared/wayloom-$alice/WayloomEd-%1'" >/dev/null 2>&1 &
impostor=$!
background="$background $impostor"
sleep 2
for mode in "" --no-runtime; do
  out=$(batch alice $mode 'open ruta.itn\nitem 1030\nselect 0,1,2\nhandover '"$impostor"' delete\nstate\n')
  check "\"Añadir POIs\" is not offered to another account's sibling ${mode:-with a runtime folder}" contains "$out" 'item 1030: menu=disabled'
  check "a hand-over with Shift to another account's socket deletes nothing ${mode:-with a runtime folder}" contains "$out" 'rows=3'
done

# The program still works for the user: two copies of the same account hand rows to each other.
printf 'wait 8\ndump\n' >"$scratch/alice/receiver.txt"
chown "$alice" "$scratch/alice/receiver.txt"
as alice "$wayloom" --batch receiver.txt >"$scratch/received.txt" 2>>"$scratch/alice.stderr" &
background="$background $!"
receiver=""
for wait in 1 2 3 4 5 6 7 8 9 10; do
  socket=$(ls "$scratch/alice/run/wayloom" 2>/dev/null | grep '^WayloomEd-' | head -n 1)
  [ -n "$socket" ] && receiver=${socket#WayloomEd-} && break
  sleep 1
done
out=$(batch alice "open ruta.itn\nselect 0,2\nhandover $receiver delete\nstate\n")
while kill -0 "$receiver" 2>/dev/null; do sleep 1; done
check "a copy of the same account hands its rows over" contains "$out" 'rows=1'
check "and the other copy of the same account receives them" contains "$(cat "$scratch/received.txt")" 'Segovia'

# The address cache, kept beside the profile: with the profile in a folder both accounts may write,
# another account can neither read the places the user looked up, nor feed false addresses, nor
# have lines added to a file of the user's through a link. A local web server answers the lookups.
mkdir -p "$scratch/web"
printf '{"display_name":"Calle Verdadera 1, Madrid, Espa\303\261a"}' >"$scratch/web/reverse"
python3 -c 'import functools, http.server, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments): pass
server = http.server.HTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
open(sys.argv[2], "w").write(str(server.server_address[1]))
server.serve_forever()' "$scratch/web" "$scratch/web.port" &
background="$background $!"
for wait in 1 2 3 4 5 6 7 8 9 10; do [ -s "$scratch/web.port" ] && break; sleep 1; done
# shared_profile FOLDER NAME [SERVICE]: a profile of Alice's, NAME in FOLDER of the shared folder,
# which everybody may write (without the sticky bit, so that the kernel's protection of links and
# files in sticky folders, which not every system turns on, plays no part); its address service is
# SERVICE (the local server by default). Its path.
shared_profile() {
  mkdir -p -m 777 "$shared/$1"
  printf '[Services]\nNominatim=%s\n' "${3:-http://127.0.0.1:$(cat "$scratch/web.port")/}" >"$shared/$1/$2"
  chown "$alice:$alice" "$shared/$1/$2"
  echo "$shared/$1/$2"
}
lacks() { ! contains "$@"; }
lookup='open ruta.itn\nselect 0\ncommand 1022\ndump\n'

out=$(batch alice "$lookup" --profile "$(shared_profile own wayloom.ini)")
check "the address is looked up for the user" contains "$out" 'Sol@Calle Verdadera 1'
check "the user's address cache is the user's alone" \
  same "$(stat -c '%u %a' "$shared/own/wayloom-addresses.txt" 2>&1)" "$alice 600"
check "another account cannot read the places the user looked up" \
  lacks "$(as bob cat "$shared/own/wayloom-addresses.txt" 2>&1)" 'Verdadera'
out=$(batch alice "$lookup" --profile "$(shared_profile own offline.ini http://127.0.0.1:1/)")
check "and the user's cache answers the next lookup without the web" contains "$out" 'Sol@Calle Verdadera 1'

false_line="$(printf '40.41680,-3.70380\tCalle Falsa 1')"
profile=$(shared_profile planted wayloom.ini)
as bob sh -c "printf '%s\n' '$false_line' >'$shared/planted/wayloom-addresses.txt' && chmod 666 '$shared/planted/wayloom-addresses.txt'"
out=$(batch alice "$lookup" --profile "$profile")
check "addresses another account planted are not used" lacks "$out" 'Falsa'
check "the web's address is taken instead" contains "$out" 'Sol@Calle Verdadera 1'
check "nothing of the user's is written into another account's file" \
  same "$(cat "$shared/planted/wayloom-addresses.txt")" "$false_line"

profile=$(shared_profile linked wayloom.ini)
as bob ln -s "$scratch/alice/secret.txt" "$shared/linked/wayloom-addresses.txt"
out=$(batch alice "$lookup" --profile "$profile")
check "no line is added to the user's file through a link another account planted" \
  same "$(cat "$scratch/alice/secret.txt")" "the user's own file"
check "the lookup still answers" contains "$out" 'Sol@Calle Verdadera 1'

if [ "$failed" -ne 0 ]; then
  echo "--- standard error of the runs"
  cat "$scratch/alice.stderr" 2>/dev/null | tail -n 40
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
