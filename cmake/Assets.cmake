# The game's art and sounds, made into the build tree's "assets" folder, which the resource
# registry (platform/resources.h) finds at run time. Nothing made here is committed.
#
#   assets/pictures/<n>.svg  -> Resimler/PNG/<n>.png and Resimler/Resim<n>.png (coloured),
#                               Resimler/Line/<n>.png (line picture, exactly black and white),
#                               Resimler/Parts/<n>/<name>.png (one per group id="part-<name>")
#   assets/<folder>/*.svg    -> the folder's resource folder (see PP_ART_FOLDERS), at the
#                               size the SVG declares
#   tools/synth_sounds.cpp   -> Sounds/*.wav
#
# Every file is its own build step depending on its own source, so Ninja renders in parallel
# and an unchanged SVG is not rendered again.

# Script mode, run by the build: writes the style sheet that shows one part of a picture alone.
if(PP_PART_CSS)
  file(WRITE ${PP_PART_CSS} "\
/* Shows only the group ${PP_PART_ID} of the picture. */
svg * { visibility: hidden !important; }
defs, defs * { visibility: visible !important; }
#${PP_PART_ID}, #${PP_PART_ID} * { visibility: visible !important; }
.deco { display: none !important; }
")
  return()
endif()

set(PP_ASSETS_MODULE ${CMAKE_CURRENT_LIST_FILE})
find_program(PP_RSVG_CONVERT rsvg-convert)
if(NOT PP_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is needed to render the game's art: install the Debian package "
                      "librsvg2-bin (bash scripts/deps.sh installs everything the build needs)")
endif()

set(PP_ASSET_SOURCE ${CMAKE_SOURCE_DIR}/assets)
set(PP_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(PP_ASSET_WORK ${CMAKE_BINARY_DIR}/asset_work)
# Source folder under assets/ and the resource folder it renders to.
set(PP_ART_FOLDERS
  "tools:Tools"
  "ui:UI"
  "textures:Textures"
  "stamps/animals:Stamps/Animals"
  "stamps/shapes:Stamps/Shapes")
set(PP_SOUNDS click stamp_pop fill_splash camera_shutter balloon_pop success music_loop)

add_executable(pp_line_art ${CMAKE_SOURCE_DIR}/tools/line_art.cpp)
target_link_libraries(pp_line_art PRIVATE pp_engine pp_warnings)
add_executable(pp_synth_sounds ${CMAKE_SOURCE_DIR}/tools/synth_sounds.cpp)
target_link_libraries(pp_synth_sounds PRIVATE pp_warnings)

set_property(GLOBAL PROPERTY PP_ASSET_OUTPUTS "")

# Renders one SVG to one PNG. CSS: a style sheet applied over the SVG's own styles;
# BACKGROUND: a colour under the picture (transparent otherwise); SIZE: a square of that many
# pixels (the size the SVG declares otherwise). The file is written under a temporary name
# first, so a failed render never looks finished.
function(pp_render_svg svg out)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "CSS;BACKGROUND;SIZE" "")
  set(options)
  set(depends ${svg})
  if(arg_SIZE)
    list(APPEND options --width ${arg_SIZE} --height ${arg_SIZE})
  endif()
  if(arg_CSS)
    list(APPEND options --stylesheet ${arg_CSS})
    list(APPEND depends ${arg_CSS})
  endif()
  if(arg_BACKGROUND)
    list(APPEND options --background-color ${arg_BACKGROUND})
  endif()
  get_filename_component(folder ${out} DIRECTORY)
  file(RELATIVE_PATH shown ${CMAKE_BINARY_DIR} ${out})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${PP_RSVG_CONVERT} ${options} --output ${out}.part ${svg}
    COMMAND ${CMAKE_COMMAND} -E rename ${out}.part ${out}
    DEPENDS ${depends}
    COMMENT "Rendering ${shown}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY PP_ASSET_OUTPUTS ${out})
endfunction()

# --- the colouring pictures ---
file(GLOB pp_pictures CONFIGURE_DEPENDS ${PP_ASSET_SOURCE}/pictures/*.svg)
set(pp_line_css ${PP_ASSET_SOURCE}/pictures/line.css)
foreach(svg IN LISTS pp_pictures)
  get_filename_component(n ${svg} NAME_WE)
  set(coloured ${PP_ASSET_DIR}/Resimler/PNG/${n}.png)
  pp_render_svg(${svg} ${coloured})
  set(puzzle ${PP_ASSET_DIR}/Resimler/Resim${n}.png)
  add_custom_command(OUTPUT ${puzzle}
    COMMAND ${CMAKE_COMMAND} -E copy ${coloured} ${puzzle}
    DEPENDS ${coloured}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY PP_ASSET_OUTPUTS ${puzzle})

  set(soft_line ${PP_ASSET_WORK}/line/${n}.png)
  pp_render_svg(${svg} ${soft_line} CSS ${pp_line_css} BACKGROUND "#ffffff")
  set(line ${PP_ASSET_DIR}/Resimler/Line/${n}.png)
  add_custom_command(OUTPUT ${line}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PP_ASSET_DIR}/Resimler/Line
    COMMAND pp_line_art threshold ${soft_line} ${line}
    DEPENDS ${soft_line} pp_line_art
    COMMENT "Thresholding line picture ${n}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY PP_ASSET_OUTPUTS ${line})

  # Parts are the groups with id="part-<name>", in document order (back to front). The SVG is
  # read here, so editing it re-runs the configure step, which picks up new or renamed parts.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
  file(READ ${svg} text)
  string(REGEX MATCHALL "id=\"part-[a-z0-9_]+\"" ids "${text}")
  if(ids)
    set(footprints)
    set(part_footprints)
    set(sprites)
    foreach(id IN LISTS ids)
      string(REGEX REPLACE "id=\"part-([a-z0-9_]+)\"" "\\1" part "${id}")
      set(css ${PP_ASSET_WORK}/parts/${n}/${part}.css)
      add_custom_command(OUTPUT ${css}
        COMMAND ${CMAKE_COMMAND} -DPP_PART_ID=part-${part} -DPP_PART_CSS=${css} -P ${PP_ASSETS_MODULE}
        DEPENDS ${PP_ASSETS_MODULE}
        VERBATIM)
      set(footprint ${PP_ASSET_WORK}/parts/${n}/${part}.png)
      pp_render_svg(${svg} ${footprint} CSS ${css})
      list(APPEND footprints ${footprint})
      list(APPEND part_footprints ${part}=${footprint})
      list(APPEND sprites ${PP_ASSET_DIR}/Resimler/Parts/${n}/${part}.png)
    endforeach()
    add_custom_command(OUTPUT ${sprites}
      COMMAND pp_line_art parts ${line} ${PP_ASSET_DIR}/Resimler/Parts/${n} ${part_footprints}
      DEPENDS ${line} ${footprints} pp_line_art
      COMMENT "Cutting the parts of picture ${n}"
      VERBATIM)
    set_property(GLOBAL APPEND PROPERTY PP_ASSET_OUTPUTS ${sprites})
  endif()
endforeach()

# --- icons, stamps, UI art and textures ---
foreach(entry IN LISTS PP_ART_FOLDERS)
  string(REPLACE ":" ";" pair ${entry})
  list(GET pair 0 source_folder)
  list(GET pair 1 resource_folder)
  file(GLOB art CONFIGURE_DEPENDS ${PP_ASSET_SOURCE}/${source_folder}/*.svg)
  foreach(svg IN LISTS art)
    get_filename_component(name ${svg} NAME_WE)
    pp_render_svg(${svg} ${PP_ASSET_DIR}/${resource_folder}/${name}.png)
  endforeach()
endforeach()

# --- sounds ---
set(pp_wavs)
foreach(sound IN LISTS PP_SOUNDS)
  list(APPEND pp_wavs ${PP_ASSET_DIR}/Sounds/${sound}.wav)
endforeach()
add_custom_command(OUTPUT ${pp_wavs}
  COMMAND pp_synth_sounds ${PP_ASSET_DIR}/Sounds
  DEPENDS pp_synth_sounds
  COMMENT "Synthesising the sounds"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY PP_ASSET_OUTPUTS ${pp_wavs})

# The marker by which the resource registry recognises this folder.
set(pp_marker ${PP_ASSET_DIR}/.pictureplay-assets)
add_custom_command(OUTPUT ${pp_marker}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PP_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${pp_marker}
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY PP_ASSET_OUTPUTS ${pp_marker})

get_property(pp_asset_outputs GLOBAL PROPERTY PP_ASSET_OUTPUTS)
add_custom_target(pp_assets ALL DEPENDS ${pp_asset_outputs})

# The game and every test program need the assets to run. The test targets are defined after
# this file is included, so the dependencies are added once the whole tree is read.
function(pp_assets_attach)
  set(targets pictureplay)
  if(PICTUREPLAY_TESTS)
    get_property(targets_in_tests DIRECTORY ${CMAKE_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${targets_in_tests})
  endif()
  foreach(target IN LISTS targets)
    if(TARGET ${target})
      add_dependencies(${target} pp_assets)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pp_assets_attach)
