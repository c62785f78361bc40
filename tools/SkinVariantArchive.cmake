# Makes a copy of a resource archive whose "style" string names another skin:
# the entries are unpacked, "style" in resource.xml is replaced (added to the
# Strings section when missing) and everything is packed again.
# Run: cmake -DINPUT=<resource.db> -DOUTPUT=<resource.db> -DSTYLE=<name>
#            -DWORK=<scratch folder> -P SkinVariantArchive.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(ARCHIVE_EXTRACT INPUT ${INPUT} DESTINATION ${WORK})

file(READ ${WORK}/resource.xml _xml)
string(REGEX REPLACE "<String name=\"style\">[^<]*</String>" "" _xml "${_xml}")
string(REGEX REPLACE "<String name=\"style\"/>" "" _xml "${_xml}")
string(REPLACE "<Strings>" "<Strings>\n    <String name=\"style\">${STYLE}</String>" _xml "${_xml}")
file(WRITE ${WORK}/resource.xml "${_xml}")

file(GLOB_RECURSE _entries RELATIVE ${WORK} ${WORK}/*)
get_filename_component(_out_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${_out_dir})
file(REMOVE ${OUTPUT}.tmp)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E chdir ${WORK}
          ${CMAKE_COMMAND} -E tar cf ${OUTPUT}.tmp --format=zip -- ${_entries}
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "packing ${OUTPUT} failed")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
