#!/usr/bin/env bash
# A throw-away PostgreSQL cluster on loopback for the score-store tests.
#   pg_fixture.sh start DIR   prints a connection URI; the cluster lives in DIR
#   pg_fixture.sh stop DIR    stops it and removes DIR
# Exit status 77 when the PostgreSQL server binaries are not installed.
# PostgreSQL refuses to run as root, so as root the cluster belongs to the user postgres.
set -euo pipefail

bin="${PG_BIN:-/usr/lib/postgresql/15/bin}"
cmd="${1:?start or stop}"
dir="${2:?directory}"

as_pg() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- sh -c 'cd / && exec "$@"' sh "$@"
    else
        "$@"
    fi
}

case "$cmd" in
start)
    [ -x "$bin/initdb" ] && [ -x "$bin/pg_ctl" ] || { echo "no PostgreSQL server binaries in $bin" >&2; exit 77; }
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
        echo "running as root and there is no user postgres to run the cluster as" >&2
        exit 77
    fi
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"

    # initdb takes a second or two; one initialised cluster is kept as a template and
    # copied for every fixture.
    version="$("$bin/pg_ctl" --version | awk '{print $3}')"
    template="${TMPDIR:-/tmp}/ie-pg-template-$(id -u)-$version"
    (
        flock 9
        if [ ! -f "$template/PG_VERSION" ]; then
            rm -rf "$template.new"
            mkdir -p "$template.new"
            [ "$(id -u)" -eq 0 ] && chown postgres: "$template.new"
            as_pg "$bin/initdb" -D "$template.new" -U ie -A trust -E UTF8 --no-locale --no-sync >"$dir/initdb.log" 2>&1 \
                || { cat "$dir/initdb.log" >&2; exit 1; }
            mv "$template.new" "$template"
        fi
    ) 9>"$template.lock"
    as_pg cp -a "$template" "$dir/data"

    for _ in 1 2 3 4 5 6 7 8; do
        port=$(( (RANDOM << 1 | RANDOM & 1) % 30000 + 20000 ))
        if as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
            -o "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories=$dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
            start >/dev/null 2>&1; then
            echo "$port" >"$dir/port"
            echo "postgresql://ie@127.0.0.1:$port/postgres"
            exit 0
        fi
    done
    echo "could not start PostgreSQL (see $dir/server.log)" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
    ;;
stop)
    if [ -d "$dir/data" ]; then
        as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
