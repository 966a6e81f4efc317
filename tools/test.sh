#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
(cd client && npm test --silent)
(cd client && npm run e2e)
tools/fuzz.sh 120 100000
