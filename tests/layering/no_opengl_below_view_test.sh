#!/usr/bin/env bash
# Only the view and the folders above it talk to OpenGL. No source of a
# folder below the view includes an OpenGL, GLU, Qt OpenGL or EGL header,
# except GLU in the two files that use its tessellator to cut polygons into
# triangles; and no program built from the core alone needs an OpenGL
# library at run time beyond GLU. Arguments: the source folder, then core
# programs to look at.
set -uo pipefail
src=$1
shift
folders=(base network mesh track drawing doc export ride check profile)
triangulators=(mesh/tessellator.cpp mesh/triangulator.cpp)
forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](GL/|QOpenGL|QtOpenGL|EGL/|GLES|KHR/)'
glu='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]GL/glu\.h[">]'

# Prints "file: line" for every forbidden include under the folder root $1.
scan() {
  local root=$1 folder file rel
  for folder in "${folders[@]}"; do
    [ -d "$root/$folder" ] || continue
    while IFS= read -r file; do
      rel=${file#"$root"/}
      grep -nE "$forbidden" "$file" | while IFS= read -r line; do
        if [[ " ${triangulators[*]} " == *" $rel "* ]] && grep -qE "$glu" <<<"${line#*:}"; then
          continue
        fi
        echo "$rel: $line"
      done
    done < <(find "$root/$folder" -name '*.cpp' -o -name '*.h')
  done
}

status=0
# The scan itself finds what it must: a planted include of each kind is
# reported, GLU in a triangulator file is not.
planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
mkdir -p "$planted/mesh" "$planted/track" "$planted/doc"
printf '#include <GL/glu.h>\n' >"$planted/mesh/tessellator.cpp"
printf '#include <GL/glu.h>\n' >"$planted/mesh/band.cpp"
printf '#include <GL/gl.h>\n#include <GL/glext.h>\n' >"$planted/track/a.h"
printf '#include <QOpenGLFunctions>\n  #  include "EGL/egl.h"\n' >"$planted/doc/b.cpp"
found=$(scan "$planted" | wc -l)
if [ "$found" -ne 5 ]; then
  echo "the scan found $found of the 5 planted includes:"
  scan "$planted"
  status=1
fi

files=$(for folder in "${folders[@]}"; do find "$src/$folder" -name '*.cpp' -o -name '*.h'; done 2>/dev/null | wc -l)
if [ "$files" -lt 100 ]; then
  echo "only $files sources found under $src"
  status=1
fi
offending=$(scan "$src")
if [ -n "$offending" ]; then
  echo "OpenGL headers included below the view:"
  echo "$offending"
  status=1
fi

for program in "$@"; do
  needed=$(readelf -d "$program" | grep NEEDED)
  if [ -z "$needed" ]; then
    echo "no libraries listed for $program"
    status=1
  elif grep -qE 'lib(GL|OpenGL|GLX|EGL|GLES[^ ]*)\.so' <<<"$needed"; then
    echo "$program needs an OpenGL library:"
    grep -E 'lib(GL|OpenGL|GLX|EGL|GLES[^ ]*)\.so' <<<"$needed"
    status=1
  fi
done

[ $status -eq 0 ] && echo "no OpenGL below the view ($files sources, $# core programs)"
exit $status
