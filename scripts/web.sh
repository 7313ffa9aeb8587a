#!/usr/bin/env bash
# Installs what is missing, builds Pelk's web page and serves it on this
# machine only: http://127.0.0.1:${PELK_WEB_PORT:-8000}/
# Usage: scripts/web.sh [--build-only]   (--build-only: build, print the site folder)
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
case ${1:-} in
  "") ;;
  --build-only) build_only=true ;;
  *)
    echo "usage: scripts/web.sh [--build-only]" >&2
    exit 2 ;;
esac

bash scripts/install-deps.sh web
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build build/wasm --target pelk-web -j "$(nproc)" >/dev/null

site=$PWD/build/wasm/ui/web/site
python3 ui/web/make_site.py --report "$site"
if $build_only; then
  echo "$site"
  exit 0
fi
port=${PELK_WEB_PORT:-8000}
echo "Pelk: http://127.0.0.1:$port/   (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
