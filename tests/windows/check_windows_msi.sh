#!/usr/bin/env bash
# Proves the MSI as deployment tools use it, in the Wine session's prefix: its tables;
# a refusal while the NSIS installer's copy is installed; a silent per-machine
# installation with the ZIP's files, the Start-menu shortcut, the entry among the
# installed programs and the detection value; the installed program run by the session
# driver; the NSIS installer refused over it; a newer version installed over it as a
# major upgrade, an older one refused; and a silent removal that leaves nothing behind.
#   check_windows_msi.sh <build dir> <windows_session_test.exe>
source "$(dirname "${BASH_SOURCE[0]}")/windows_package_lib.sh"
build="$1"
driver="$2"

# The release, and a later version made from the same build, a minor version up.
version="$(cpack_setting "$build" PACKAGE_VERSION)"
name="$(cpack_setting "$build" PACKAGE_FILE_NAME)"
vendor="$(cpack_setting "$build" PACKAGE_VENDOR)"
IFS=. read -r major minor _ <<<"$version"
newer="$major.$((minor + 1)).0.0"
newer_name="${name/$version/$newer}"
make_packages "$build" "$work/old" "External;ZIP;NSIS"
make_packages "$build" "$work/new" External -D CPACK_PACKAGE_VERSION="$newer" \
    -D CPACK_PACKAGE_FILE_NAME="$newer_name"
old="$work/old/$name.msi"
new="$work/new/$newer_name.msi"
for msi in "$old" "$new"; do
    [ -f "$msi" ] || fail "cpack made no $(basename "$msi")"
done

# 1. The tables, as msiinfo reads them back.
row() { msiinfo export "$1" "$2" | tr -d '\r' | awk -F'\t' -v key="$3" '$1 == key'; }
property() { row "$1" Property "$2" | cut -f2; }
for expected in ProductName=Quelvane "ProductVersion=$version" \
    "Manufacturer=$vendor" ProductLanguage=1046 ALLUSERS=1 \
    ARPPRODUCTICON=quelvane.ico MSIRESTARTMANAGERCONTROL=Disable REBOOT=ReallySuppress; do
    seen="$(property "$old" "${expected%%=*}")"
    [ "$seen" = "${expected#*=}" ] || fail "Property ${expected%%=*} is '$seen', not '${expected#*=}'"
done
upgrade_code="$(property "$old" UpgradeCode | tr a-f A-F)"
[ "$upgrade_code" = "$(property "$new" UpgradeCode | tr a-f A-F)" ] ||
    fail "the two versions have different UpgradeCodes"
[ "$(property "$old" ProductCode)" != "$(property "$new" ProductCode)" ] ||
    fail "the two versions share a ProductCode"
upgrades="$(msiinfo export "$old" Upgrade | tr -d '\r' | tail -n +4 | sort)"
[ "$upgrades" = "$(printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' \
    "$upgrade_code" "" "$version" "" 513 "" WIX_UPGRADE_DETECTED \
    "$upgrade_code" "$version" "" "" 2 "" WIX_DOWNGRADE_DETECTED | sort)" ] ||
    fail "Upgrade table: earlier versions and this one must be replaced, later ones detected:
$upgrades"
row "$old" LaunchCondition "NOT WIX_DOWNGRADE_DETECTED" | grep -q 'mais nova do Quelvane' ||
    fail "no Portuguese refusal of a downgrade among the launch conditions"
summary() { msiinfo suminfo "$1" | sed -n "s/^$2: //p"; }
[ "$(summary "$old" Template)" = "x64;1046" ] || fail "summary template is '$(summary "$old" Template)'"
[ "$(summary "$old" 'Revision number (UUID)')" != "$(summary "$new" 'Revision number (UUID)')" ] ||
    fail "the two packages share a package code"

# 2. Installed as a deployment tool does it.
msiexec() { wine msiexec "$@" </dev/null; }
entries() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { key = $0 } $1 == "DisplayName" && $3 == "Quelvane" { print key }'
}
shortcut() { find "$drive_c" -path '*Start Menu/Programs/Quelvane.lnk' | sed -n 1p; }
detected() { [ "$(reg_value "$detection_key" Version)" = "$1" ] &&
    [ "$(reg_value "$detection_key" InstalledBy)" = "$2" ]; }
