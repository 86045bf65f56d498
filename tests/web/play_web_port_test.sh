#!/bin/sh
# ./play-web's port: a number from 1 to 65535 goes on to the build, anything
# else is refused before it. play-web runs from a copy whose install step only
# says it was reached, so no case builds or serves anything.
# Usage: play_web_port_test.sh PLAY_WEB
set -eu
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cp "$1" "$here/play-web"
mkdir "$here/scripts"
printf '#!/bin/sh\nexit 3\n' >"$here/scripts/install-deps"
chmod +x "$here/play-web" "$here/scripts/install-deps"

failures=0
check() {  # PORT STATUS: 3 = went on to the build, 2 = refused
  status=0
  "$here/play-web" "$1" >/dev/null 2>"$here/err" || status=$?
  if [ "$status" -ne "$2" ]; then
    echo "port '$1': status $status, expected $2: $(cat "$here/err")"
    failures=$((failures + 1))
  elif [ "$2" -eq 2 ] && ! grep -qxF "play-web: the port must be a number from 1 to 65535, got '$1'" "$here/err"; then
    echo "port '$1': refused with $(cat "$here/err")"
    failures=$((failures + 1))
  fi
}
for port in 1 80 08080 8080 65535; do check "$port" 3; done
for port in 0 00000 65536 99999 123456 99999999999999999999 -1 abc 80a ' 80' 1e3; do check "$port" 2; done
[ "$failures" -eq 0 ]
