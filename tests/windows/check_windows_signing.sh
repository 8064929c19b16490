#!/usr/bin/env bash
# Proves the release signing in the Wine session's prefix, with a throwaway certificate
# authority and code-signing certificate made here: every Windows file of every package
# (each program and library of the ZIP, of the installed installer, uninstaller included,
# and of the MSI, and the installer and the MSI themselves) carries an Authenticode
# signature that verifies against that authority, made with the release's own osslsigncode
# as well as with the installed one; a signed file changed afterwards does not verify;
# the signed program runs; the certificate's password is in no file of the build and no
# log; and without a certificate nothing is signed.
#   check_windows_signing.sh <build dir> <windows_session_test.exe>
source "$(dirname "${BASH_SOURCE[0]}")/windows_package_lib.sh"
build="$1"
driver="$2"
# Only the certificate made here signs anything.
unset QUELVANE_SIGN_PKCS12 QUELVANE_SIGN_PASSWORD QUELVANE_SIGN_TIMESTAMP_URL
name="$(cpack_setting "$build" PACKAGE_FILE_NAME)"

# The authority and the certificate, outside the build folder as a real one would be.
keys="$work/keys"
mkdir "$keys"
password="segredo-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
export password
(
    cd "$keys"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 2 \
        -subj "/CN=Autoridade de teste do Quelvane" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign
    openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr \
        -subj "/CN=Equipe de Desenvolvimento"
    printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
        extendedKeyUsage=codeSigning >signer.ext
    openssl x509 -req -in signer.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
        -extfile signer.ext -out signer.crt
    openssl pkcs12 -export -inkey signer.key -in signer.crt -out signer.p12 \
        -passout env:password
) >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log" >&2; fail "openssl could not make the certificates"; }

verifies() { osslsigncode verify -CAfile "$keys/ca.crt" -in "$1" >"$work/verify.log" 2>&1; }
# Every Windows program and library under a folder, by its "MZ" header, not its name.
windows_files() {
    find "$1" -type f -print0 | while IFS= read -r -d '' file; do
        [ "$(head -c 2 "$file" | tr -d '\0')" != MZ ] || printf '%s\n' "$file"
    done
}
# all_verify <what> <folder>: each of the folder's Windows files verifies, a Qt library
# among them.
all_verify() {
    local file count=0
    while IFS= read -r file; do
        verifies "$file" || { cat "$work/verify.log" >&2; fail "$1: ${file#"$2"/} does not verify"; }
        count=$((count + 1))
    done < <(windows_files "$2")
    [ -n "$(find "$2" -name Qt6Core.dll)" ] || fail "$1: no Qt6Core.dll among $count signed files"
    echo "$1: $count signed files verify"
}

# This release's own osslsigncode, unpacked beside the installed one (which may be a newer
# backport), never installed: the release must sign with what a plain Debian has.
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
release="Debian $(. /etc/os-release && echo "$VERSION_ID")"
debian_signer="${XDG_CACHE_HOME:-$HOME/.cache}/quelvane/osslsigncode-$codename"
if [ ! -x "$debian_signer/usr/bin/osslsigncode" ]; then
    version="$(apt-cache madison osslsigncode |
        awk -F' *[|] *' -v suite="$codename/main" 'index($3, suite) { print $2; exit }')"
    [ -n "$version" ] || fail "no osslsigncode of $release's own main archive is known to apt"
    (cd "$work" && apt-get download -qq "osslsigncode=$version") >"$work/download.log" 2>&1 ||
        { cat "$work/download.log" >&2; fail "apt-get download osslsigncode=$version failed"; }
    rm -rf "$debian_signer.partial"
    dpkg -x "$work"/osslsigncode_*.deb "$debian_signer.partial"
    rm -rf "$debian_signer"
    mv "$debian_signer.partial" "$debian_signer"
fi
"$debian_signer/usr/bin/osslsigncode" --version 2>&1 | sed -n 1p

# With this release's: all three packages.
PATH="$debian_signer/usr/bin:$PATH" QUELVANE_SIGN_PKCS12="$keys/signer.p12" \
    QUELVANE_SIGN_PASSWORD="$password" make_packages "$build" "$work/signed" "ZIP;NSIS;External"
for file in "$work/signed/$name-instalador.exe" "$work/signed/$name.msi"; do
    verifies "$file" || { cat "$work/verify.log" >&2; fail "$(basename "$file") does not verify"; }
done
# zip_verifies <what> <ZIP> <folder>: unpacks the ZIP into the folder, then all_verify.
zip_verifies() {
    mkdir "$3"
    (cd "$3" && cmake -E tar xf "$2")
    all_verify "$1" "$3/$name"
}
zip_verifies ZIP "$work/signed/$name.zip" "$work/zip"
program="$work/zip/$name/quelvane.exe"
mkdir "$work/msi"
(cd "$work/msi" && msiextract "$work/signed/$name.msi") >/dev/null
all_verify MSI "$work/msi"

# The uninstaller is written by the installer: installed, it must verify too.
wine "$work/signed/$name-instalador.exe" /S || fail "the signed installer failed"
[ -f "$program_files/Desinstalar.exe" ] || fail "the signed installer left no uninstaller"
all_verify installer "$program_files"
wine "$program_files/Desinstalar.exe" /S || fail "the signed uninstaller failed"
wait_for 30 test ! -e "$program_files" || fail "the signed uninstaller left $program_files"

# With the installed one: the ZIP.
QUELVANE_SIGN_PKCS12="$keys/signer.p12" QUELVANE_SIGN_PASSWORD="$password" \
    make_packages "$build" "$work/signed-installed" ZIP
zip_verifies "ZIP, $(osslsigncode --version 2>&1 | sed -n 1p | cut -d, -f1)" \
    "$work/signed-installed/$name.zip" "$work/zip-installed"

# One byte in the middle of the program inverted after signing.
cp "$program" "$work/tampered.exe"
offset=$(($(stat -c %s "$program") / 2))
byte=$(od -An -tu1 -j "$offset" -N 1 "$program" | tr -d ' ')
printf '%b' "\\x$(printf %02x $((255 - byte)))" |
    dd of="$work/tampered.exe" bs=1 seek="$offset" conv=notrunc status=none
cmp -s "$program" "$work/tampered.exe" && fail "the program could not be changed for the test"
verifies "$work/tampered.exe" && fail "a program changed after signing still verifies"

dest="$drive_c/Quelvane-assinado"
rm -rf "$dest"
cp -r "$work/zip/$name" "$dest"
wine "$driver" 'C:\Quelvane-assinado\quelvane.exe' || fail "the signed program did not run through"
rm -rf "$dest"

leaks="$(grep -rlF -- "$password" "$build" "$work" 2>/dev/null || true)"
[ -z "$leaks" ] || fail "the certificate's password is written in: $leaks"

# Without a certificate, the same packages are unsigned (unless this build names one).
if grep -q '^QUELVANE_SIGN_PKCS12:FILEPATH=.' "$build/CMakeCache.txt"; then
    echo "the build names a certificate: the unsigned packages are not checked"
else
    make_packages "$build" "$work/unsigned" ZIP
    mkdir "$work/plain"
    (cd "$work/plain" && cmake -E tar xf "$work/unsigned/$name.zip")
    osslsigncode extract-signature -in "$work/plain/$name/quelvane.exe" -out "$work/signature" \
        >/dev/null 2>&1 && fail "without a certificate the program was signed all the same"
fi
echo "PASS: every Windows file of every package signed and verified, with $release's osslsigncode too; a changed one refused, the signed program run, no secret kept"
