#!/usr/bin/env bash
# Installs what is missing, builds, starts a local leaderboard server on loopback and
# then the game, pointed at it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh default
bin=build/default
state="${XDG_DATA_HOME:-$HOME/.local/share}/inbox-empire/server"
mkdir -p "$state"
[ -f "$state/cert.pem" ] || "$bin/server/inbox-empire-server" --make-cert "$state" >/dev/null
[ -f "$state/secret" ] || { head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$state/secret"; chmod 600 "$state/secret"; }
port=8443
"$bin/server/inbox-empire-server" --listen "127.0.0.1:$port" --cert "$state/cert.pem" --key "$state/key.pem" \
  --db "$state/scores.db" --secret-file "$state/secret" >>"$state/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
"$bin/src/inbox-empire" --set "leaderboard.host=127.0.0.1:$port" --set "leaderboard.caFile=$state/cert.pem" \
  --set "leaderboard.secretFile=$state/secret" --set "timeService.host=127.0.0.1:$port" --set "timeService.caFile=$state/cert.pem" "$@"
