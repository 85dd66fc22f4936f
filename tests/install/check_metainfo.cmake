# The metainfo's two addresses for a table of configured ones: the screenshot follows the web
# site with exactly one slash between, a screenshot address of its own is kept, and characters
# that XML reserves are written as entities.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_metainfo.cmake
include(${SOURCE_DIR}/cmake/metainfo.cmake)

set(failures 0)
set(cases 0)
# Entities hold semicolons, CMake's list separator, so each case is a call of its own.
function(expect_in text expected homepage screenshot)
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "web site '${homepage}', screenshot '${screenshot}': no ${expected}")
    math(EXPR failed "${failures} + 1")
    set(failures ${failed} PARENT_SCOPE)
  endif()
endfunction()
macro(check homepage screenshot want_homepage want_screenshot)
  set(output ${WORK_DIR}/metainfo_${cases}.xml)
  belmira_configure_metainfo(${SOURCE_DIR}/resources/org.example.Belmira.metainfo.xml.in
                             ${output} "${homepage}" "${screenshot}")
  file(READ ${output} text)
  expect_in("${text}" "<url type=\"homepage\">${want_homepage}</url>" "${homepage}" "${screenshot}")
  expect_in("${text}" "<image>${want_screenshot}</image>" "${homepage}" "${screenshot}")
  math(EXPR cases "${cases} + 1")
endmacro()

check("https://belmira.example.org/" ""
      "https://belmira.example.org/" "https://belmira.example.org/screenshot.png")
check("https://example.com/belmira" ""
      "https://example.com/belmira" "https://example.com/belmira/screenshot.png")
check("https://example.com/belmira//" ""
      "https://example.com/belmira//" "https://example.com/belmira/screenshot.png")
check("https://example.com/" "https://cdn.example.com/b.png"
      "https://example.com/" "https://cdn.example.com/b.png")
check("https://example.com/?a=1&b=<2>" "https://example.com/s.png?a&b"
      "https://example.com/?a=1&amp;b=&lt;2&gt;" "https://example.com/s.png?a&amp;b")

if(failures GREATER 0)
  message(FATAL_ERROR "metainfo addresses: ${failures} of ${cases} cases' checks failed")
endif()
message(STATUS "metainfo addresses: ${cases} cases passed")
