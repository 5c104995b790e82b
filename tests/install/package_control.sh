#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# package_control.sh BUILD_DIR: packs the build tree's Debian package into a scratch folder and checks
# what its control data asks apt to install with it. Exit 77 (skipped) without cpack or dpkg-deb.
set -eu
command -v cpack >/dev/null 2>&1 && command -v dpkg-deb >/dev/null 2>&1 || { echo "cpack or dpkg-deb missing: skipped"; exit 77; }
scratch="$1/package-control"
rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
package="$(ls "$scratch"/*.deb)"
depends="$(dpkg-deb -f "$package" Depends)"
recommends="$(dpkg-deb -f "$package" Recommends)"
echo "Depends: $depends"
echo "Recommends: $recommends"
rm -rf "$scratch"
case "$depends" in *libqt6widgets6*) ;; *) echo "the package does not depend on Qt Widgets"; exit 1 ;; esac
case "$recommends" in *qt6-translations-l10n*) ;; *) echo "the package does not recommend Qt's translations"; exit 1 ;; esac
