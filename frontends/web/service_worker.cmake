# Writes SITE/sw.js from TEMPLATE: FILES (paths under SITE, separated by commas) become the
# worker's list of files to keep, with each one's SHA-256 (which the worker checks before keeping
# it), and a hash of them all names its cache.
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -DFILES=a,b -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(_hashes "")
set(_list "'./'")
set(_table "")
foreach(_file ${FILES})
    file(SHA256 ${SITE}/${_file} _hash)
    string(APPEND _hashes "${_file} ${_hash}\n")
    string(APPEND _list ", '${_file}'")
    if(_table)
        string(APPEND _table ",\n")
    endif()
    string(APPEND _table "  '${_file}': '${_hash}'")
endforeach()
string(SHA256 _build "${_hashes}")
string(SUBSTRING ${_build} 0 16 MATCHFIX_BUILD)
set(MATCHFIX_FILES ${_list})
set(MATCHFIX_HASHES "${_table}\n")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
