# Packs files of the working folder into a zip archive, deflated, under the
# names given (folders included), with a fixed date so that the archive only
# changes when its content does.
# Run: cmake -DARCHIVE=<file> -DENTRIES=<name|name|...> -P PackArchive.cmake
string(REPLACE "|" ";" ENTRIES "${ENTRIES}")
file(REMOVE ${ARCHIVE}.tmp)
file(ARCHIVE_CREATE OUTPUT ${ARCHIVE}.tmp PATHS ${ENTRIES} FORMAT zip
     MTIME "2024-01-01 00:00:00 UTC")
file(RENAME ${ARCHIVE}.tmp ${ARCHIVE})
