# The language of the shipped content file and printer help, chosen when building:
#   cmake -DASSISTANT_LANGUAGE=ja ...
# Every language's files are built (tests look at all of them); the chosen one is
# laid out beside the program, installed and packaged.
set(ASSISTANT_LANGUAGES en ja zh_CN zh_TW ko ru pl el tr de fr)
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
set(ASSISTANT_WINDOWS_CODE_PAGE_zh_CN CP936)
set(ASSISTANT_WINDOWS_CODE_PAGE_zh_TW CP950)
set(ASSISTANT_WINDOWS_CODE_PAGE_ko CP949)
set(ASSISTANT_WINDOWS_CODE_PAGE_ru CP1251)
set(ASSISTANT_WINDOWS_CODE_PAGE_pl CP1250)
set(ASSISTANT_WINDOWS_CODE_PAGE_el CP1253)
set(ASSISTANT_WINDOWS_CODE_PAGE_tr CP1254)
set(ASSISTANT_WINDOWS_CODE_PAGE_de CP1252)
set(ASSISTANT_WINDOWS_CODE_PAGE_fr CP1252)

# A locale of each language, for the tests that run the programs in it.
set(ASSISTANT_TEST_LOCALE_en en_US.UTF-8)
set(ASSISTANT_TEST_LOCALE_ja ja_JP.UTF-8)
set(ASSISTANT_TEST_LOCALE_zh_CN zh_CN.UTF-8)
set(ASSISTANT_TEST_LOCALE_zh_TW zh_TW.UTF-8)
set(ASSISTANT_TEST_LOCALE_ko ko_KR.UTF-8)
set(ASSISTANT_TEST_LOCALE_ru ru_RU.UTF-8)
set(ASSISTANT_TEST_LOCALE_pl pl_PL.UTF-8)
set(ASSISTANT_TEST_LOCALE_el el_GR.UTF-8)
set(ASSISTANT_TEST_LOCALE_tr tr_TR.UTF-8)
set(ASSISTANT_TEST_LOCALE_de de_DE.UTF-8)
set(ASSISTANT_TEST_LOCALE_fr fr_FR.UTF-8)

# The languages with their code pages and locales, for the tests that look at every language.
set(language_rows "")
foreach(language IN LISTS ASSISTANT_LANGUAGES)
  string(REPLACE "CP" "" number ${ASSISTANT_WINDOWS_CODE_PAGE_${language}})
  string(APPEND language_rows "    {\"${language}\", ${number}, \"${ASSISTANT_TEST_LOCALE_${language}}\"},\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/assistant_languages.h CONTENT
"// Made by cmake/language.cmake: every language that ships, with its Windows code page.
#pragma once

#include <ostream>

namespace assistant {

struct ShippedLanguage {
    const char* name;  // the folder under assets/ (English: assets/ itself)
    int codePage;
    const char* locale;  // a POSIX locale of the language, for tests
};

inline constexpr ShippedLanguage kShippedLanguages[] = {
${language_rows}};

inline void PrintTo(const ShippedLanguage& language, std::ostream* out) { *out << language.name; }

}  // namespace assistant
")
unset(language_rows)

assistant_language_dir(${ASSISTANT_LANGUAGE} language_dir)
set(ASSISTANT_CONTENT_SOURCE ${language_dir}/tarvikmon.txt)
# The content file as this build's platform reads it, made by assets/.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ASSISTANT_CONTENT_FILE ${CMAKE_BINARY_DIR}/assets/${ASSISTANT_LANGUAGE}/windows/tarvikmon.txt)
else()
  set(ASSISTANT_CONTENT_FILE ${CMAKE_BINARY_DIR}/assets/${ASSISTANT_LANGUAGE}/tarvikmon.txt)
endif()
unset(language_dir)
