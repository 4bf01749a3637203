# The outputs: a result table that cannot be written, and a table or dot-plot file
# that would replace one of the run's inputs.
FLIPSCAN=$1
MAKE_READS="$(cd "$(dirname "$0")" && pwd)/make_reads.py"
source "$2"

read_line() { python3 "$MAKE_READS" read --genome g.fa "$@"; }
python3 "$MAKE_READS" sim --genome g.fa --sam unused.sam --reads 0 --chrom-len 20000
read_line --start 1000 --length 3000 --invert 1000 800 --name inv1 >inv.sam
read_line --start 6000 --length 3000 --invert 900 700 --name inv2 >>inv.sam
for i in 1 2 3 4 5 6; do cat inv.sam; done >twelve.sam

# A table that takes no row (a full disk): one line naming it, exit 1. One worker takes
# no line after the failure.
run "$FLIPSCAN" inv.sam g.fa /dev/full
expect_status 1 "full table"
[ "$(wc -l <out.txt)" -eq 2 ] && sed -n 1p out.txt | grep -qE '^inv1 [0-9]+$' &&
  [ "$(sed -n 2p out.txt)" = "flipscan: cannot write result table '/dev/full': No space left on device" ] ||
  fail "full table: expected inv1's line and the message: $OUT"
run "$FLIPSCAN" twelve.sam g.fa /dev/full -j 4
expect_status 1 "full table -j 4"
[ "$(grep -c "^flipscan: cannot write result table '/dev/full': No space left on device$" out.txt)" -eq 1 ] ||
  fail "full table -j 4: expected one message: $OUT"
[ "$(grep -c '^inv' out.txt)" -lt 12 ] || fail "full table -j 4: lines were still handed out after the failure"

# An output that is an input is refused before anything is opened: one line naming
# both, exit 1, every file as it was. Same file also through another path or a link;
# with -f the list and the listed files count; with -d so do the dot-plot files,
# which have fixed names in the working directory.
ln inv.sam hardlink.sam
ln -s inv.sam symlink.sam
cp inv.sam listed.sam
printf 'listed.sam\n' >list.txt
cp inv.sam dotplot.0.tab
cp g.fa box.candidate.0.tab
cp inv.sam dotplot.candidate.0.tab
printf 'dotplot.candidate.0.tab\n' >dotlist.txt
FIXTURES="inv.sam g.fa hardlink.sam symlink.sam listed.sam list.txt dotplot.0.tab box.candidate.0.tab
  dotplot.candidate.0.tab dotlist.txt"
# shellcheck disable=SC2086
md5sum $FIXTURES >before.md5
touch out.txt err.txt
ls >before.ls
while IFS='|' read -r args output input; do
  # shellcheck disable=SC2086
  run "$FLIPSCAN" $args
  expect_status 1 "$args"
  [ "$(wc -l <out.txt)" -eq 1 ] && grep -qF "'$output'" out.txt && grep -qF "'$input'" out.txt ||
    fail "$args: expected one line naming '$output' and '$input': $OUT"
  expect_stderr_empty "$args"
  md5sum -c --quiet before.md5 >/dev/null 2>&1 || fail "$args: a file changed: $(md5sum -c --quiet before.md5 2>&1)"
  ls | cmp -s - before.ls || fail "$args: files made or removed: $(ls | diff before.ls - | tr '\n' ' ')"
done <<'CASES'
inv.sam g.fa inv.sam|inv.sam|inv.sam
inv.sam g.fa g.fa|g.fa|g.fa
inv.sam g.fa ./inv.sam -j 2|./inv.sam|inv.sam
inv.sam g.fa hardlink.sam|hardlink.sam|inv.sam
symlink.sam g.fa inv.sam|inv.sam|symlink.sam
list.txt g.fa list.txt -f|list.txt|list.txt
list.txt g.fa listed.sam -f|listed.sam|listed.sam
dotplot.0.tab g.fa new.tab -d|dotplot.0.tab|dotplot.0.tab
inv.sam box.candidate.0.tab new.tab -d -r|box.candidate.0.tab|box.candidate.0.tab
dotlist.txt g.fa new.tab -f -d|dotplot.candidate.0.tab|dotplot.candidate.0.tab
CASES

