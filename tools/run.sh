#!/usr/bin/env bash
# Sets the machine up, builds and runs the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec build/core/quillmate-perft startpos 5 --divide
