# Writes the smart ball table files into one C++ source, so every build (the web one included)
# carries them without a file system. Run as: cmake -DOUT=file.cpp -DTABLES="a.txt;b.txt" -P this
set(body "")
foreach(table ${TABLES})
  get_filename_component(stem ${table} NAME_WE)
  file(READ ${table} text)
  string(FIND "${text}" ")TABLE\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${table} contains the text that ends an embedded table")
  endif()
  string(APPEND body "    {\"${stem}\", R\"TABLE(${text})TABLE\"},\n")
endforeach()
file(WRITE ${OUT} "// Made by embed_tables.cmake from game/smartball/tables; edit those files instead.\n"
  "#include \"game/smartball/table_library.hpp\"\n\n"
  "namespace game::smartball {\n\n"
  "const std::vector<TableSource>& EmbeddedTableSources() {\n"
  "    static const std::vector<TableSource> sources{\n${body}    };\n"
  "    return sources;\n}\n\n}  // namespace game::smartball\n")
