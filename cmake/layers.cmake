# The source is in layers that only look down: generator, messages, widgets, dialogs, window,
# app. Each layer's library sees its own folder and, through what it links, those of the layers
# below it; no include path holds src/ itself, so an include of a layer above fails to build.
# Every layer is compiled with the program's warnings (belmira_warnings).
option(BELMIRA_WERROR "Treat the program's compiler warnings as errors" OFF)
add_library(belmira_warnings INTERFACE)
if(NOT MSVC)
  target_compile_options(belmira_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion
                         $<$<BOOL:${BELMIRA_WERROR}>:-Werror>)
endif()

function(belmira_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PRIVATE belmira_warnings)
endfunction()
