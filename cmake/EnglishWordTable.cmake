# Writes OUT, the C++ source of the English word table, from the word list at
# WORDS (one word a line): the words sorted byte by byte, without repeats or
# empty lines, each followed by a line feed, as one text in the program's
# read-only data. Without the list the text is empty.
# Run as: cmake -DWORDS=<list> -DOUT=<source> -P EnglishWordTable.cmake
set(words "")
if(EXISTS "${WORDS}" AND NOT IS_DIRECTORY "${WORDS}")
  file(READ "${WORDS}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  set(plain "${OUT}.words")
  file(WRITE "${plain}" "${text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C sort -u "${plain}"
                  OUTPUT_VARIABLE words RESULT_VARIABLE failed)
  file(REMOVE "${plain}")
  if(failed)
    message(FATAL_ERROR "The English word list ${WORDS} could not be sorted.")
  endif()
  string(REGEX REPLACE "^\n+" "" words "${words}")
  string(FIND "${words}" ")ostrinwords\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "The English word list ${WORDS} holds the text that ends the table.")
  endif()
endif()
file(WRITE "${OUT}"
  "// Made at build time from ${WORDS}.\n"
  "#include <string_view>\n"
  "namespace ostrin::platform {\n"
  "extern const std::string_view builtEnglishWords;\n"
  "const std::string_view builtEnglishWords = R\"ostrinwords(${words})ostrinwords\";\n"
  "}  // namespace ostrin::platform\n")
