# Sourced by the bench scripts that gather "KEY VALUE" lines in a file:
#   runs KEY FILE     the values of KEY, in the order they came
#   median KEY FILE   their median
#   ratio A B         A / B to three places
runs() { awk -v k="$1" '$1 == k { printf "%s ", $2 }' "$2"; }
median() {
  awk -v k="$1" '$1 == k { print $2 }' "$2" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
