#!/usr/bin/env bash
# Runs the demo lab server of a build folder in the foreground: the loopback
# server in its demo mode, serving the folder's "server/" tree (made by the
# target "stage") on 127.0.0.1:18080, with the demo client's order-upload
# login (the upload method of data/client/resource.xml), so that an order
# sent by "Hochladen" lands in "server/orders/". Further options go to the
# server (--port N, --root FOLDER). Ctrl-C or SIGTERM ends it.
#
#   bash scripts/demo-server.sh build/release
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: bash scripts/demo-server.sh <build folder> [server options]" >&2
  exit 2
fi
script=$(cd "$(dirname "$0")/.." && pwd)/tests/support/loopback_server.py
cd "$1"
shift
exec python3 "$script" --demo --upload-user demo --upload-password demo-loopback-only "$@"
