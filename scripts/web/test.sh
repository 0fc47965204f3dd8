#!/usr/bin/env bash
# Builds the browser page (scripts/web.sh build) and plays it in Debian's
# chromium, headless, by touch (tests/web/browser-test.js). Installs
# chromium with apt and puppeteer-core from its lock file (npm ci); the
# browser is never downloaded.
#
#   scripts/web/test.sh [--pictures]     # --pictures: the docs' screenshots too
set -euo pipefail
cd "$(dirname "$0")/../.."

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends chromium
fi
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

scripts/web.sh build
node tests/web/browser-test.js build/web/page "$@"
