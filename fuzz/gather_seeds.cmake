# Gathers the fuzzers' seeds from the game's data folder as the build made it:
# cmake -DGAME_DIR=... -DOUT=... -P gather_seeds.cmake
# Only the smaller pictures and sounds: a seed's size sets how long every
# input derived from it takes to read.
function(gather reader limit)
  file(MAKE_DIRECTORY ${OUT}/${reader})
  foreach(f ${ARGN})
    file(SIZE ${f} size)
    if(size LESS_EQUAL ${limit})
      get_filename_component(dir ${f} DIRECTORY)
      get_filename_component(dir ${dir} NAME)
      get_filename_component(name ${f} NAME)
      # Rooms of different worlds share file names.
      configure_file(${f} ${OUT}/${reader}/${dir}_${name} COPYONLY)
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE maps ${GAME_DIR}/maps/*.map)
file(GLOB_RECURSE tiledefs ${GAME_DIR}/*.tst)
file(GLOB_RECURSE pictures ${GAME_DIR}/*.png)
file(GLOB_RECURSE sounds ${GAME_DIR}/*.ogg)
gather(map 65536 ${maps})
gather(tiledef 65536 ${tiledefs})
gather(png 16384 ${pictures})
gather(ogg 16384 ${sounds})
