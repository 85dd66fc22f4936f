# Writes the AppStream metainfo from its template with the web-site address and the screenshot's
# address. An empty screenshot address means screenshot.png under the web site, joined with
# exactly one slash whatever slashes the address ends in. Both go into XML text, so the
# characters XML reserves are written as entities. Runs in script mode too (cmake -P), where
# the install checks call it.
function(belmira_configure_metainfo template output homepage screenshot_url)
  if(screenshot_url STREQUAL "")
    string(REGEX REPLACE "/+$" "" site "${homepage}")
    set(screenshot_url "${site}/screenshot.png")
  endif()
  foreach(name homepage screenshot_url)
    string(REPLACE "&" "&amp;" escaped "${${name}}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    string(REPLACE ">" "&gt;" escaped "${escaped}")
    set(${name} "${escaped}")
  endforeach()
  configure_file(${template} ${output} @ONLY)
endfunction()
