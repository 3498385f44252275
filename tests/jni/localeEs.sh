#!/usr/bin/env bash
# Makes the Spanish locale es_ES.UTF-8 available, for the Java run under a Spanish host locale:
# generated with locale-gen (from Debian's locales package) when the system lacks it.
set -euo pipefail
if locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8'; then exit 0; fi
if ! command -v locale-gen >/dev/null 2>&1; then
    echo "locale-gen is missing: install the locales package (scripts/install-deps.sh does)" >&2
    exit 1
fi
if [ ! -w /etc/locale.gen ] && [ -e /etc/locale.gen ]; then
    echo "es_ES.UTF-8 is not generated and /etc/locale.gen is not writable: run locale-gen as root" >&2
    exit 1
fi
if ! grep -qx 'es_ES.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'es_ES.UTF-8 UTF-8' >> /etc/locale.gen
fi
locale-gen >/dev/null
locale -a | grep -qix 'es_ES\.utf-\?8'
