# The source is in layers that only look down: generator, widgets, window, app. Each layer's
# library sees its own folder and, through what it links, those of the layers below it; no
# include path holds src/ itself, so an include of a layer above fails to build.
function(belmira_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
