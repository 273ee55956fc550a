#!/usr/bin/env bash
# Bindery from a terminal: compiles the sample book with enciphered pages,
# starts the book under its own Xvfb and compares every extracted file with
# the archive; checks exit statuses, messages and bad input; kills compiles
# in the middle and checks the author's folder never changes.
#   compile_headless_test.sh BUILD-DIR SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

build=$(realpath "$1")
source_tree=$(realpath "$2")
scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config"

cp -r "$source_tree/assets/sample-book" "$scratch/book-src"
settings() {  # settings SOURCE TARGET ENCRYPT [CAPTION]
  printf '\r\n[Window]\r\nCaption=%s\r\n[HTML]\r\nFirst=index.html\r\n[Compiler]\r\nSource=%s\r\nExe=%s\r\nRecurse=1\r\nEncrypt=%s\r\n' \
    "${4:-Headless Book $$}" "$1" "$2" "$3"
}
compile() { (cd "$build" && exec ./bindery --compile "$@"); }

# 1. The sample book, enciphered, compiled and run.
settings "$scratch/book-src" "$scratch/out/Sample.exe" 1 > "$scratch/book.ini"
mkdir -p "$scratch/out"
(cd "$scratch/book-src" && find . -type f -exec sha256sum {} + | sort) > "$scratch/before.sum"
compile "$scratch/book.ini" 2> "$scratch/messages" || fail "compile of the sample book failed: $(cat "$scratch/messages")"
grep -q "^bindery: HTML files compiled - $scratch/out/Sample.exe\$" "$scratch/messages" || fail "no success message"
(cd "$scratch/book-src" && find . -type f -exec sha256sum {} + | sort) | cmp -s - "$scratch/before.sum" \
  || fail "the author's folder changed"
# unzip warns (status 1) about the stub before the archive; it must find no error.
tested=$(unzip -tq "$scratch/out/Sample.exe" 2>&1 || true)
grep -q "^No errors detected" <<< "$tested" || fail "unzip -t does not find a sound archive: $tested"
[ "$(ls -A "$scratch/out")" = Sample.exe ] || fail "temporary files left beside the book: $(ls -A "$scratch/out")"

mkdir -p "$scratch/tmp"
TMPDIR="$scratch/tmp" "$scratch/out/Sample.exe" &
pid=$!
wait_window 60 "a window named ^Headless Book $$\$" --name "^Headless Book $$\$" > /dev/null || fail "the book's window did not appear"
extracted=$(echo "$scratch"/tmp/leafview-*)
while IFS= read -r entry; do
  [ -n "$entry" ] || continue
  case "$entry" in */LEAFSET.CFG) target="$extracted/LEAFSET.CFG" ;; *) target="$extracted/$entry" ;; esac
  unzip -p "$scratch/out/Sample.exe" "$entry" > "$scratch/entry" 2> /dev/null || true
  cmp -s "$scratch/entry" "$target" || fail "extracted $entry differs"
  case "$entry" in
    *.htm|*.html) head -n 1 "$target" | grep -q '^THIS FILE IS {~ENCRYPTED~}' || fail "$entry is not enciphered" ;;
  esac
done < <(unzip -Z1 "$scratch/out/Sample.exe" 2> /dev/null)
pages=$(find "$scratch/book-src" -type f | wc -l)
# The book's files, the marker and LEAFSET.CFG; the lock and the built-in
# logo are the viewer's own.
[ "$(find "$extracted" -type f ! -name .leafview-owner ! -name rhcorner.gif | wc -l)" -eq $((pages + 2)) ] \
  || fail "not every file was extracted"
kill -TERM "$pid"
wait_exit "$pid" 60 "the book to end after SIGTERM" || fail "the book did not end cleanly"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "the book left files behind"

# 2. Exit statuses and messages for bad input.
expect_status() {  # expect_status STATUS PATTERN ARGS...
  local want=$1 pattern=$2 status=0
  shift 2
  compile "$@" 2> "$scratch/messages" || status=$?
  [ "$status" -eq "$want" ] || fail "bindery --compile $* ended with $status, not $want"
  grep -q -- "$pattern" "$scratch/messages" || fail "bindery --compile $*: no '$pattern' in: $(cat "$scratch/messages")"
}
settings "$scratch/book-src" "" 0 > "$scratch/no-target.ini"
expect_status 1 "error: Please specify a target EXE file name to create" "$scratch/no-target.ini"
settings "$scratch/book-src" "$scratch/out/book" 0 > "$scratch/no-exe.ini"
expect_status 1 "error: Target file to create must be an EXE file name" "$scratch/no-exe.ini"
settings "$scratch/book-src" "$scratch/locked/Book.exe" 0 > "$scratch/locked.ini"
expect_status 1 "error: " "$scratch/locked.ini"
[ ! -e "$scratch/locked" ] || fail "a folder was made for an unwritable target"
settings "$scratch/book-src" "$scratch/out/Logo.exe" 0 > "$scratch/missing.ini"
printf '[Logo]\r\nGif=/nowhere/logo.gif\r\n' >> "$scratch/missing.ini"
expect_status 1 "File not found - /nowhere/logo.gif" "$scratch/missing.ini"
[ ! -e "$scratch/out/Logo.exe" ] || fail "a book was written although the author said No"
expect_status 0 "HTML files compiled" "$scratch/missing.ini" --yes
expect_status 2 "Usage" "$scratch/missing.ini" --bogus
# A source folder with nothing to give is refused by name and writes no book.
mkdir -p "$scratch/empty-src"
echo "not a folder" > "$scratch/a-file"
for case in "missing-src|Source folder not found - $scratch/missing-src" \
            "empty-src|Source folder holds no files - $scratch/empty-src" \
            "a-file/src|Source folder not found - $scratch/a-file/src (Not a directory)"; do
  folder=${case%%|*}
  settings "$scratch/$folder" "$scratch/out/Nothing.exe" 0 > "$scratch/nothing.ini"
  expect_status 1 "^bindery: error: ${case#*|}\$" "$scratch/nothing.ini" --yes
  [ ! -e "$scratch/out/Nothing.exe" ] || fail "a book was written from the source folder $folder"
