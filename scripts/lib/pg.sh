# A private PostgreSQL 15 on loopback for the server tests. Sourced, not run.
# pg_start <folder>: initialises and starts a server whose data lives in the
# folder (created), on a random port with a random password, and exports
# CHULHA_PG_HOST, CHULHA_PG_PORT, CHULHA_PG_USER, CHULHA_PG_PASSWORD.
# pg_stop <folder>: stops it and removes the folder.

PG_BIN=/usr/lib/postgresql/15/bin

pg_as_owner() {  # runs a PostgreSQL tool as the owner of the data folder
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_start() {
  local dir="$1" port="${CHULHA_PG_PORT:-$(( 40000 + RANDOM % 20000 ))}" user=chulha password
  password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  chmod 700 "$dir"
  printf '%s\n' "$password" >"$dir/pw"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir/pw"
  pg_as_owner "$PG_BIN/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/pw" -A scram-sha-256 -E UTF8 \
    --locale=C.UTF-8 >"$dir/initdb.log"
  rm -f "$dir/pw"
  pg_as_owner "$PG_BIN/pg_ctl" -D "$dir/data" -w -t 30 -l "$dir/server.log" \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off" start >/dev/null
  export CHULHA_PG_HOST=127.0.0.1 CHULHA_PG_PORT="$port" CHULHA_PG_USER="$user" CHULHA_PG_PASSWORD="$password"
}

pg_stop() {
  local dir="$1"
  if [ -f "$dir/data/postmaster.pid" ]; then
    pg_as_owner "$PG_BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}