# With -d, a table that is a dot-plot file of the working directory (by name, however
# its directory is written, through a symlink, or by device and inode) is refused the
# same way: the first dot-plot write would take its name. A dot-plot name in another
# directory is no clash.
mkdir dots sub_dots
(cd dots && "$FLIPSCAN" ../inv.sam ../g.fa first.tab -d >/dev/null 2>&1)
ln dots/dotplot.0.tab dots/hardlink.tab
ln -s dotplot.candidate.0.tab dots/symlink.tab
ln -s dots dotslink
(cd dots && md5sum -- * >../dots.md5)
ln -s dotplot.candidate.9.tab dots/dangling.tab
ls -A dots >dots.ls
while IFS='|' read -r table dotplot; do
  for jobs in 1 4; do
    label="-d -j $jobs, table $table"
    run env -C dots "$FLIPSCAN" ../inv.sam ../g.fa "$table" -d -j "$jobs"
    expect_status 1 "$label"
    expect_stdout "flipscan: cannot write result table '$table': -d rewrites it as the dot-plot file '$dotplot'
" "$label"
    expect_stderr_empty "$label"
    (cd dots && md5sum -c --quiet ../dots.md5 >/dev/null 2>&1) || fail "$label: a file changed"
    ls -A dots | cmp -s - dots.ls || fail "$label: files made or removed: $(ls -A dots | tr '\n' ' ')"
  done
done <<CASES
dotplot.0.tab|dotplot.0.tab
candidate_boxex.tab|candidate_boxex.tab
box.candidate.0.tab|box.candidate.0.tab
dotplot.candidate.0.tab|dotplot.candidate.0.tab
box.candidate.17.tab|box.candidate.17.tab
./dotplot.0.tab|dotplot.0.tab
../dots/candidate_boxex.tab|candidate_boxex.tab
../dotslink/box.candidate.0.tab|box.candidate.0.tab
$WORK/dots/./dotplot.candidate.3.tab|dotplot.candidate.3.tab
hardlink.tab|dotplot.0.tab
symlink.tab|dotplot.candidate.0.tab
dangling.tab|dotplot.candidate.9.tab
CASES
mkdir dots/sub
run env -C dots "$FLIPSCAN" ../inv.sam ../g.fa sub/dotplot.0.tab -d
expect_status 0 "-d, table sub/dotplot.0.tab"
[ "$(cut -f4 dots/sub/dotplot.0.tab | tr '\n' ' ')" = "inv1 inv2 " ] ||
  fail "-d, table sub/dotplot.0.tab: $(cat dots/sub/dotplot.0.tab)"
(cd sub_dots && "$FLIPSCAN" ../inv.sam ../g.fa dotplot.0.tab >/dev/null 2>&1) || fail "no -d, table dotplot.0.tab: failed"
[ "$(cut -f4 sub_dots/dotplot.0.tab | tr '\n' ' ')" = "inv1 inv2 " ] ||
  fail "no -d, table dotplot.0.tab: $(cat sub_dots/dotplot.0.tab)"

# Without -d the dot-plot names are plain inputs; a table that does not exist yet or
# is another file is no input.
for args in "dotplot.0.tab g.fa new.tab" "inv.sam box.candidate.0.tab new.tab" "dotlist.txt g.fa new.tab -f"; do
  # shellcheck disable=SC2086
  run "$FLIPSCAN" $args
  expect_status 0 "$args"
  grep -q '^chr1	.*	inv1	' new.tab || fail "$args: inv1 not reported: $(cat new.tab)"
  rm -f new.tab
done
cp inv.sam other.tab
run "$FLIPSCAN" listed.sam g.fa other.tab -d
expect_status 0 "another existing file as the table"
[ "$(cut -f4 other.tab | tr '\n' ' ')" = "inv1 inv2 " ] || fail "another existing file as the table: $(cat other.tab)"

finish
