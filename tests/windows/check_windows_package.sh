#!/usr/bin/env bash
# Makes one Windows package from the cross build and proves it in the Wine session's
# prefix, where nothing else is installed, with the session driver linked statically so
# that no library reaches the program from outside its own folder:
#   zip        unpacks the ZIP, checks its licences and runs the program from the
#              unpacked folder;
#   installer  installs silently, checks the files and licences, the Start-menu
#              shortcut, the entry among the installed programs and the detection value,
#              runs the installed program, then uninstalls silently with the entry's own
#              quiet command and checks, the moment it returns, that nothing of it is left
#              but the uninstaller itself.
#   check_windows_package.sh zip|installer <build dir> <windows_session_test.exe>
source "$(dirname "${BASH_SOURCE[0]}")/windows_package_lib.sh"
kind="$1"
build="$2"
driver="$3"
version="$(cpack_setting "$build" PACKAGE_VERSION)"
name="$(cpack_setting "$build" PACKAGE_FILE_NAME)"
generator=ZIP
[ "$kind" = zip ] || generator=NSIS
make_packages "$build" "$work/out" "$generator"

if [ "$kind" = zip ]; then
    zip="$work/out/$name.zip"
    [ -f "$zip" ] || fail "cpack made no $(basename "$zip"): $(ls "$work/out")"
    dest="$drive_c/Quelvane-portatil"
    rm -rf "$dest"
    mkdir -p "$dest"
    (cd "$dest" && cmake -E tar xf "$zip")
    folder="$dest/$name"
    for file in quelvane.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
        platforms/qwindows.dll styles/q*windows*style.dll; do
        compgen -G "$folder/$file" >/dev/null || fail "the ZIP lacks $file"
    done
    check_notices "$folder"
    wine "$driver" "C:\\Quelvane-portatil\\$name\\quelvane.exe"
    rm -rf "$dest"
    exit 0
fi

installer="$work/out/$name-instalador.exe"
[ -f "$installer" ] || fail "cpack made no $(basename "$installer"): $(ls "$work/out")"
key="$uninstall_key\\Quelvane"
folder="$program_files"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quelvane.lnk"

wine "$installer" /S || fail "the silent installation failed"
[ -f "$folder/quelvane.exe" ] || fail "nothing installed in C:\\Program Files\\Quelvane"
[ -f "$folder/platforms/qwindows.dll" ] || fail "the platform plug-in is not installed"
[ -f "$shortcut" ] || fail "no Start-menu shortcut Quelvane"
check_notices "$folder"
for expected in "DisplayName=Quelvane" "DisplayVersion=$version" \
    "Publisher=$(cpack_setting "$build" PACKAGE_VENDOR)" 'DisplayIcon=C:\Program Files\Quelvane\quelvane.exe,0' \
    'UninstallString="C:\Program Files\Quelvane\Desinstalar.exe"' \
    'QuietUninstallString="C:\Program Files\Quelvane\Desinstalar.exe" /S _?=C:\Program Files\Quelvane'; do
    seen="$(reg_value "$key" "${expected%%=*}")"
    [ "$seen" = "${expected#*=}" ] || fail "installed programs: ${expected%%=*} is '$seen', not '${expected#*=}'"
done
for expected in "Version=$version" InstalledBy=NSIS; do
    seen="$(reg_value "$detection_key" "${expected%%=*}")"
    [ "$seen" = "${expected#*=}" ] || fail "detection: ${expected%%=*} is '$seen', not '${expected#*=}'"
done

wine "$driver" 'C:\Program Files\Quelvane\quelvane.exe' || fail "the installed program did not run through"

# The entry's quiet command runs the uninstaller in place, so it is done when it returns:
# all is gone but the running uninstaller itself, which Wine, unlike Windows, will not
# let it move out of the way, and which then goes at the next restart.
run_command_line "$(reg_value "$key" QuietUninstallString)" || fail "the silent uninstallation failed"
left="$(
    [ ! -e "$folder" ] || find "$folder" -mindepth 1 ! -name Desinstalar.exe
    [ ! -e "$shortcut" ] || echo "$shortcut"
    ! wine reg query "$key" >/dev/null 2>&1 || echo "$key"
    ! wine reg query "$detection_key" >/dev/null 2>&1 || echo "$detection_key")"
[ -z "$left" ] || fail "left when the uninstaller returned: $left"
echo "PASS: installed, listed, detected, run, uninstalled by the time it returned"