nsis_installer="$work/old/$name-instalador.exe"

# The NSIS installer's copy, installed first, keeps the MSI out.
wine "$nsis_installer" /S || fail "the NSIS installer failed"
if msiexec /i "$old" /qn; then
    fail "the MSI installed over the NSIS installer's copy"
fi
detected "$version" NSIS || fail "the refused MSI changed the NSIS installer's copy"
# Not in place: the copy it runs from elsewhere removes it too.
wine "$program_files/Desinstalar.exe" /S || fail "the NSIS uninstaller failed"
wait_for 30 test ! -e "$program_files" || fail "the NSIS uninstaller left $(find "$program_files")"

msiexec /i "$old" /qn || fail "msiexec /i /qn exited $?"
(cd "$work" && mkdir zip && cd zip && cmake -E tar xf "../old/$name.zip")
[ "$(files_in "$program_files")" = "$(files_in "$work/zip/$name")" ] ||
    fail "the installed files are not the ZIP's: $(diff <(files_in "$program_files") \
        <(files_in "$work/zip/$name") | tr '\n' ' ')"
[ -n "$(shortcut)" ] || fail "no Start-menu shortcut Quelvane"
[ "$(entries | wc -l)" -eq 1 ] || fail "installed programs: $(entries | wc -l) entries Quelvane"
key="$(entries)"
[ "${key##*\\}" = "$(property "$old" ProductCode)" ] || fail "the entry is not the product's: $key"
for expected in "DisplayVersion=$version" "Publisher=$vendor" Language=0x416; do
    seen="$(reg_value "$key" "${expected%%=*}")"
    [ "$seen" = "${expected#*=}" ] || fail "installed programs: ${expected%%=*} is '$seen', not '${expected#*=}'"
done
detected "$version" MSI || fail "detection: Version '$(reg_value "$detection_key" Version)'," \
    "InstalledBy '$(reg_value "$detection_key" InstalledBy)', not $version and MSI"
wine "$driver" 'C:\Program Files\Quelvane\quelvane.exe' || fail "the installed program did not run through"

# The NSIS installer, silent, is refused over it with a non-zero exit and changes nothing.
if wine "$nsis_installer" /S; then
    fail "the NSIS installer installed over the MSI's copy"
fi
[ "$(entries)" = "$key" ] && detected "$version" MSI && [ ! -e "$program_files/Desinstalar.exe" ] ||
    fail "the refused NSIS installer changed the MSI's copy"

# 3. The newer version replaces it; the older one is then refused.
msiexec /i "$new" /qn || fail "the upgrade exited $?"
[ "$(entries | wc -l)" -eq 1 ] || fail "after the upgrade: $(entries | wc -l) entries Quelvane"
key="$(entries)"
[ "$(reg_value "$key" DisplayVersion)" = "$newer" ] ||
    fail "after the upgrade the entry shows version '$(reg_value "$key" DisplayVersion)'"
detected "$newer" MSI || fail "after the upgrade the detection value is '$(reg_value "$detection_key" Version)'"
[ "$(files_in "$program_files")" = "$(files_in "$work/zip/$name")" ] ||
    fail "after the upgrade the installed files are not the new version's"
if msiexec /i "$old" /qn; then
    fail "an older version installed over a newer one"
fi
[ "$(entries)" = "$key" ] && [ "$(reg_value "$key" DisplayVersion)" = "$newer" ] ||
    fail "the refused downgrade changed the installed programs: $(entries)"

# 4. Removed without a trace.
msiexec /x "$new" /qn || fail "msiexec /x /qn exited $?"
[ ! -e "$program_files" ] || fail "left after removal: $(find "$program_files")"
[ -z "$(shortcut)" ] || fail "left after removal: $(shortcut)"
[ -z "$(entries)" ] || fail "left after removal: $(entries)"
! wine reg query "$detection_key" >/dev/null 2>&1 || fail "left after removal: $detection_key"
echo "PASS: the MSI installs silently, is detected, runs, keeps the NSIS installer out and is kept out by it, upgrades, refuses a downgrade and leaves no trace"
