# Every engine module and the game module are static libraries laid out as
#   <Module>/Public/**.h    headers other modules include
#   <Module>/Private/**.cpp sources (and private headers)
# A module with reflected types has its headers read by the header tool, which writes
# <Header>.generated.h and <Header>.gen.cpp into the build tree before the module compiles.

set(VARNOCK_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)

# varnock_add_module(NAME <name> DIR <dir> [PACKAGE </Script/Name>] [DEPS <modules...>] [PUBLIC_LIBS <libs...>])
function(varnock_add_module)
  cmake_parse_arguments(M "TEST_ONLY" "NAME;DIR;PACKAGE" "DEPS;PUBLIC_LIBS" ${ARGN})
  if(EXISTS "${M_DIR}/Public")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${M_DIR}/Private/*.cpp" "${M_DIR}/Public/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${M_DIR}/Public/*.h" "${M_DIR}/Private/*.h")
    set(public_dir "${M_DIR}/Public")
    set(private_dir "${M_DIR}/Private")
  else()
    # The game module keeps headers beside their sources, folders by subsystem.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${M_DIR}/*.h")
    set(public_dir "${M_DIR}")
    set(private_dir "${M_DIR}")
  endif()

  set(gen_dir "${CMAKE_BINARY_DIR}/Generated/${M_NAME}")
  # Every header goes to the header tool, which writes (possibly empty) outputs for each, so a
  # header that gains a reflected type needs no reconfiguration.
  set(reflected "")
  if(M_PACKAGE)
    set(reflected ${headers})
  endif()

  set(gen_sources "")
  set(gen_headers "")
  foreach(h IN LISTS reflected)
    get_filename_component(base "${h}" NAME_WE)
    list(APPEND gen_sources "${gen_dir}/${base}.gen.cpp")
    list(APPEND gen_headers "${gen_dir}/${base}.generated.h")
  endforeach()

  if(M_PACKAGE)
    list(APPEND gen_sources "${gen_dir}/${M_NAME}.init.gen.cpp")
    set(list_file "${gen_dir}/headers.txt")
    string(REPLACE ";" "\n" reflected_lines "${reflected}")
    file(GENERATE OUTPUT "${list_file}" CONTENT "${reflected_lines}\n")
    add_custom_command(
      OUTPUT ${gen_sources} ${gen_headers}
      COMMAND HeaderTool --module ${M_NAME} --package ${M_PACKAGE} --output "${gen_dir}" --headers "${list_file}"
      DEPENDS HeaderTool ${reflected} "${list_file}"
      COMMENT "Reading reflected headers of ${M_NAME}"
      VERBATIM)
  endif()

  add_library(${M_NAME} STATIC ${sources} ${headers} ${gen_sources})
  target_include_directories(${M_NAME} PUBLIC "${public_dir}" "${gen_dir}")
  target_include_directories(${M_NAME} PRIVATE "${private_dir}")
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS})
  target_compile_options(${M_NAME} PRIVATE ${VARNOCK_WARNINGS})
  if(M_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY VARNOCK_TEST_MODULES ${M_NAME})
  else()
    set_property(GLOBAL APPEND PROPERTY VARNOCK_MODULES ${M_NAME})
  endif()
endfunction()

# Static registration lives in objects that nothing names, so every module is linked whole
# into programs: the executable and each test program.
function(varnock_link_modules target)
  cmake_parse_arguments(L "WITH_TEST_MODULES" "" "" ${ARGN})
  get_property(mods GLOBAL PROPERTY VARNOCK_MODULES)
  if(L_WITH_TEST_MODULES)
    get_property(test_mods GLOBAL PROPERTY VARNOCK_TEST_MODULES)
    list(APPEND mods ${test_mods})
  endif()
  set(files "")
  foreach(m IN LISTS mods)
    list(APPEND files "$<TARGET_FILE:${m}>")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${mods})
endfunction()
