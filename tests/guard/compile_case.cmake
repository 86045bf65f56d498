# Compiles one case of cases.txt with the compile command of a real program
# source, taken from compile_commands.json, and checks the result.
#   cmake -DCASES=cases.txt -DCASE=name -DCOMMANDS=compile_commands.json
#         -DREFERENCE=game/game.cpp -DWORK=dir -P compile_case.cmake

# The case's code and the poisoned name it must report ("-": must compile).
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

# The same command for the case's file, checked only.
separate_arguments(arguments UNIX_COMMAND "${command}")
list(FIND arguments "-o" output)
list(REMOVE_AT arguments ${output})
list(REMOVE_AT arguments ${output})
list(TRANSFORM arguments REPLACE "^${REFERENCE}$" "${source}")
execute_process(COMMAND ${arguments} -fsyntax-only
  WORKING_DIRECTORY ${directory}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

if(expected STREQUAL "-")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CASE} must compile, but:\n${err}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${CASE} compiled: the guard lets '${expected}' through")
elseif(NOT err MATCHES "poisoned \"${expected}\"")
  message(FATAL_ERROR "${CASE} failed, but not on the poisoned '${expected}':\n${err}")
endif()
