#!/usr/bin/env bash
# `leafview --print` as a reader's print to file gives it: a chapter of the
# sample book comes out as PostScript whose text is text, every line of a
# long page is printed once, in order, on the page it belongs to, a page
# range prints just those pages, and a range past the end or a file that
# cannot be written gives its message and no file.  The PostScript is read
# back through ps2pdf and pdftotext, one page at a time.
#   leafview_print_xvfb_test.sh LEAFVIEW SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
source_tree=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

pages_of() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
text_of() { pdftotext -layout -f "$2" -l "$2" "$1" - | tr -s ' \f' '\n\n' | sed '/^$/d'; }

# A chapter: its words are text in the file, in the order the page has them.
chapter="$source_tree/assets/sample-book/chapters/chapter1.html"
fail_context=chapter
"$leafview" --print "$chapter" "$scratch/chapter.ps" || fail "printing the chapter failed"
head -c 4 "$scratch/chapter.ps" | grep -q '%!PS' || fail "not PostScript"
ps2pdf "$scratch/chapter.ps" "$scratch/chapter.pdf"
[ "$(grep -c '^%%Page:' "$scratch/chapter.ps")" = "$(pages_of "$scratch/chapter.pdf")" ] ||
  fail "the page count of the PostScript and of its PDF differ"
# List numbers are drawn but are not the page's text, and PostScript's
# standard fonts print the apostrophe as a right quote.
words() { sed -e "s/\xe2\x80\x99/'/g" -e '/^[0-9]*\.$/d'; }
"$leafview" --dump-text "$chapter" | tr -s ' \t' '\n\n' | sed '/^$/d' | words > "$scratch/chapter.words"
for page in $(seq 1 "$(pages_of "$scratch/chapter.pdf")"); do text_of "$scratch/chapter.pdf" "$page"; done |
  words > "$scratch/chapter.printed"
[ "$(wc -l < "$scratch/chapter.words")" -gt 100 ] || fail "the chapter has too few words to tell anything"
cmp -s "$scratch/chapter.words" "$scratch/chapter.printed" ||
  fail "the printed words differ from the page's: $(diff "$scratch/chapter.words" "$scratch/chapter.printed" | head -5)"

# Every face prints in the nearest standard PostScript font, as text.
fail_context=fonts
cat > "$scratch/faces.html" <<'HTML'
<P>Plain serif <B>bold</B> <I>italic</I></P>
<P><FONT FACE="Arial">Sans words <B>sans bold</B></FONT> <FONT FACE="Verdana">Verdana words</FONT></P>
<PRE>fixed pitch</PRE>
<P><FONT FACE="Wingdings">odd face</FONT></P>
HTML
"$leafview" --print "$scratch/faces.html" "$scratch/faces.ps" || fail "printing the faces failed"
ps2pdf "$scratch/faces.ps" "$scratch/faces.pdf"
pdffonts "$scratch/faces.pdf" | awk 'NR > 2 { sub(/^[A-Z]+\+/, "", $1); print $1 }' | sort > "$scratch/fonts"
printf '%s\n' Courier Helvetica Helvetica-Bold Times-Bold Times-Italic Times-Roman | cmp -s - "$scratch/fonts" ||
  fail "fonts used: $(tr '\n' ' ' < "$scratch/fonts")"
[ "$(pdftotext "$scratch/faces.pdf" - | tr -s ' \n\f' ' ')" = \
  "Plain serif bold italic Sans words sans bold Verdana words fixed pitch odd face " ] ||
  fail "the faces' text: $(pdftotext "$scratch/faces.pdf" - | tr -s ' \n\f' ' ')"

# A long page of numbered lines of two heights: each prints once, in order.
fail_context=lines
{
  echo "<TITLE>Numbered lines</TITLE>"
  for i in $(seq -w 1 400); do
    if [ $((10#$i % 7)) -eq 0 ]; then echo "<H2>Line$i</H2>"; else echo "Line$i<BR>"; fi
  done
} > "$scratch/lines.html"
"$leafview" --print "$scratch/lines.html" "$scratch/lines.ps" || fail "printing the long page failed"
ps2pdf "$scratch/lines.ps" "$scratch/lines.pdf"
pages=$(pages_of "$scratch/lines.pdf")
[ "$pages" -ge 5 ] || fail "400 lines came out on $pages pages"
: > "$scratch/lines.printed"
for page in $(seq 1 "$pages"); do
  text_of "$scratch/lines.pdf" "$page" > "$scratch/page$page.txt"
  [ -s "$scratch/page$page.txt" ] || fail "page $page is empty"
  cat "$scratch/page$page.txt" >> "$scratch/lines.printed"
done
seq -f 'Line%03g' 1 400 > "$scratch/lines.expected"
cmp -s "$scratch/lines.expected" "$scratch/lines.printed" ||
  fail "lines missing, repeated or out of order: $(diff "$scratch/lines.expected" "$scratch/lines.printed" | head -5)"

# A range prints those pages only, the same as in the whole print.
fail_context=range
"$leafview" --print "$scratch/lines.html" "$scratch/range.ps" --from 2 --to 3 || fail "printing pages 2 to 3 failed"
ps2pdf "$scratch/range.ps" "$scratch/range.pdf"
[ "$(pages_of "$scratch/range.pdf")" = 2 ] || fail "pages 2 to 3 gave $(pages_of "$scratch/range.pdf") pages"
text_of "$scratch/range.pdf" 1 | cmp -s - "$scratch/page2.txt" || fail "page 2 differs from the whole print's"
text_of "$scratch/range.pdf" 2 | cmp -s - "$scratch/page3.txt" || fail "page 3 differs from the whole print's"

# Past the end: a message, status 1 and no file.
fail_context=errors
if "$leafview" --print "$chapter" "$scratch/none.ps" --from 50 2> "$scratch/err"; then fail "page 50 printed"; fi
grep -q "has no page 50" "$scratch/err" || fail "no message for page 50: $(cat "$scratch/err")"
[ ! -e "$scratch/none.ps" ] || fail "an aborted print left a file"
if "$leafview" --print "$chapter" "$scratch/no/such/folder/out.ps" 2> "$scratch/err"; then fail "printed nowhere"; fi
grep -q "Cannot write $scratch/no/such/folder/out.ps" "$scratch/err" || fail "no message for the file: $(cat "$scratch/err")"
if "$leafview" --print "$scratch/absent.html" "$scratch/absent.ps" 2> "$scratch/err"; then fail "printed a missing page"; fi
[ ! -e "$scratch/absent.ps" ] || fail "a missing page left a file"
if DISPLAY= "$leafview" --print "$chapter" "$scratch/nodisplay.ps" 2> "$scratch/err"; then fail "printed with no display"; fi
grep -q "no display could be opened" "$scratch/err" || fail "no message for the display: $(cat "$scratch/err")"

finish "leafview --print: chapter text, every line once, ranges and errors as expected"
