# Builds the demo template and update server's tree, the installed
# "update.xml" of the staged installation and the demo profile folder.
# Run with cmake -P and:
#   SOURCE    data/server of the source tree
#   PICTURES  folder of the pictures drawn from pictures.txt
#   BOOKS     folder of the template books (demo-books --set templates)
#   SERVER    the served tree to write ("templates/", "update/", "prices/")
#   STAGE     the staged installation
#   PROFILE   the demo per-user folder to write (".../vellora")
#
# The list templates (*.in) name files as @SIZE:<path>@ and @MD5:<path>@; a
# path starting with "stage/", "profile/" or "server/" is taken in that
# folder, any other in SERVER. The size is decimal, the digest lower-case
# hexadecimal; a missing file gives size 0 and an empty digest.
# @SERVED:<package>@ stands for that package's element of the served list.

cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE PICTURES BOOKS SERVER STAGE PROFILE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeServedTree.cmake needs -D${var}=...")
  endif()
endforeach()

function(resolve_path relative out)
  if(relative MATCHES "^stage/(.*)$")
    set(${out} "${STAGE}/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(relative MATCHES "^profile/(.*)$")
    set(${out} "${PROFILE}/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(relative MATCHES "^server/(.*)$")
    set(${out} "${SERVER}/${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "${SERVER}/${relative}" PARENT_SCOPE)
  endif()
endfunction()

# Replaces every @SIZE:...@ and @MD5:...@ of `text`.
function(fill_in_files text out)
  string(REGEX MATCHALL "@(SIZE|MD5):[^@]+@" fields "${text}")
  list(REMOVE_DUPLICATES fields)
  foreach(field IN LISTS fields)
    string(REGEX MATCH "^@(SIZE|MD5):([^@]+)@$" _ "${field}")
    set(kind ${CMAKE_MATCH_1})
    resolve_path("${CMAKE_MATCH_2}" path)
    if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
      if(kind STREQUAL "SIZE")
        file(SIZE "${path}" value)
      else()
        file(MD5 "${path}" value)
        string(TOLOWER "${value}" value)
      endif()
    elseif(kind STREQUAL "SIZE")
      set(value 0)
    else()
      set(value "")
    endif()
    string(REPLACE "${field}" "${value}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# ---- served template packages -------------------------------------------------

file(REMOVE_RECURSE "${SERVER}/templates" "${SERVER}/update")
file(STRINGS "${SOURCE}/served-files.txt" lines REGEX "^[^#].*[|]" ENCODING UTF-8)
set(sommer_files)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[ \t]*([^|]*[^| \t])[ \t]*[|][ \t]*([^|]*[^| \t])[ \t]*[|][ \t]*([^ \t]+)"
         _ "${line}")
  set(package "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(source "${CMAKE_MATCH_3}")
  if(source MATCHES "^pictures/(.*)$")
    set(from "${PICTURES}/${CMAKE_MATCH_1}")
  elseif(source MATCHES "^books/(.*)$")
    set(from "${BOOKS}/${CMAKE_MATCH_1}")
  elseif(source MATCHES "^data/(.*)$")
    set(from "${SOURCE}/${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "served-files.txt: unknown source \"${source}\"")
  endif()
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "served-files.txt: ${from} is missing")
  endif()
  file(MAKE_DIRECTORY "${SERVER}/templates/${package}")
  file(COPY_FILE "${from}" "${SERVER}/templates/${package}/${name}")
  if(package STREQUAL "Sommerurlaub")
    list(APPEND sommer_files "${name}")
  endif()
endforeach()

file(READ "${SOURCE}/packages.xml.in" text)
fill_in_files("${text}" served_list)
file(WRITE "${SERVER}/templates/packages.xml" "${served_list}")

# ---- price list -------------------------------------------------------------------

file(REMOVE_RECURSE "${SERVER}/prices")
file(MAKE_DIRECTORY "${SERVER}/prices")
file(COPY_FILE "${SOURCE}/prices/pricelist.xml" "${SERVER}/prices/pricelist.xml")

# ---- vouchers and bank-data checks ------------------------------------------------

file(REMOVE_RECURSE "${SERVER}/coupon" "${SERVER}/check")
file(COPY "${SOURCE}/coupon" "${SOURCE}/check" DESTINATION "${SERVER}")

# ---- update lists ---------------------------------------------------------------

file(MAKE_DIRECTORY "${SERVER}/update/files")
file(COPY_FILE "${SOURCE}/liesmich.txt" "${SERVER}/update/files/liesmich.txt")
file(READ "${SOURCE}/updates.xml.in" text)
fill_in_files("${text}" text)
string(REPLACE "@MANDATORY@" "false" optional "${text}")
string(REPLACE "@MANDATORY@" "true" mandatory "${text}")
file(WRITE "${SERVER}/update/updates.xml" "${optional}")
file(WRITE "${SERVER}/update/updates-pflicht.xml" "${mandatory}")

file(READ "${SOURCE}/installed-update.xml.in" text)
fill_in_files("${text}" text)
file(WRITE "${STAGE}/update.xml" "${text}")

# ---- demo profile -----------------------------------------------------------------

file(REMOVE_RECURSE "${PROFILE}")
set(installed "${PROFILE}/Vellora-Vorlagen")
file(MAKE_DIRECTORY "${installed}/Sommerurlaub" "${installed}/Geändert" "${installed}/Nur lokal")
file(CHMOD "${PROFILE}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY_FILE "${SERVER}/templates/packages.xml" "${PROFILE}/vellora-tcache.xml")
file(COPY_FILE "${SERVER}/prices/pricelist.xml" "${PROFILE}/vellora-cache7.xml")
file(COPY_FILE "${SOURCE}/profile-prefs.xml" "${PROFILE}/vellora.xml")
file(CHMOD "${PROFILE}/vellora.xml" PERMISSIONS OWNER_READ OWNER_WRITE)
foreach(name IN LISTS sommer_files)
  file(COPY_FILE "${SERVER}/templates/Sommerurlaub/${name}" "${installed}/Sommerurlaub/${name}")
endforeach()
file(COPY_FILE "${PICTURES}/alt.jpg" "${installed}/Geändert/alt.jpg")
file(COPY_FILE "${PICTURES}/stein.jpg" "${installed}/Nur lokal/stein.jpg")

file(READ "${SOURCE}/profile-templates.xml.in" text)
string(REGEX MATCHALL "@SERVED:[^@]+@" includes "${text}")
foreach(field IN LISTS includes)
  string(REGEX MATCH "^@SERVED:([^@]+)@$" _ "${field}")
  string(FIND "${served_list}" "<Package name=\"${CMAKE_MATCH_1}\"" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "The served list has no package \"${CMAKE_MATCH_1}\"")
  endif()
  string(SUBSTRING "${served_list}" ${begin} -1 rest)
  string(FIND "${rest}" "</Package>" end)
  math(EXPR end "${end} + 10")
  string(SUBSTRING "${rest}" 0 ${end} element)
  string(REPLACE "${field}" "${element}" text "${text}")
endforeach()
fill_in_files("${text}" text)
file(WRITE "${PROFILE}/vellora-templates.xml" "${text}")
