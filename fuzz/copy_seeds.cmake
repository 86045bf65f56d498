# cmake -DGAME_DIR=... -DTABLE=... -DOUT=... -P copy_seeds.cmake
# Copies each target's seed files (the globs of TABLE) to OUT/NAME.
include(${TABLE})
if(NOT EXISTS ${GAME_DIR}/DATA)
  message(WARNING "No generated DATA in ${GAME_DIR}: the fuzz targets start from the "
                  "hand-made seeds alone (build the default preset for the rest)")
endif()
foreach(name ${seed_targets})
  file(REMOVE_RECURSE ${OUT}/${name})
  file(MAKE_DIRECTORY ${OUT}/${name})
  foreach(glob ${seed_globs_${name}})
    file(GLOB files ${glob})
    if(files)
      file(COPY ${files} DESTINATION ${OUT}/${name})
    endif()
  endforeach()
endforeach()
