# Fails the build when an object compiled for another instruction set
# defines an external symbol that another object of the module could define
# too: the linker keeps one copy of each such symbol, so it could run code of
# one instruction set where the other was meant. Allowed are the symbols that
# name the object's own namespace (NAMESPACE, its renamed Eigen) and the
# entry points listed in ENTRIES ("|"-separated demangled names).
#   cmake -DNM=nm -DOBJECTS=a.o;b.o -DNAMESPACE=ns -DENTRIES=... -P check_isa_object.cmake
execute_process(COMMAND ${NM} -g -C --defined-only ${OBJECTS}
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check_isa_object: ${NM} failed on ${OBJECTS}")
endif()
string(REPLACE "|" ";" ENTRIES "${ENTRIES}")
string(REPLACE "\n" ";" lines "${listing}")
set(stray "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]* [A-Za-z] (.*)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  if(name MATCHES "${NAMESPACE}::" OR name STREQUAL "DW.ref.__gxx_personality_v0")
    continue()
  endif()
  list(FIND ENTRIES "${name}" found)
  if(found EQUAL -1)
    string(APPEND stray "\n  ${name}")
  endif()
endforeach()
if(stray)
  message(FATAL_ERROR "check_isa_object: ${OBJECTS} defines symbols it may share with the baseline objects:${stray}")
endif()
