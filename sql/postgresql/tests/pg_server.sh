#!/usr/bin/env bash
# pg_server.sh WORK_DIR [--module FILE]... [--extension FILE]... -- COMMAND [ARG]...
#
# Runs COMMAND against a PostgreSQL 15 server of its own: initdb into a data
# folder under WORK_DIR, the server listening only on a Unix socket in WORK_DIR
# (no TCP port), PGHOST, PGPORT, PGDATABASE and PGUSER set for COMMAND, and
# the server stopped afterwards whatever COMMAND did. The exit status is
# COMMAND's.
#
# A server finds extensions only in its own installation (PostgreSQL 15 has
# no extension_control_path), and it takes that installation from where its
# own program lies: the share and lib folders beside bin/, as built. So with
# --module (a module, or a library one needs) or --extension (a .control or .sql file) the
# script builds an installation of its own beside the data folder, laid out
# as Debian's: copies of Debian's postgres, initdb and pg_ctl (a copy, not a
# link, since the server resolves links to find itself) and of the given
# files, and links to everything else of Debian's share and lib folders. The
# server is then Debian's own, loading the extension as built. Without them
# it runs Debian's installation as it is, which is how the package test
# queries the installed extension.
#
# PostgreSQL refuses to run as root: run as root, the script runs the server
# (initdb, pg_ctl) as the postgres user, and COMMAND as root, connecting as
# the role postgres. When the postgres user cannot reach WORK_DIR (a build
# folder under a home folder closed to others), the server's files go into a
# folder of /tmp instead, removed afterwards.
set -euo pipefail
umask 022

usage() { echo "usage: $0 WORK_DIR [--module FILE]... [--extension FILE]... -- COMMAND [ARG]..." >&2; exit 64; }
[ $# -ge 1 ] || usage
work=$(realpath -m "$1")
shift
files=()
while [ $# -gt 0 ]; do
  case $1 in
    --module) [ $# -ge 2 ] || usage; files+=("lib:$(realpath -s "$2")"); shift 2 ;;
    --extension) [ $# -ge 2 ] || usage; files+=("extension:$(realpath -s "$2")"); shift 2 ;;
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

rm -rf "$work"
mkdir -p "$work"
server_dir=$work
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  as_server=(runuser -u postgres --)
  chown postgres: "$work"
  if ! "${as_server[@]}" test -w "$work"; then
    server_dir=$(mktemp -d /tmp/pg_server.XXXXXX)
    chmod 755 "$server_dir"
    chown postgres: "$server_dir"
  fi
fi
# A Unix socket's path is at most 107 bytes; a deep folder gets a short one
# of its own for it.
socket_dir=$server_dir
if [ ${#socket_dir} -gt 80 ]; then
  socket_dir=$(mktemp -d /tmp/pg_server.XXXXXX)
  chmod 755 "$socket_dir"
  [ ${#as_server[@]} -eq 0 ] || chown postgres: "$socket_dir"
fi

bin=$system_bin
if [ ${#files[@]} -gt 0 ]; then
  # The private installation: <root>/lib/postgresql/15/{bin,lib} and
  # <root>/share/postgresql/15, as /usr holds them.
  root=$server_dir/pg
  rel_bin=${system_bin#/usr/} rel_lib=${system_lib#/usr/} rel_share=${system_share#/usr/}
  mkdir -p "$root/$rel_bin" "$root/$rel_lib" "$root/$rel_share/extension"
  for program in postgres initdb pg_ctl; do cp "$system_bin/$program" "$root/$rel_bin/"; done
  for file in "$system_lib"/*; do ln -s "$file" "$root/$rel_lib/"; done
  for file in "$system_share"/*; do
    [ "$(basename "$file")" = extension ] || ln -s "$file" "$root/$rel_share/"
  done
  for file in "$system_share"/extension/*; do ln -s "$file" "$root/$rel_share/extension/"; done
  for entry in "${files[@]}"; do
    case $entry in
      lib:*) install -m 755 "${entry#lib:}" "$root/$rel_lib/" ;;
      extension:*) install -m 644 "${entry#extension:}" "$root/$rel_share/extension/" ;;
    esac
  done
  bin=$root/$rel_bin
  # The libraries a module needs are found beside it first, so its build
  # tree's run path may be closed to the server.
  export LD_LIBRARY_PATH=$root/$rel_lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
fi

data=$server_dir/data
port=5432
log=$server_dir/server.log
"${as_server[@]}" "$bin/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync \
  >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log" >&2; echo "pg_server: initdb failed" >&2; exit 1; }

stop() {
  "${as_server[@]}" "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  [ "$socket_dir" = "$server_dir" ] || rm -rf "$socket_dir"
  if [ "$server_dir" != "$work" ]; then
    cp "$log" "$work/server.log" 2>/dev/null || true
    rm -rf "$server_dir"
  fi
}
trap stop EXIT
trap 'exit 130' INT TERM

"${as_server[@]}" "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 start \
  -o "-c listen_addresses= -k $socket_dir -p $port -c fsync=off -c max_worker_processes=8 -c max_parallel_workers=8" \
  >/dev/null || { cat "$log" >&2; echo "pg_server: the server did not start" >&2; exit 1; }

export PGHOST=$socket_dir PGPORT=$port PGUSER=postgres PGDATABASE=postgres
status=0
"$@" || status=$?
exit $status
