#!/usr/bin/env bash
# command_line_test.sh [--wine] CIPHERLET
# The program's command line, run for real: each row gives the arguments,
# the standard input, the exact standard output, the exit status and a
# pattern that standard error must match (empty: standard error must be
# empty). No display is set, so nothing may try to open a window.
# With --wine, CIPHERLET is a Windows program (cipherlet.com or .exe) run
# under Wine with the same rows, through pipes: its outputs must be the
# Linux program's byte for byte. The rows about X displays are left out
# there, where no display is needed to open a window.
set -euo pipefail

program=("$1")
windows=""
if [ "$1" = --wine ]; then
  windows=yes
  program=(wine "$2")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$windows" ]; then
  # Wine hands the arguments to the program as UTF-16 converted from the
  # locale's encoding, and takes the ANSI code page from the locale: a
  # Chinese system's (936), from a locale built here (glibc's LOCPATH).
  localedef -i zh_CN -f UTF-8 "$work/zh_CN.UTF-8"
  export LOCPATH=$work LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
fi
unset DISPLAY WAYLAND_DISPLAY

printf 'Key\n' >"$work/key-with-newline"
printf 'Key' >"$work/key"
printf '钥匙\r\n' >"$work/chinese-key-crlf"
printf 'K\0ey' >"$work/key-with-zero"
printf '\xff\xfe' >"$work/key-latin1"
printf 'a\0b' >"$work/text-with-zero"
long512=$(printf 'q%.0s' $(seq 512))
long513=${long512}q
chinese257=$(printf '字%.0s' $(seq 257))  # 514 bytes in code page 936
euro512=$(printf '€%.0s' $(seq 512))  # 1536 bytes of UTF-8, 512 in code page 936
printf '%s\n' "$euro512" >"$work/euro512"
printf '%s€\n' "$euro512" >"$work/euro513"
key256=$(printf 'k%.0s' $(seq 256))
printf '%sk\n' "$key256" >"$work/key257"
mkdir "$work/directory"
# A name no Western ANSI code page holds: Windows must open it by its
# UTF-16 name.
printf 'Key' >"$work/密钥.txt"

failures=0
count=0

# row NAME STATUS STDOUT STDERR-PATTERN STDIN -- ARGS...
# STDOUT is the exact text, or ~PATTERN for an extended regular expression
# over the whole output. STDIN is the text itself, or @FILE for a file's
# bytes (zero bytes too, or a directory), or @&- for a closed standard input.
# A program that never ends (reading without a bound) is stopped after 60 s
# and shows as status 124.
row() {
  local name=$1 status=$2 stdout=$3 stderr_pattern=$4 stdin=$5
  shift 6
  count=$((count + 1))
  local got_status=0
  if [ "$stdin" = '@&-' ]; then
    timeout 60 "${program[@]}" "$@" <&- >"$work/out" 2>"$work/err" || got_status=$?
  elif [[ $stdin == @* ]]; then
    timeout 60 "${program[@]}" "$@" <"${stdin#@}" >"$work/out" 2>"$work/err" || got_status=$?
  else
    printf '%s' "$stdin" | timeout 60 "${program[@]}" "$@" >"$work/out" 2>"$work/err" || got_status=$?
  fi
  local got_out got_err
  got_out=$(cat "$work/out"; printf x)
  got_out=${got_out%x}
  got_err=$(cat "$work/err")
  local problems=()
  [ "$got_status" = "$status" ] || problems+=("status $got_status, expected $status")
  if [[ $stdout == '~'* ]]; then
    printf '%s' "$got_out" | grep -Ezq -- "${stdout#'~'}" || problems+=("stdout '$got_out' does not match /${stdout#'~'}/")
  elif [ "$got_out" != "$stdout" ]; then
    problems+=("stdout '$got_out', expected '$stdout'")
  fi
  if [ -z "$stderr_pattern" ]; then
    [ -z "$got_err" ] || problems+=("stderr '$got_err', expected nothing")
  elif ! grep -Eq -- "$stderr_pattern" <<<"$got_err"; then
    problems+=("stderr '$got_err' does not match /$stderr_pattern/")
  fi
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    echo "FAIL $name: cipherlet $*"
    printf '  %s\n' "${problems[@]}"
  else
    echo "ok   $name"
  fi
}

