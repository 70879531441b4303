#!/usr/bin/env bash
# check_system_dlls.sh OBJDUMP PROGRAM.exe
# Fails when PROGRAM imports a DLL outside the system's own (a C++ runtime,
# SDL2.dll, libfreetype-6.dll... left dynamic), naming it.
set -euo pipefail
objdump=$1
program=$2
# DLLs of every Windows installation that the program may import.
system_dlls=(
  advapi32.dll comctl32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
  oleaut32.dll setupapi.dll shcore.dll shell32.dll ucrtbase.dll user32.dll uxtheme.dll version.dll
  winmm.dll
)
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "$program: no imports read"; exit 1; }
status=0
for dll in $imports; do
  [[ " ${system_dlls[*]} " == *" $dll "* ]] || { echo "$program imports $dll, which Windows does not have"; status=1; }
done
echo "imports:" $imports
exit $status
