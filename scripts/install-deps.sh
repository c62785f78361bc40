#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the designer need,
# only those that are missing. Never asks anything. Extra package names may be
# given as arguments (the fuzz build adds clang). The designer's run also
# needs the toolkit's German texts (wx3.2-i18n), the tools that make its
# German locale (locales) and the desktop openers for "Hilfe" and the lab's
# links (xdg-utils, and gio from libglib2.0-bin, which answers whether a
# browser took the address). The fault tests trace programs with strace and
# run in a mount namespace of their own (unshare, from util-linux).
set -euo pipefail

packages=(
  g++ make ninja-build cmake pkg-config ccache
  libwxgtk3.2-dev libagg-dev libfreetype-dev libfontconfig-dev libexpat1-dev
  libcurl4-openssl-dev libssh2-1-dev libssl-dev zlib1g-dev
  libpng-dev libjpeg-dev libtiff-dev
  libhunspell-dev hunspell-de-de libburn-dev libisofs-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libx11-dev openbox fonts-dejavu-core tzdata unzip
  python3 python3-pyftpdlib openssh-server openssl curl
  xorriso genisoimage strace util-linux
  wx3.2-i18n locales xdg-utils libglib2.0-bin
  "$@"
)

# Files of installed packages that a dpkg path filter may have left out (the
# "slim" Debian images exclude /usr/share/locale/*): the package counts as
# installed, but the tests of the designer in German then find no German
# texts of the toolkit. Such a package is installed again with the filter
# let through for the files' folder: package, file, folder pattern.
kept_files=(
  "wx3.2-i18n /usr/share/locale/de/LC_MESSAGES/wxstd-3.2.mo /usr/share/locale/de/*"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
filtered=()
includes=()
for entry in "${kept_files[@]}"; do
  read -r package file folder <<<"$entry"
  if [ ! -e "$file" ] && [[ " ${missing[*]} " != *" $package "* ]]; then
    filtered+=("$package")
  fi
  # Also for a package installed now for the first time.
  includes+=(-o "DPkg::Options::=--path-include=$folder")
done
[ ${#missing[@]} -eq 0 ] && [ ${#filtered[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo=(sudo -n); else
    echo "Missing packages and not root: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
# The test servers run sshd themselves: while installing, policy-rc.d answers
# 101 so the package starts no system sshd. A policy file that was there
# before is left alone.
policy=/usr/sbin/policy-rc.d
own_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
  "${sudo[@]}" chmod 755 "$policy"
  own_policy=1
fi
remove_policy() { if [ "$own_policy" = 1 ]; then "${sudo[@]}" rm -f "$policy"; fi; }
trap remove_policy EXIT
"${sudo[@]}" apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${includes[@]}" "${missing[@]}" </dev/null
fi
if [ ${#filtered[@]} -gt 0 ]; then
  echo "Installing again, with the files dpkg's path filter left out: ${filtered[*]}"
  "${sudo[@]}" apt-get install -y -q --no-install-recommends --reinstall "${includes[@]}" \
    "${filtered[@]}" </dev/null
fi
