#!/usr/bin/env bash
# Sets the machine up, builds and runs Quillmate: the desktop program when a display exists,
# otherwise the local server on its own database, with the address to open in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

# PostgreSQL will not run as root; as root the data lives where its service user can reach it.
if [ "$(id -u)" -eq 0 ]; then
  export XDG_DATA_HOME="${XDG_DATA_HOME:-/var/lib/quillmate}"
  mkdir -p "$XDG_DATA_HOME" && chmod 755 "$XDG_DATA_HOME"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/shell/quillmate
fi

data="${QM_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/app.quillmate.Quillmate/pg}"
mkdir -p "$(dirname "$data")"
coproc SERVER { exec build/server/quillmate-server local --schema build/server/schema-full.sql --data-dir "$data" \
                     --api-port 3199 --pg-port 5440 --client-dir client/dist 2>&1; }
while IFS= read -r line <&"${SERVER[0]}"; do
  case "$line" in
    QUILLMATE_PHASE*) echo "starting: ${line#QUILLMATE_PHASE }" ;;
    QUILLMATE_READY*) echo "Quillmate is running at http://127.0.0.1:${line#QUILLMATE_READY }/ (Ctrl-C stops it)"; break ;;
    *) echo "$line" ;;
  esac
done
wait "$SERVER_PID"