usage_error='^cipherlet: .+'$'\n''usage: cipherlet'

# Published vectors (the examples of the Wikipedia article on RC4).
row "encrypt a vector" 0 $'BBF316E8D940AF0AD3\n' '' '' -- encrypt --key Key Plaintext
row "encrypt, key after the text" 0 $'1021BF0420\n' '' '' -- encrypt pedia --key Wiki
row "encrypt, --key=VALUE" 0 $'45A01F645FC35B383552544B9BF5\n' '' '' -- encrypt --key=Secret "Attack at dawn"
row "decrypt a vector" 0 $'Plaintext\n' '' '' -- decrypt --key Key BBF316E8D940AF0AD3
row "decrypt lower-case hex" 0 $'Plaintext\n' '' '' -- decrypt --key Key bbf316e8d940af0ad3
row "encrypt standard input, one line break dropped" 0 $'BBF316E8D940AF0AD3\n' '' $'Plaintext\n' -- encrypt --key Key
row "encrypt standard input, only one line break dropped" 1 '' 'the text holds a line break' $'Plaintext\n\n' -- encrypt --key Key
row "decrypt standard input" 0 $'Plaintext\n' '' $'BBF316E8D940AF0AD3\n' -- decrypt --key Key
row "key file, line break dropped" 0 $'BBF316E8D940AF0AD3\n' '' '' -- encrypt --key-file "$work/key-with-newline" Plaintext
row "key file without a line break" 0 $'Plaintext\n' '' '' -- decrypt --key-file="$work/key" BBF316E8D940AF0AD3
row "key file with a Chinese name" 0 $'BBF316E8D940AF0AD3\n' '' '' -- encrypt --key-file "$work/密钥.txt" Plaintext
row "missing key file with a Chinese name" 1 '' "cannot read the key file '$work/无钥.txt': No such file" '' -- \
  encrypt --key-file "$work/无钥.txt" abc
row "text starting with a dash after --" 0 $'C6\n' '' '' -- encrypt --key Key -- -
row "an empty key is the one-byte key 0" 0 $'BF\n' '' '' -- encrypt --key '' a
row "an empty text gives an empty ciphertext" 0 $'\n' '' '' -- encrypt --key Key ''
# Chinese text is two bytes a character in code page 936 (你好 is C4E3BAC3),
# in the text and in the key (钥匙 is D4BFB3D7).
row "Chinese text, code page 936 bytes" 0 $'2F7CCD42\n' '' '' -- encrypt --key Key 你好
row "Chinese text back" 0 $'你好\n' '' '' -- decrypt --key Key 2f7ccd42
row "Chinese key file with CRLF" 0 $'DAFF438D5FD5C98BA7\n' '' '' -- encrypt --key-file "$work/chinese-key-crlf" Plaintext
row "512 bytes" 0 '~^[0-9A-F]{1024}'$'\n''$' '' '' -- encrypt --key Key "$long512"
# The euro sign is three bytes of UTF-8 and one in code page 936: the most
# input a text that fits can take.
row "512 euro signs on standard input" 0 '~^6B1FF701[0-9A-F]{1016}'$'\n''$' '' @"$work/euro512" -- encrypt --key Key
row "a 256-byte key" 0 '~^[0-9A-F]{2}'$'\n''$' '' '' -- encrypt --key "$key256" a

# Refused input: status 1, nothing on standard output.
row "513 bytes refused" 1 '' 'cipherlet: the text is 513 bytes in code page 936; at most 512' '' -- encrypt --key Key "$long513"
row "257 Chinese characters refused" 1 '' 'the text is 514 bytes' '' -- encrypt --key Key "$chinese257"
if [ -n "$windows" ]; then
  # Windows programs pipe text in a code page: what is not UTF-8 is read in
  # the ANSI one here (no console), 936.
  row "standard input in the code page" 0 $'2F7CCD42\n' '' $'\xc4\xe3\xba\xc3' -- encrypt --key Key
  row "standard input with a UTF-8 byte-order mark" 0 $'2F7CCD42\n' '' $'\xef\xbb\xbf你好\r\n' -- encrypt --key Key
  row "standard input in neither refused" 1 '' 'the text is not valid UTF-8' $'\xc4\xe3\xff' -- encrypt --key Key
else
  row "text not UTF-8 refused" 1 '' 'the text is not valid UTF-8' $'\xe4\xbd' -- encrypt --key Key
