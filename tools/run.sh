#!/usr/bin/env bash
# Sets the machine up, builds and runs the local server on its own database.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

# PostgreSQL will not run as root; as root the cluster lives where its service user can reach it.
if [ "$(id -u)" -eq 0 ]; then
  data="${QM_DATA_DIR:-/var/lib/quillmate/pg}"
  mkdir -p "$(dirname "$data")" && chmod 755 "$(dirname "$data")"
else
  data="${QM_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/quillmate/pg}"
fi

coproc SERVER { exec build/server/quillmate-server local --schema build/server/schema-full.sql --data-dir "$data" \
                     --api-port 3199 --pg-port 5440 --client-dir client/dist 2>&1; }
while IFS= read -r line <&"${SERVER[0]}"; do
  case "$line" in
    QUILLMATE_PHASE*) echo "starting: ${line#QUILLMATE_PHASE }" ;;
    QUILLMATE_READY*)
      address="http://127.0.0.1:${line#QUILLMATE_READY }/"
      echo "Quillmate is running at $address (Ctrl-C stops it)"
      # With a display, open it in the user's browser; the address above works anywhere else.
      if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null; then xdg-open "$address" >/dev/null 2>&1 || true; fi
      break ;;
    *) echo "$line" ;;
  esac
done
wait "$SERVER_PID"
