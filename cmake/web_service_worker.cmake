# Writes sw.js in the site root from sw.js.in: the list of every file the
# site holds (so the app starts with the network off) and a version made
# from their contents (so a new build replaces the old cache).
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(FILTER files EXCLUDE REGEX "^(sw\\.js|sw\\.js\\.in)$")
list(SORT files)
set(list "    './',\n")
set(digest "")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND digest "${f}:${h}\n")
  string(APPEND list "    './${f}',\n")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 version)
set(FILES "${list}")
set(VERSION "${version}")
configure_file("${SITE}/sw.js.in" "${SITE}/sw.js" @ONLY)
file(REMOVE "${SITE}/sw.js.in")
