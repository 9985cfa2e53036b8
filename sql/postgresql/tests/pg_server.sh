#!/usr/bin/env bash
# pg_server.sh WORK_DIR [--module FILE]... [--extension FILE]... -- COMMAND [ARG]...
#
# Runs COMMAND against a PostgreSQL 15 server of its own: initdb into
# WORK_DIR/data, the server listening only on a Unix socket in WORK_DIR (no
# TCP port), PGHOST, PGPORT, PGDATABASE and PGUSER set for COMMAND, and the
# server stopped afterwards whatever COMMAND did. The exit status is
# COMMAND's.
#
# A server finds extensions only in its own installation (PostgreSQL 15 has
# no extension_control_path), and it takes that installation from where its
# own program lies: the share and lib folders beside bin/, as built. So with
# --module (a shared library) or --extension (a .control or .sql file) the
# script builds an installation of its own in WORK_DIR/pg, laid out as
# Debian's: copies of Debian's postgres, initdb and pg_ctl (a copy, not a
# link, since the server resolves links to find itself), links to everything
# else of Debian's share and lib folders, and links to the given files beside
# them. The server is then Debian's own, loading the extension from the build
# tree. Without them it runs Debian's installation as it is, which is how the
# package test queries the installed extension.
#
# PostgreSQL refuses to run as root: run as root, the script runs itself as
# the postgres user, which owns WORK_DIR (every file it is given must be
# readable by that user).
set -euo pipefail

usage() { echo "usage: $0 WORK_DIR [--module FILE]... [--extension FILE]... -- COMMAND [ARG]..." >&2; exit 64; }
[ $# -ge 1 ] || usage
work=$(realpath -m "$1")
shift
modules=()
extensions=()
while [ $# -gt 0 ]; do
  case $1 in
    --module) [ $# -ge 2 ] || usage; modules+=("$(realpath "$2")"); shift 2 ;;
    --extension) [ $# -ge 2 ] || usage; extensions+=("$(realpath "$2")"); shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
[ $# -ge 1 ] || usage

# Debian's PostgreSQL 15, or the installation that PG_CONFIG names.
pg_config=${PG_CONFIG:-/usr/lib/postgresql/15/bin/pg_config}
if [ -x "$pg_config" ]; then
  system_bin=$("$pg_config" --bindir) system_lib=$("$pg_config" --pkglibdir) system_share=$("$pg_config" --sharedir)
else
  system_bin=/usr/lib/postgresql/15/bin system_lib=/usr/lib/postgresql/15/lib system_share=/usr/share/postgresql/15
fi
[ -x "$system_bin/postgres" ] || { echo "pg_server: no PostgreSQL server in $system_bin (postgresql-15)" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ] && [ -z "${PG_SERVER_AS_POSTGRES:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  chown postgres: "$work"
  runuser -u postgres -- test -w "$work" ||
    { echo "pg_server: the postgres user cannot reach $work (a folder above it is closed to others)" >&2; exit 1; }
  args=()
  for m in "${modules[@]}"; do args+=(--module "$m"); done
  for e in "${extensions[@]}"; do args+=(--extension "$e"); done
  exec runuser -u postgres -- env PG_SERVER_AS_POSTGRES=1 bash "$(realpath "$0")" "$work" "${args[@]}" -- "$@"
fi
if [ -z "${PG_SERVER_AS_POSTGRES:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
fi

bin=$system_bin
if [ ${#modules[@]} -gt 0 ] || [ ${#extensions[@]} -gt 0 ]; then
  # The private installation: <root>/lib/postgresql/15/{bin,lib} and
  # <root>/share/postgresql/15, as /usr holds them.
  root=$work/pg
  rel_bin=${system_bin#/usr/} rel_lib=${system_lib#/usr/} rel_share=${system_share#/usr/}
  mkdir -p "$root/$rel_bin" "$root/$rel_lib" "$root/$rel_share/extension"
  for program in postgres initdb pg_ctl; do cp "$system_bin/$program" "$root/$rel_bin/"; done
  for file in "$system_lib"/*; do ln -s "$file" "$root/$rel_lib/"; done
  for file in "$system_share"/*; do
    [ "$(basename "$file")" = extension ] || ln -s "$file" "$root/$rel_share/"
  done
  for file in "$system_share"/extension/*; do ln -s "$file" "$root/$rel_share/extension/"; done
  for m in "${modules[@]}"; do ln -sf "$m" "$root/$rel_lib/"; done
  for e in "${extensions[@]}"; do ln -sf "$e" "$root/$rel_share/extension/"; done
  bin=$root/$rel_bin
fi

data=$work/data
socket_dir=$work
# A Unix socket's path is at most 107 bytes; a deep build folder gets a short
# folder of its own for it.
if [ ${#socket_dir} -gt 80 ]; then
  socket_dir=$(mktemp -d /tmp/pg_server.XXXXXX)
fi
port=5432
log=$work/server.log

"$bin/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >"$work/initdb.log" 2>&1 ||
  { cat "$work/initdb.log" >&2; echo "pg_server: initdb failed" >&2; exit 1; }

stop() {
  "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  if [ "$socket_dir" != "$work" ]; then rm -rf "$socket_dir"; fi
}
trap stop EXIT
trap 'exit 130' INT TERM

"$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 start \
  -o "-c listen_addresses= -k $socket_dir -p $port -c fsync=off -c max_worker_processes=8 -c max_parallel_workers=8" \
  >/dev/null || { cat "$log" >&2; echo "pg_server: the server did not start" >&2; exit 1; }

export PGHOST=$socket_dir PGPORT=$port PGUSER=postgres PGDATABASE=postgres
status=0
"$@" || status=$?
exit $status
