# The language of the shipped content file and printer help, chosen when building:
#   cmake -DASSISTANT_LANGUAGE=ja ...
# Every language's files are built (tests look at all of them); the chosen one is
# laid out beside the program, installed and packaged.
set(ASSISTANT_LANGUAGES en ja)
set(ASSISTANT_LANGUAGE en CACHE STRING "Language of the shipped content and help (${ASSISTANT_LANGUAGES})")
set_property(CACHE ASSISTANT_LANGUAGE PROPERTY STRINGS ${ASSISTANT_LANGUAGES})
if(NOT ASSISTANT_LANGUAGE IN_LIST ASSISTANT_LANGUAGES)
  message(FATAL_ERROR "ASSISTANT_LANGUAGE is '${ASSISTANT_LANGUAGE}'; it must be one of: ${ASSISTANT_LANGUAGES}")
endif()

# Where a language's own files lie; English is the base that every language builds on.
function(assistant_language_dir language out)
  if(language STREQUAL "en")
    set(${out} ${PROJECT_SOURCE_DIR}/assets PARENT_SCOPE)
  else()
    set(${out} ${PROJECT_SOURCE_DIR}/assets/${language} PARENT_SCOPE)
  endif()
endfunction()

# Text files are read in the system's code page on Windows (the sources are UTF-8);
# on Linux in the locale's character set, UTF-8 wherever a user reads Japanese.
set(ASSISTANT_WINDOWS_CODE_PAGE_en CP1252)
set(ASSISTANT_WINDOWS_CODE_PAGE_ja CP932)

assistant_language_dir(${ASSISTANT_LANGUAGE} language_dir)
set(ASSISTANT_CONTENT_SOURCE ${language_dir}/tarvikmon.txt)
# The content file as this build's platform reads it, made by assets/.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ASSISTANT_CONTENT_FILE ${CMAKE_BINARY_DIR}/assets/${ASSISTANT_LANGUAGE}/windows/tarvikmon.txt)
else()
  set(ASSISTANT_CONTENT_FILE ${CMAKE_BINARY_DIR}/assets/${ASSISTANT_LANGUAGE}/tarvikmon.txt)
endif()
unset(language_dir)
