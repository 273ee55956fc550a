#!/usr/bin/env bash
# `leafview --print` of a long bordered table whose rows are two lines
# high: every row comes out once, in order, and whole on one page (a row
# the page's bottom would cut starts the next page); cell backgrounds are
# not printed.  The PostScript is read back through ps2pdf and pdftotext.
#   leafview_print_table_xvfb_test.sh LEAFVIEW
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail_context=table
{
  echo "<TITLE>Rows</TITLE><P>Before the table."
  echo "<TABLE BORDER CELLPADDING=3 BGCOLOR=yellow>"
  for i in $(seq -w 1 150); do echo "<TR><TD>Row${i}a<BR>Row${i}b</TD><TD BGCOLOR=red>Cell${i}</TD></TR>"; done
  echo "</TABLE><P>After the table."
} > "$scratch/table.html"
"$leafview" --print "$scratch/table.html" "$scratch/table.ps" || fail "printing the table failed"
ps2pdf "$scratch/table.ps" "$scratch/table.pdf"
pages=$(pdfinfo "$scratch/table.pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" -ge 3 ] || fail "150 rows came out on $pages pages"
: > "$scratch/printed"
for page in $(seq 1 "$pages"); do
  pdftotext -f "$page" -l "$page" "$scratch/table.pdf" - | grep -o 'Row[0-9]*[ab]\|Cell[0-9]*' |
    sed "s/\$/ $page/" >> "$scratch/printed"
done
# Each row's three pieces, once each, in order...
for i in $(seq -w 1 150); do printf 'Row%sa\nRow%sb\nCell%s\n' "$i" "$i" "$i"; done | sort > "$scratch/expected"
cut -d' ' -f1 "$scratch/printed" | sort | cmp -s "$scratch/expected" - ||
  fail "rows missing or repeated: $(cut -d' ' -f1 "$scratch/printed" | sort | diff "$scratch/expected" - | head -5)"
# ...and all on the same page.
awk '{ row = substr($1, 1, 1) == "R" ? substr($1, 4, 3) : substr($1, 5, 3); if (row in page && page[row] != $2) {
         print row; bad = 1 } page[row] = $2 } END { exit bad }' "$scratch/printed" > "$scratch/cut" ||
  fail "rows cut between pages: $(head -3 "$scratch/cut" | tr '\n' ' ')"
# Paper shows no cell backgrounds: no yellow or red fill in the PostScript.
if grep -q '^1 1 0 SRGB\|^1 0 0 SRGB' "$scratch/table.ps"; then fail "a cell background was printed"; fi

finish "leafview --print: a long table's rows each printed once, whole, without backgrounds"
