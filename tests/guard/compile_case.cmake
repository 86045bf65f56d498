# Compiles one case of cases.txt with the compile command of a real program
# source, taken from compile_commands.json, and checks the result.
#   cmake -DCASES=cases.txt -DCASE=name -DCOMMANDS=compile_commands.json
#         -DREFERENCE=game/game.cpp -DGUARD=program_guard.h -DWORK=dir
#         [-DCOMPILER=clang++] -P compile_case.cmake
# COMPILER takes the place of the command's own compiler, with its flags.

# The case's code and the forbidden name it must report ("-": must compile;
# "*": every name the guard forbids, one a line).
file(STRINGS ${CASES} lines)
set(code "")
set(expected "")
set(inside OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^== ([^ ]+) ([^ ]+)$")
    set(inside OFF)
    if(CMAKE_MATCH_1 STREQUAL CASE)
      set(inside ON)
      set(expected ${CMAKE_MATCH_2})
    endif()
  elseif(inside)
    string(APPEND code "${line}\n")
  endif()
endforeach()
if(expected STREQUAL "")
  message(FATAL_ERROR "no case '${CASE}' in ${CASES}")
endif()

# The guard's names: each is poisoned in its list and defined as its macro.
set(suffix "_forbidden_in_programs_see_platform_kit_program_guard_h")
if(expected STREQUAL "*")
  file(READ ${GUARD} guard)
  string(REGEX MATCHALL "#define [A-Za-z_0-9]+ VOLTRANE_FORBIDDEN\\(" defines "${guard}")
  list(TRANSFORM defines REPLACE "#define ([A-Za-z_0-9]+) .*" "\\1")
  string(FIND "${guard}" "#define VOLTRANE_FORBIDDEN_NAMES(X)" begin)
  string(FIND "${guard}" "VOLTRANE_FORBIDDEN_NAMES(VOLTRANE_POISON)" end)
  math(EXPR length "${end} - ${begin}")
  string(SUBSTRING "${guard}" ${begin} ${length} table)
  string(REGEX MATCHALL "X\\([A-Za-z_0-9]+\\)" poisoned "${table}")
  list(TRANSFORM poisoned REPLACE "X\\((.*)\\)" "\\1")
  set(only_defined ${defines})
  list(REMOVE_ITEM only_defined ${poisoned})
  set(only_poisoned ${poisoned})
  list(REMOVE_ITEM only_poisoned ${defines})
  if(only_defined OR only_poisoned OR NOT defines)
    message(FATAL_ERROR "the guard's two lists differ: defined only: ${only_defined}; "
                        "poisoned only: ${only_poisoned}")
  endif()
  set(expected ${defines})
  list(JOIN defines "\n" code)
  string(APPEND code "\n")
endif()

file(MAKE_DIRECTORY ${WORK})
set(source ${WORK}/${CASE}.cpp)
file(WRITE ${source} "${code}")

# The reference source's entry, found by its "-c FILE" and parsed on its own.
file(READ ${COMMANDS} commands)
string(FIND "${commands}" "-c ${REFERENCE}\"" at)
if(at LESS 0)
  message(FATAL_ERROR "${REFERENCE} is not in ${COMMANDS}")
endif()
string(SUBSTRING "${commands}" 0 ${at} before)
string(FIND "${before}" "{" begin REVERSE)
string(SUBSTRING "${commands}" ${begin} -1 rest)
string(FIND "${rest}" "}" length)
math(EXPR length "${length} + 1")
string(SUBSTRING "${rest}" 0 ${length} entry)
string(JSON command GET "${entry}" command)
string(JSON directory GET "${entry}" directory)
if(NOT command MATCHES "-include [^ ]*program_guard.h")
  message(FATAL_ERROR "the program's compile command has no guard: ${command}")
endif()

# The same command for the case's file, checked only, with every error shown.
separate_arguments(arguments UNIX_COMMAND "${command}")
list(FIND arguments "-o" output)
list(REMOVE_AT arguments ${output})
list(REMOVE_AT arguments ${output})
list(TRANSFORM arguments REPLACE "^${REFERENCE}$" "${source}")
if(COMPILER)
  list(POP_FRONT arguments)
  list(PREPEND arguments ${COMPILER})
endif()
list(GET arguments 0 compiler)
execute_process(COMMAND ${compiler} --version OUTPUT_VARIABLE version)
if(version MATCHES "clang")
  list(APPEND arguments -ferror-limit=0)
endif()
execute_process(COMMAND ${arguments} -fsyntax-only
  WORKING_DIRECTORY ${directory}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

# A forbidden name fails as its poisoned macro, whose spelling names the guard
# (gcc quotes it; clang shows it expanded from the name's macro).
if(expected STREQUAL "-")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CASE} must compile, but:\n${err}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${CASE} compiled: the guard lets '${expected}' through")
elseif(NOT err MATCHES "attempt to use (a )?poisoned")
  message(FATAL_ERROR "${CASE} failed, but not on a forbidden name:\n${err}")
else()
  foreach(name IN LISTS expected)
    if(NOT err MATCHES "(^|[^A-Za-z_0-9])${name}${suffix}")
      message(FATAL_ERROR "${CASE} failed, but not on the forbidden '${name}':\n${err}")
    endif()
  endforeach()
endif()
