# Writes the page's service worker (page/sw.js.in) with the list of the
# page's files and a version made from their contents, so that any change
# to a file of the page is a new version.
#   cmake -DPAGE_DIR=... -DTEMPLATE=.../sw.js.in -P page_version.cmake
file(GLOB names RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(hashes "")
set(quoted "")
foreach(name IN LISTS names)
  if(IS_DIRECTORY ${PAGE_DIR}/${name})
    continue()
  endif()
  file(SHA256 ${PAGE_DIR}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
list(JOIN quoted ", " PAGE_FILES)
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
