#!/bin/sh
# Runs a link command ("$@"), leaving out of its errors the lines saying that
# a function the Asyncify lists name is not in the program (asyncify_remove.py
# names every function of some libraries; those the linker left out or the
# optimizer inlined are reported one by one). The command's status is kept.
exec 3>&1
status=$({ { "$@" 2>&1 1>&3 3>&-; echo $? >&4; } | grep -v "^warning: Asyncify removelist contained a non-" >&2; } 4>&1)
exec 3>&-
exit "$status"
