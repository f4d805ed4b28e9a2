#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks the desktop files there as a desktop
# would read them: the entry, the metainfo, the programs' type (with its magic), the icons.
# Usage: install_validate.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d /tmp/tolescope-install.XXXXXX)
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
share=$stage/usr/share
id=org.tolescope.Tolescope

fail() { echo "FAIL: $*" >&2; exit 1; }

for f in bin/tolescope bin/tolescope-cli; do
  [[ -x $stage/usr/$f ]] || fail "$f not installed"
done
desktop-file-validate "$share/applications/$id.desktop"
grep -qx 'Exec=tolescope %F' "$share/applications/$id.desktop" || fail "Exec line"
grep -q '^MimeType=.*text/x-amada-nc;' "$share/applications/$id.desktop" || fail "MimeType line"
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml"
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
  icon=$share/icons/hicolor/$size/apps/$id.png
  [[ -f $icon ]] || fail "icon $size missing"
  [[ $(identify -format '%m %wx%h' "$icon") == "PNG $size" ]] || fail "icon $size: $(identify "$icon")"
done
[[ -f $share/icons/hicolor/scalable/apps/$id.svg ]] || fail "scalable icon missing"

# The type database built from the package file: a syntax error in it fails here.
xmllint --noout "$share/mime/packages/$id.xml"
if command -v update-mime-database >/dev/null; then
  XDG_DATA_DIRS=$share XDG_DATA_HOME=$share update-mime-database "$share/mime" 2>&1 | tee "$stage/mime.log"
  [[ ! -s $stage/mime.log ]] || fail "update-mime-database complained"
  grep -q 'text/x-amada-nc' "$share/mime/globs2" || fail "glob not in the database"
  grep -q 'text/x-amada-nc' "$share/mime/magic" || fail "magic not in the database"
fi
echo "desktop files valid in $stage"
