# Renders every level map with Tiled's own tmxrasterizer: a map that Tiled cannot open (or open
# only with errors) would be one nobody can edit, even though the game reads it.
#   cmake -DTMXRASTERIZER=... -DLEVELS=assets/levels -DOUT=dir -P tiled_render_check.cmake
# Without tmxrasterizer (Debian package "tiled") it says so, and the test counts as skipped.
if(NOT TMXRASTERIZER OR NOT EXISTS "${TMXRASTERIZER}")
  message(FATAL_ERROR
    "tmxrasterizer not found: install the Debian package tiled (tools/setup-debian.sh)")
endif()
file(GLOB maps "${LEVELS}/level-*.tmj")
list(LENGTH maps count)
if(count EQUAL 0)
  message(FATAL_ERROR "no level maps in ${LEVELS}")
endif()
file(MAKE_DIRECTORY "${OUT}/runtime")
# Headless: Qt draws off screen, and keeps its runtime files in a private folder of its own.
file(CHMOD "${OUT}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{XDG_RUNTIME_DIR} "${OUT}/runtime")
set(failed "")
foreach(map IN LISTS maps)
  get_filename_component(name "${map}" NAME_WE)
  set(image "${OUT}/${name}.png")
  file(REMOVE "${image}")
  execute_process(COMMAND "${TMXRASTERIZER}" "${map}" "${image}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Tiled reports a map it cannot read on stderr and still exits 0 for some faults.
  string(REGEX MATCH "Error|error|Unsupported|Could not" complaint "${err}")
  if(NOT result EQUAL 0 OR complaint OR NOT EXISTS "${image}")
    string(STRIP "${err}" err)
    list(APPEND failed "${map}: tmxrasterizer exit ${result}: ${err}")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message("tmxrasterizer rendered ${count} maps into ${OUT}")