done
# A file that is not a settings file is refused and left as it was; a
# mistyped name is not created; a failed compile leaves its settings alone.
cp "$scratch/book-src/index.html" "$scratch/page.html"
expect_status 1 "error: Not a settings file" "$scratch/page.html"
cmp -s "$scratch/page.html" "$scratch/book-src/index.html" || fail "a page given as settings file was changed"
expect_status 1 "error: Settings file not found" "$scratch/mistyped.ini"
[ ! -e "$scratch/mistyped.ini" ] || fail "a mistyped settings file name was created"
cp "$scratch/no-target.ini" "$scratch/no-target.kept"
expect_status 1 "error: Please specify a target" "$scratch/no-target.ini"
cmp -s "$scratch/no-target.ini" "$scratch/no-target.kept" || fail "a failed compile rewrote its settings file"
[ ! -e "$XDG_CONFIG_HOME/quillery/LEAFSET.CFG" ] || fail "LEAFSET.CFG was left in the program folder"
mkdir -p "$scratch/alone" && cp "$build/bindery" "$scratch/alone/"
(cd "$scratch" && "$scratch/alone/bindery" --compile "$scratch/book.ini" 2> "$scratch/messages") \
  && fail "compiled without QUILLBIN.EXE"
grep -q "QUILLBIN.EXE was not found" "$scratch/messages" || fail "no message for a missing QUILLBIN.EXE"

# 3. A file or folder the compile cannot read: run as an unprivileged user when root.
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null; then
  mkdir -p "$scratch/nobody/src" "$scratch/nobody/config"
  echo page > "$scratch/nobody/src/index.html"
  echo secret > "$scratch/nobody/src/unreadable.html"
  cp "$build/QUILLBIN.EXE" "$build/bindery" "$scratch/nobody/"
  settings "$scratch/nobody/src" "$scratch/nobody/Book.exe" 0 > "$scratch/nobody/book.ini"
  chown -R 65534:65534 "$scratch/nobody"
  chmod 000 "$scratch/nobody/src/unreadable.html"
  status=0
  (cd "$scratch/nobody" && XDG_CONFIG_HOME="$scratch/nobody/config" \
     setpriv --reuid=65534 --regid=65534 --clear-groups ./bindery --compile book.ini) 2> "$scratch/messages" || status=$?
  [ "$status" -eq 1 ] || fail "an unreadable page did not fail the compile ($status)"
  grep -q "unreadable.html" "$scratch/messages" || fail "the error does not name the unreadable page"
  [ ! -e "$scratch/nobody/Book.exe" ] || fail "a book was written although a page could not be read"
  # A source folder the user may not read, and one with such a folder below.
  chmod 644 "$scratch/nobody/src/unreadable.html"
  mkdir -p "$scratch/nobody/src/private"
  echo page > "$scratch/nobody/src/private/page.html"
  for locked in "$scratch/nobody/src/private" "$scratch/nobody/src"; do
    chmod 000 "$locked"
    status=0
    (cd "$scratch/nobody" && XDG_CONFIG_HOME="$scratch/nobody/config" \
       setpriv --reuid=65534 --regid=65534 --clear-groups ./bindery --compile book.ini --yes) 2> "$scratch/messages" \
      || status=$?
    chmod 755 "$locked"
    [ "$status" -eq 1 ] || fail "an unreadable folder $locked did not fail the compile ($status)"
    grep -q "^bindery: error: .* cannot be read - $locked (Permission denied)\$" "$scratch/messages" \
      || fail "the error does not say that $locked cannot be read: $(cat "$scratch/messages")"
    [ ! -e "$scratch/nobody/Book.exe" ] || fail "a book was written although $locked could not be read"
  done
fi

# 4. Compiles killed at random moments never change the author's folder.
mkdir -p "$scratch/big/pages"
for i in $(seq 1 400); do
  printf '<html><body><p>page %s</p>%s</body></html>\r\n' "$i" "$(head -c 20000 /dev/urandom | base64 -w 0)" \
    > "$scratch/big/pages/p$i.html"
done
(cd "$scratch/big" && find . -type f -exec sha256sum {} + | sort) > "$scratch/big.sum"
settings "$scratch/big" "$scratch/out/Big.exe" 1 > "$scratch/big.ini"
mkdir -p "$scratch/tmp-killed"  # a killed compile leaves its private folder here
for delay in 0.05 0.1 0.2 0.3 0.5 0.8; do
  (cd "$build" && TMPDIR="$scratch/tmp-killed" exec ./bindery --compile "$scratch/big.ini") 2> /dev/null &
  sleep "$delay"
  kill -9 $! 2> /dev/null || true
  wait_exit $! 30 "the killed bindery to be reaped" || true
  (cd "$scratch/big" && find . -type f -exec sha256sum {} + | sort) | cmp -s - "$scratch/big.sum" \
    || fail "the author's folder changed after a kill at ${delay}s"
done
compile "$scratch/big.ini" 2> "$scratch/messages" || fail "a compile after the killed ones failed: $(cat "$scratch/messages")"
ls -A "$scratch/out" | grep -q "^HelpData.Dat$" && fail "a stale archive survived a full compile"

finish "headless compile: all checks passed"