fi
row "key not UTF-8 refused" 1 '' 'the key is not valid UTF-8' '' -- encrypt --key-file "$work/key-latin1" abc
row "key with a zero byte refused" 1 '' 'the key holds a zero byte' '' -- encrypt --key-file "$work/key-with-zero" abc
row "text with a zero byte refused" 1 '' 'the text holds a zero byte' @"$work/text-with-zero" -- encrypt --key Key
row "missing key file" 1 '' "cannot read the key file '$work/none': No such file" '' -- encrypt --key-file "$work/none" abc
row "513 euro signs on standard input refused" 1 '' 'standard input is too long: more than 512 bytes in code page 936' \
  @"$work/euro513" -- encrypt --key Key
row "a 257-byte key refused" 1 '' 'the key is 257 bytes in code page 936; RC4 uses at most 256' '' -- encrypt --key "${key256}k" a
row "a 257-byte key file refused" 1 '' 'the key is 257 bytes' '' -- encrypt --key-file "$work/key257" a

# What cannot be read is refused, and the message names it.
# Windows' C library refuses to open a folder as a file, for want of access;
# Wine hands a folder given as standard input over as a handle that cannot
# be read, as a closed one (Windows itself redirects from no folder).
folder_as_file="Is a directory"
folder_as_input="Is a directory"
if [ -n "$windows" ]; then
  folder_as_file="Permission denied"
  folder_as_input="Bad file descriptor"
fi
row "directory as key file" 1 '' "cipherlet: cannot read the key file '$work/directory': $folder_as_file" '' -- \
  encrypt --key-file "$work/directory" hello
row "directory as standard input" 1 '' "cipherlet: cannot read standard input: $folder_as_input" @"$work/directory" -- decrypt --key k
row "closed standard input" 1 '' 'cipherlet: cannot read standard input: Bad file descriptor' '@&-' -- encrypt --key k
row "closed standard input, key from a file" 1 '' 'cipherlet: cannot read standard input: Bad file descriptor' '@&-' -- \
  decrypt --key-file "$work/key"
# Endless input is cut after what can be used.
row "endless key file" 1 '' "cipherlet: the key file '/dev/zero' is too long" '' -- encrypt --key-file /dev/zero a
row "endless standard input to encrypt" 1 '' 'cipherlet: standard input is too long' @/dev/zero -- encrypt --key k
row "endless standard input to decrypt" 1 '' 'cipherlet: the ciphertext holds a zero byte' @/dev/zero -- decrypt --key k

# The window's fields hold one line; one trailing line break of standard
# input or a key file is all that is dropped.
row "line break in TEXT refused" 1 '' "cipherlet: the text holds a line break, which the window's single-line fields" '' -- \
  encrypt --key k $'a\nb'
row "carriage return in TEXT refused" 1 '' 'the text holds a line break' '' -- encrypt --key k $'a\rb'
row "line break inside standard input refused" 1 '' 'the text holds a line break' $'a\nb\n' -- encrypt --key k
row "line break in the key refused" 1 '' 'the key holds a line break' '' -- encrypt --key $'k\n' a
row "line break in HEX refused" 1 '' 'the ciphertext holds a line break' '' -- decrypt --key Key $'BBF3\n16'

# Decrypt prints what the window shows, and says when that is not clean text.
row "decrypt stops at the first pair that is not hex" 0 $'Pl\n' 'warning: the ciphertext ends after 4 hexadecimal digits' '' -- \
  decrypt --key Key "BBF3 16E8D940AF0AD3"
row "decrypt ignores an odd last digit" 0 $'Plaintext\n' 'warning: the ciphertext ends after 18' '' -- decrypt --key Key BBF316E8D940AF0AD37
row "decrypt ends at a zero byte" 0 $'P\n' 'warning: the decrypted bytes hold a zero byte after 1 of 4' '' -- decrypt --key Key BB9F16E8
row "decrypt shows bytes that do not decode as U+FFFD" 0 $'\xef\xbf\xbd\n' 'bytes that do not decode are shown as U\+FFFD' '' -- \
  decrypt --key Key 14
