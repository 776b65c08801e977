#!/usr/bin/env bash
# The Debian package, made with cpack from this build tree: its contents and control fields,
# lintian, then installed into a scratch root with dpkg, run from there, and removed and
# purged there while a shop's database and settings in a home folder stay as they were.
# Usage: tst_deb.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
hata=0
kusur() { echo "HATA: $*"; hata=1; }

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log"; exit 1; }
deb="$(ls "$tmp"/out/kasavero_*.deb)"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's,^\./,/,' >"$tmp/icerik"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends >"$tmp/alanlar"
cat "$tmp/alanlar"

# The version is the one the program reports.
surum="$("$BUILD/kasavero" --version | awk '{print $2}')"
[ "$(dpkg-deb -f "$deb" Version)" = "$surum" ] || kusur "paket sürümü $(dpkg-deb -f "$deb" Version), program $surum"
[ "$(basename "$deb")" = "kasavero_${surum}_$(dpkg --print-architecture).deb" ] || kusur "dosya adı $(basename "$deb")"

kimlik=tr.kasavero.Kasavero
for f in /usr/bin/kasavero \
         /usr/share/applications/$kimlik.desktop \
         /usr/share/metainfo/$kimlik.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/kasavero.svg \
         /usr/share/man/man1/kasavero.1.gz /usr/share/man/tr/man1/kasavero.1.gz \
         /usr/share/doc/kasavero/copyright \
         /usr/share/doc/kasavero/changelog.gz; do
  grep -qx "$f" "$tmp/icerik" || kusur "pakette yok: $f"
done
for n in 16 22 24 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${n}x${n}/apps/kasavero.png" "$tmp/icerik" || kusur "pakette yok: ${n}x${n} simge"
done
# Nothing outside /usr: the package writes no configuration and no data.
grep -v '^/usr/' "$tmp/icerik" | grep -vx '/' && kusur "/usr dışında dosya var"

# Depends: the libraries found by dpkg-shlibdeps and what Qt loads at run time.
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libc6 libqt6widgets6 libqt6sql6 libqt6charts6 libqt6printsupport6 libqt6network6 \
         libsqlite3-0 libxlsxwriter libfreexl1 libssl3 libqt6sql6-sqlite qt6-qpa-plugins fonts-liberation \
         qt6-virtualkeyboard-plugin qml6-module-qtqml-workerscript qml6-module-qtquick-layouts \
         qml6-module-qtquick-window qml6-module-qt-labs-folderlistmodel; do
  grep -Eq "(^|, )$p[a-z0-9.]*( \(|,|$)" <<<"$depends" || kusur "Depends içinde yok: $p"
done

# No maintainer scripts: installing or removing never touches the users' files.
dpkg-deb -e "$deb" "$tmp/kontrol"
for s in preinst postinst prerm postrm config; do
  [ ! -e "$tmp/kontrol/$s" ] || kusur "bakım betiği var: $s"
done

# The menu entry and the software-centre data pass their own validators.
if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
  dpkg-deb -x "$deb" "$tmp/acik"
  desktop-file-validate "$tmp/acik/usr/share/applications/$kimlik.desktop" || kusur "desktop-file-validate"
  appstreamcli validate --no-net --explain "$tmp/acik/usr/share/metainfo/$kimlik.metainfo.xml" || kusur "appstreamcli validate"
else
  kusur "desktop-file-validate veya appstreamcli kurulu değil"
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || kusur "lintian hata buldu"
else
  kusur "lintian kurulu değil"
fi

# Installed into a scratch root.  The root has no other packages, so dependencies are
# not checked there; the libraries come from this machine.
kok="$tmp/kok"
mkdir -p "$kok/var/lib/dpkg/info" "$kok/var/lib/dpkg/updates" "$kok/home/dukkan"
touch "$kok/var/lib/dpkg/status" "$kok/var/lib/dpkg/available"
dpkg_kok() { dpkg --root="$kok" --force-depends --force-not-root --force-script-chrootless \
                  --log=/dev/null "$@" >>"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; exit 1; }; }
dpkg_kok --install "$deb"
dpkg-query --root="$kok" -W -f='${Status}\n' kasavero | grep -q "install ok installed" || kusur "kurulmadı"

# The menu entry starts a program that exists in the root, with the icon the package ships.
masaustu="$kok/usr/share/applications/$kimlik.desktop"
calistir="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$masaustu")"
[ -x "$kok/usr/bin/$calistir" ] || kusur "Exec=$calistir kökte yok"
grep -qx 'Name=KASAVERO' "$masaustu" || kusur "Name"
grep -qx 'Categories=Office;Finance;' "$masaustu" || kusur "Categories"
grep -q '^Comment\[tr\]=.' "$masaustu" && grep -q '^GenericName\[tr\]=.' "$masaustu" || kusur "Türkçe ad/açıklama yok"
simge="$(sed -n 's/^Icon=//p' "$masaustu")"
[ -f "$kok/usr/share/icons/hicolor/scalable/apps/$simge.svg" ] || kusur "Icon=$simge yok"
for n in 16 22 24 32 48 64 128 256; do
  png="$kok/usr/share/icons/hicolor/${n}x${n}/apps/$simge.png"
  # PNG width and height: big-endian words at bytes 16 and 20.
  boyut="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$boyut" = "${n}x${n}" ] || kusur "$png boyutu $boyut"
done
metainfo="$kok/usr/share/metainfo/$kimlik.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">$kimlik.desktop</launchable>" "$metainfo" || kusur "metainfo launchable"
grep -q "<release version=\"$surum\"" "$metainfo" || kusur "metainfo sürümü"

# The installed program runs, and its manual page names every option its --help names.
"$kok/usr/bin/kasavero" --version | grep -qx "KASAVERO $surum" || kusur "kurulu program --version"
"$kok/usr/bin/kasavero" --help >"$tmp/yardim"
for sayfa in man1 tr/man1; do
  man="$(zcat "$kok/usr/share/man/$sayfa/kasavero.1.gz" | sed 's/\\-/-/g')"
  for o in $(grep -o -- '--[a-z]\+' "$tmp/yardim" | sort -u); do
    grep -q -- "$o" <<<"$man" || kusur "$sayfa/kasavero.1 içinde yok: $o"
  done
done

# A shop's data in a home folder; removing and purging the package leave it alone.
mkdir -p "$kok/home/dukkan/.local/share/KASAVERO" "$kok/home/dukkan/.config/POS"
echo veri >"$kok/home/dukkan/.local/share/KASAVERO/veritabani.db"
echo ayar >"$kok/home/dukkan/.config/POS/TARVEN.conf"
dpkg_kok --remove kasavero
[ ! -e "$kok/usr/bin/kasavero" ] || kusur "kaldırınca program duruyor"
dpkg_kok --purge kasavero
[ "$(cat "$kok/home/dukkan/.local/share/KASAVERO/veritabani.db")" = veri ] || kusur "veritabanı değişti"
[ "$(cat "$kok/home/dukkan/.config/POS/TARVEN.conf")" = ayar ] || kusur "ayarlar değişti"
kalan="$(find "$kok" -path "$kok/var" -prune -o -path "$kok/home" -prune -o -type f -print | head)"
[ -z "$kalan" ] || kusur "kaldırınca kalan dosyalar: $kalan"

[ $hata -eq 0 ] && echo "paket tamam: $(basename "$deb")"
exit $hata
