# Writes OUTPUT, a C++ source defining VO_DisplayClientFile() over the files
# listed in FILES (a ;-list of paths), each by its file name. Run with
# cmake -DOUTPUT=... -DFILES=... -P embed-client-files.cmake.
set(table "")
set(arrays "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char kFile${index}[] = {${bytes} 0};\n")
  string(APPEND table "    {\"${name}\", kFile${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from host/display/client/ by embed-client-files.cmake.
#include \"voDisplayClientFiles.h\"

#include <cstring>

namespace {

${arrays}
struct File {
  const char* name;
  const char* data;
  unsigned long size;
};

const File kFiles[] = {
${table}};

}  // namespace

std::string VO_DisplayClientFile(const char* name) {
  for (const File& f : kFiles)
    if (std::strcmp(f.name, name) == 0) return std::string(f.data, f.size);
  return std::string();
}
")
# Only a real change touches the output, so that nothing rebuilds for nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
