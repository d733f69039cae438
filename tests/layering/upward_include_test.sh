#!/usr/bin/env bash
# Every folder's include root shows it only the folders below it: a header of
# a folder above must not be found, while the folder's own headers and those
# below it compile. Arguments: the compiler, the folder of include roots and
# the source folder.
set -uo pipefail
compiler=$1 roots=$2 src=$3
order=(base network mesh track drawing doc export ride check profile view ui)
# What each folder may see: itself and the folders below it.
declare -A below=(
  [base]="base"
  [network]="network base"
  [mesh]="mesh base"
  [track]="track mesh base"
  [drawing]="drawing mesh base"
  [doc]="doc network track drawing mesh base"
  [export]="export doc network track drawing mesh base"
  [ride]="ride track mesh base"
  [check]="check ride network track mesh base"
  [profile]="profile check ride network track mesh base"
  [view]="view export ride doc network track drawing mesh base"
  [ui]="ui view profile check export ride doc network track drawing mesh base"
)
status=0
for folder in "${order[@]}"; do
  root=$roots/$folder
  [ -d "$root" ] || continue
  for other in "${order[@]}"; do
    header=$(cd "$src" && ls "$other"/*.h 2>/dev/null | head -1)
    [ -n "$header" ] || continue
    if [[ " ${below[$folder]} " == *" $other "* ]]; then expect=0; else expect=1; fi
    # Qt headers are not needed to tell whether the include itself is found.
    out=$(echo "#include \"$header\"" | "$compiler" -std=c++20 -fsyntax-only -I "$root" \
      $(pkg-config --cflags Qt6Widgets Qt6OpenGLWidgets Qt6PrintSupport Qt6Charts Qt6Svg 2>/dev/null) -x c++ - 2>&1)
    if grep -q "$header: No such file" <<<"$out"; then found=1; else found=0; fi
    if [ "$found" -ne "$expect" ]; then
      echo "$folder including $header: expected $([ $expect = 0 ] && echo found || echo 'not found')"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "every folder sees only the folders below it"
exit $status
