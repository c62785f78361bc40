# Turns a file into a C++ source that defines its bytes, for data compiled
# into the programs (the application icon).
# Run: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -DHEADER=<include> -P ...
# Defines `const unsigned char <SYMBOL>[]` and `const size_t <SYMBOL>Size`.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from ${INPUT}; do not edit.
#include \"${HEADER}\"

const unsigned char ${SYMBOL}[] = {
    ${bytes}
};
const size_t ${SYMBOL}Size = ${size};
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
