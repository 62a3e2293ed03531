#!/bin/sh
# Checks a food table in the program's "datafile" format: one food per line,
# TYPE<TAB>NAME<TAB>GRAMS<LF>, types without spaces and names of at most 19
# plain ASCII characters, each type's lines in one run, names unique within a
# type, grams a plain decimal with at most 2 fraction digits. The loader would
# misread anything else without a word, so this is the gate for the shipped file.
# Names are also held to what the Food Eaten tree shows well: it sorts and
# searches them ignoring letter case, so two names of a type may not differ in
# case alone, and a name has no two spaces in a row.

set -eu
export LC_ALL=C

usage() {
    cat <<'EOF'
usage: check-datafile.sh [-n MIN_FOODS] [-t MIN_TYPES] [FILE]

  -n MIN_FOODS  fewest foods the table must hold (default 1500)
  -t MIN_TYPES  fewest food types the table must hold (default 10)
  FILE          the table to check (default: datafile beside this script)
EOF
}

die() {
    printf 'check-datafile: %s\n' "$*" >&2
    exit 1
}

here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
minfoods=1500
mintypes=10

while getopts hn:t: opt; do
    case $opt in
        h) usage; exit 0 ;;
        n) minfoods=$OPTARG ;;
        t) mintypes=$OPTARG ;;
        *) usage >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -le 1 ] || { usage >&2; exit 2; }
file=${1:-$here/datafile}

case $minfoods in '' | *[!0-9]*) die "-n needs a whole number, not \"$minfoods\"" ;; esac
case $mintypes in '' | *[!0-9]*) die "-t needs a whole number, not \"$mintypes\"" ;; esac
if ! [ -f "$file" ] || ! [ -r "$file" ]; then
    die "cannot read $file"
fi
[ -s "$file" ] || die "$file: is empty"
# The last record must end with a line end like every other.
[ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' \n')" = 0a ] ||
    die "$file: does not end with a line end"

case $file in /*) operand=$file ;; *) operand=./$file ;; esac

CDF_FILE=$file CDF_MINFOODS=$minfoods CDF_MINTYPES=$mintypes awk '
BEGIN {
    file = ENVIRON["CDF_FILE"]
    minfoods = ENVIRON["CDF_MINFOODS"] + 0
    mintypes = ENVIRON["CDF_MINTYPES"] + 0
}

function fail(msg) {
    printf "check-datafile: %s:%d: %s\n", file, FNR, msg > "/dev/stderr"
    errors++
}

{
    if ($0 ~ /\r/) {
        fail("carriage return; lines end with a line feed alone")
        sub(/\r+$/, "")
    }
    if ($0 == "") {
        fail("blank line")
        next
    }
    n = split($0, f, "\t")
    if (n != 3) {
        fail("expected TYPE<TAB>NAME<TAB>GRAMS, found " n " TAB-separated field(s)")
        next
    }
    type = f[1]; name = f[2]; grams = f[3]

    if (type !~ /^[!-~]+$/)
        fail("type \"" type "\" must be printable ASCII without spaces")
    else if (length(type) > 19)
        fail("type \"" type "\" is longer than 19 characters")
    else if (type == "none")
        fail("type \"none\" is reserved by the loader")
    if (name !~ /^[ -~]+$/)
        fail("name \"" name "\" must be printable ASCII")
    else if (name ~ /^ / || name ~ / $/)
        fail("name \"" name "\" starts or ends with a space")
    else if (length(name) > 19)
        fail("name \"" name "\" is longer than 19 characters")
    else if (name ~ /  /)
        fail("name \"" name "\" has two spaces in a row")
    if (grams !~ /^[0-9]+(\.[0-9][0-9]?)?$/)
        fail("grams \"" grams "\" must be a plain decimal with at most 2 fraction digits")
    else if (grams + 0 > 100)
        fail("grams " grams " is implausible for one serving")

    if (type != lasttype) {
        if (type in typeline)
            fail("type " type " comes back after other types (first run at line " typeline[type] ")")
        else {
            typeline[type] = FNR
            types++
        }
        lasttype = type
    }
    folded = tolower(name)
    if ((type, folded) in nameline) {
        if (name == namegiven[type, folded])
            fail("food \"" name "\" of type " type " already at line " nameline[type, folded])
        else
            fail("food \"" name "\" of type " type " differs only in letter case from line " nameline[type, folded])
    } else {
        nameline[type, folded] = FNR
        namegiven[type, folded] = name
    }
    foods++
}

END {
    if (foods < minfoods) {
        printf "check-datafile: %s: %d foods, fewer than %d\n", file, foods, minfoods > "/dev/stderr"
        errors++
    }
    if (types < mintypes) {
        printf "check-datafile: %s: %d types, fewer than %d\n", file, types, mintypes > "/dev/stderr"
        errors++
    }
    if (errors)
        exit 1
    printf "check-datafile: %s: %d foods in %d types\n", file, foods, types
}
' "$operand"