row "decrypt of nothing" 0 $'\n' '' '' -- decrypt --key Key ''
# Past 1024 digits the window decrypts the first 512 bytes; so does decrypt,
# with a warning, from the command line and from any length of input.
hex512=$("${program[@]}" encrypt --key Key "$long512")
more_digits='warning: the ciphertext holds more than 1024 hexadecimal digits; the first 512 bytes are decrypted'
row "1026 digits decrypt to 512 bytes" 0 "$long512"$'\n' "$more_digits" '' -- decrypt --key Key "${hex512}AB"
{ printf '%s' "$hex512"; head -c 1048576 /dev/zero | tr '\0' 'F'; echo; } >"$work/long-hex"
row "a megabyte of digits on standard input" 0 "$long512"$'\n' "$more_digits" @"$work/long-hex" -- decrypt --key Key
# Reading stops inside the first euro sign here; that cut is not bad UTF-8.
printf '%sA€€\n' "$hex512" >"$work/hex-then-euros"
row "a long ciphertext cut inside a character" 0 "$long512"$'\n' 'the ciphertext ends after 1024 hexadecimal digits' \
  @"$work/hex-then-euros" -- decrypt --key Key
row "1025 digits: the odd one is ignored" 0 "$long512"$'\n' 'the ciphertext ends after 1024 hexadecimal digits' '' -- \
  decrypt --key Key "${hex512}A"

# Help, version and usage errors.
help='~^usage: cipherlet'$'\n''.*cipherlet encrypt \(--key KEY \| --key-file FILE\) \[TEXT\].*RC4 is broken.*Exit status'
row "help" 0 "$help" '' '' -- --help
row "help wins over other arguments" 0 "$help" '' '' -- encrypt --bogus -h
row "version" 0 $'Cipherlet 1.2.2009.522\n' '' '' -- --version
row "unknown option" 2 '' "cipherlet: unknown option '--bogus'" '' -- --bogus
row "unknown option of encrypt" 2 '' "$usage_error" '' -- encrypt --key Key --bogus abc
row "unknown command" 2 '' "cipherlet: unknown command 'encode'" '' -- encode --key Key abc
row "missing value" 2 '' 'cipherlet: --key needs a value' '' -- encrypt --key
row "no key" 2 '' 'encrypt needs --key KEY or --key-file FILE' '' -- encrypt abc
row "two keys" 2 '' 'either --key or --key-file' '' -- decrypt --key a --key-file "$work/key" 00
row "two texts" 2 '' 'encrypt takes one TEXT' '' -- encrypt --key Key two words
row "version with arguments" 2 '' '--version takes no arguments' '' -- --version extra

# A FIFO as key file: Linux reads it as cat does, waiting for its writer;
# the Windows program refuses it, which under Wine reads as empty at once
# (with a writer too), since a key that was not read must not pass for an
# empty one.
mkfifo "$work/fifo"
if [ -n "$windows" ]; then
  (printf 'Key' >"$work/fifo" &)
  row "a FIFO as key file refused" 1 '' \
    "^cipherlet: cannot read the key file '$work/fifo': it is a pipe, which is not read here: give a file\$" '' -- \
    encrypt --key-file "$work/fifo" Plaintext
  # The writer, if it still waits for a reader, is let go (opening a FIFO
  # for reading and writing waits for nobody).
  exec 3<>"$work/fifo"
  exec 3<&-
else
  (sleep 0.5 && printf 'Key' >"$work/fifo") &
  row "a FIFO as key file, read once its writer writes" 0 $'BBF316E8D940AF0AD3\n' '' '' -- \
    encrypt --key-file "$work/fifo" Plaintext
  wait
fi

if [ -n "$windows" ]; then
  echo "$((count - failures)) of $count command lines as expected"
  ((failures == 0))
  exit
fi

# Without a display the window cannot open: the message names the display
# the environment gives, if any, and the status is 1.
row "no display" 1 '' 'cipherlet: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set' '' --
# A display that nothing serves (no X socket under that number).
unreachable=29999
while [ -e "/tmp/.X11-unix/X$unreachable" ]; do unreachable=$((unreachable - 1)); done
DISPLAY=":$unreachable" row "unreachable display" 1 '' "cipherlet: cannot open display :$unreachable\$" '' --
DISPLAY=":$unreachable" row "the command line needs no display" 0 $'BBF316E8D940AF0AD3\n' '' '' -- encrypt --key Key Plaintext

echo "$((count - failures)) of $count command lines as expected"
((failures == 0))
