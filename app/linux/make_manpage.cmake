# Writes the manual page from its template and the program's own --help, so that the options
# it lists are always the ones the program takes.
#   cmake -DKAMAR=path/to/kamar -DTEMPLATE=kamar.6.in -DOUT=kamar.6 -DVERSION=x.y.z
#         -P make_manpage.cmake
execute_process(COMMAND ${KAMAR} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${KAMAR} --help failed (${status})")
endif()

# roff: a backslash is written \e, a minus sign \-, and a line may not start with a dot. The
# semicolons were kept out of CMake's lists as a placeholder until here.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Each option of the help is "  --name ARG   what it does", continued on lines that start
# with spaces only.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(in_options FALSE)
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^Options:")
    set(in_options TRUE)
  elseif(in_options AND line MATCHES "^  (-[^ ]+)( [^ ]+)?   +(.*)$")
    # The option in bold, its value in italics.
    roff("${CMAKE_MATCH_1}" flag)
    roff("${CMAKE_MATCH_2}" value)
    roff("${CMAKE_MATCH_3}" what)
    if(value)
      string(REGEX REPLACE "^ " "" value "${value}")
      set(flag "\\fB${flag}\\fR \\fI${value}\\fR")
    else()
      set(flag "\\fB${flag}\\fR")
    endif()
    string(APPEND options ".TP\n${flag}\n${what}\n")
    math(EXPR count "${count} + 1")
  elseif(in_options AND line MATCHES "^      +(.*)$")
    roff("${CMAKE_MATCH_1}" what)
    string(APPEND options "${what}\n")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no options found in the output of ${KAMAR} --help")
endif()
string(REGEX REPLACE "\n$" "" options "${options}")

set(KAMAR_OPTIONS "${options}")
set(KAMAR_VERSION "${VERSION}")
# The date of the build, or of SOURCE_DATE_EPOCH when a package build sets it.
string(TIMESTAMP KAMAR_DATE "%Y-%m-%d" UTC)
configure_file(${TEMPLATE} ${OUT} @ONLY)
