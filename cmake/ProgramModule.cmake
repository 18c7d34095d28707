# velmora_program_module(TARGET FILE_NAME ENTRY LIBRARY [SOURCES...]): a module that comes with
# the program, FILE_NAME in the build tree's top folder and in VELMORA_MODULE_DIR once
# installed, made of LIBRARY's objects (built hidden) and SOURCES. Every name it needs is in it
# or in the libraries it names, and it exports ENTRY alone: every other name, the C++ library's
# templates among them, stays inside it.
function(velmora_program_module target file_name entry library)
  add_library(${target} MODULE ${ARGN})
  string(REGEX REPLACE "\\.so$" "" output_name ${file_name})
  set_target_properties(${target} PROPERTIES
      OUTPUT_NAME ${output_name} PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${target}_exports.map)
  file(CONFIGURE OUTPUT ${exports} CONTENT "{\n  global: ${entry};\n  local: *;\n};\n")
  target_link_options(${target} PRIVATE "LINKER:--no-undefined" "LINKER:--version-script=${exports}")
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${exports})
  target_link_libraries(${target} PRIVATE ${library})
  install(TARGETS ${target} LIBRARY DESTINATION ${VELMORA_MODULE_DIR})
endfunction()

# velmora_program_module_from_bin(VARIABLE FILE_NAME): where the installed module lies from the
# program's folder, for its loader.
function(velmora_program_module_from_bin variable file_name)
  file(RELATIVE_PATH from_bin "/${CMAKE_INSTALL_BINDIR}" "/${VELMORA_MODULE_DIR}/${file_name}")
  set(${variable} ${from_bin} PARENT_SCOPE)
endfunction()
