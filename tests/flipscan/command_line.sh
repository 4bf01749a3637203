# flipscan's command line: usage, option words, value options and their refusals.
FLIPSCAN=$1
MAKE_READS="$(cd "$(dirname "$0")" && pwd)/make_reads.py"
source "$2"

USAGE=' Usage: flipscan sam genome output 
   -j (int) Use n cores.
   -f   Sam is fofn of sam files.
   -w (int) Expand reference by window.
   -r   Allow reverse complement.
   -d   Make dotplot
   -k (int) Use k for matching ( k <= 15). 
   --noClip  Do not clip
'

python3 "$MAKE_READS" sim --genome g.fa --sam empty.sam --reads 0 --chrom-len 8000
python3 "$MAKE_READS" read --genome g.fa --start 1000 --length 3000 --invert 1000 800 --name inv1 >inv.sam

# Too few arguments: usage only, nothing created.
for args in "" "inv.sam" "inv.sam g.fa"; do
  rm -f out.tab
  # shellcheck disable=SC2086
  run "$FLIPSCAN" $args
  expect_status 1 "args '$args'"
  expect_stdout "$USAGE" "args '$args'"
done
expect_no_file out.tab "two arguments"

# Words that match no option, compared whole and case-sensitively.
for word in -x -j5 -K --noclip -R ""; do
  rm -f out.tab
  run "$FLIPSCAN" inv.sam g.fa out.tab -r "$word"
  expect_status 1 "option '$word'"
  expect_stdout "${USAGE}
Error with option $word
" "option '$word'"
  expect_no_file out.tab "option '$word'"
done

# A value option as the last word, a negative -j, a -k outside 1..32: refused before
# the table is opened, with a line naming the option.
for args in "-j" "-w" "-k" "-r -k" "-j -1" "-k 0" "-k 33" "-k -3" "-j 2 -j -4"; do
  rm -f out.tab
  # shellcheck disable=SC2086
  run "$FLIPSCAN" inv.sam g.fa out.tab $args
  expect_status 1 "args '$args'"
  opt=$(printf '%s\n' $args | grep -E '^-[jwk]$' | tail -1)
  [ "$(head -c ${#USAGE} out.txt)" = "${USAGE%$'\n'}" ] || fail "args '$args': usage text missing"
  [ "$(sed -n 9p out.txt)" = "" ] || fail "args '$args': no empty line after the usage"
  sed -n 10p out.txt | grep -qF -- "$opt" || fail "args '$args': message does not name $opt: $(sed -n 10p out.txt)"
  [ "$(wc -l <out.txt)" -eq 10 ] || fail "args '$args': expected 10 lines, got $(wc -l <out.txt)"
  expect_no_file out.tab "args '$args'"
done

# Exactly three arguments: defaults (k 11, one worker, clipping) find the inversion.
run "$FLIPSCAN" inv.sam g.fa out.tab
expect_status 0 "three arguments"
grep -qE '^inv1 [0-9]+$' out.txt || fail "three arguments: no stdout line for inv1: $OUT"
# The planted stretch is [2000, 2800) on chr1.
awk -F'\t' 'NF != 5 || $1 != "chr1" || $4 != "inv1" || $2 < 2000 || $2 > 2040 || $3 < 2770 || $3 > 2810 { bad = 1 }
  END { exit bad || NR != 1 }' out.tab || fail "three arguments: table line: $(cat out.tab)"

# Values through strtol: a sign and leading blanks are read, text gives 0; the last
# of a repeated option wins; -j followed by -r takes -r as its value.
for args in "-j 0" "-j abc" "-j -r" "-j 4 -j 0" "-j ' 0'"; do
  eval "run \"\$FLIPSCAN\" inv.sam g.fa out.tab $args"
  expect_status 0 "args $args"
  expect_stdout "" "args $args"
  expect_file out.tab "" "args $args: no worker, empty table"
done
for args in "-j +2" "-j 3x" "-k 9 -k 13" "-k 20" "-k 32" "-w 5000" "-w ' 7'" "-d -r"; do
  eval "run \"\$FLIPSCAN\" inv.sam g.fa out.tab $args"
  expect_status 0 "args $args"
  [ "$(cut -f4 out.tab)" = inv1 ] || fail "args $args: inversion not reported: $(cat out.tab)"
done

# A SAM input or result table that cannot be opened: one line naming the path.
mkdir samdir
for args in "missing.sam g.fa out.tab" "samdir g.fa out.tab" "inv.sam g.fa nodir/out.tab" "inv.sam g.fa samdir"; do
  # shellcheck disable=SC2086
  run "$FLIPSCAN" $args
  expect_status 1 "paths $args"
  path=$(echo "$args" | awk '{ print ($1 == "inv.sam") ? $3 : $1 }')
  [ "$(wc -l <out.txt)" -eq 1 ] && grep -qF "'$path'" out.txt || fail "paths $args: expected one line naming $path: $OUT"
done

# Option words in the first three places are file names.
cp inv.sam ./-r && cp g.fa ./-d
run "$FLIPSCAN" -r -d -j
expect_status 0 "option words as file names"
[ "$(cut -f4 ./-j)" = inv1 ] || fail "option words as file names: table '-j' lacks inv1"

finish
