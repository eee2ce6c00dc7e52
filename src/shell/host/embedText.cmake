# Writes the text of INPUT into OUTPUT as a C++ source that defines
# `std::string_view NAMESPACE::NAME`, byte for byte (any characters).
# cmake -DINPUT=... -DOUTPUT=... -DNAMESPACE=... -DNAME=... -P embedText.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT} at build time; do not edit.\n#include <string_view>\n\nnamespace ${NAMESPACE} {\nnamespace {\nconstexpr char bytes[] = {\n${bytes}'\\0'};\n}  // namespace\nextern const std::string_view ${NAME};\nconst std::string_view ${NAME}(bytes, sizeof bytes - 1);\n}  // namespace ${NAMESPACE}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
