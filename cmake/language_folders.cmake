# Lays out one program folder per language beside the program folder, where the
# launcher looks for them: languages/<language>/Assistant with the language's
# content file and hard links to the other files of Assistant/ (not to the
# starters, tarvikmon-launch and the bridge, which start the assistant), and
# languages/<language>/Parvela/Help with the language's help. So each program
# reads its content file beside itself and its help at ..\Parvela\Help. Hard links,
# not symbolic ones: the program takes its folder from /proc/self/exe, which names
# a symbolic link's target; where the file system has none, the files are copied.
#
# Variables: PRODUCT, the folder that holds Assistant/; ASSETS, the build's assets
# folder (<language>/tarvikmon.txt and <language>/Printer02.chm); LANGUAGES, their
# names separated by commas;
# IN_MANIFEST, set by the install script that includes this one, so that what it
# makes is listed among the installed files. Run with -P for the build's dist folder.
# A package's install (ASSISTANT_PACKAGING in the environment) makes no links:
# CPack would pack each as a copy, so the package's postinst links them.
cmake_minimum_required(VERSION 3.25)

file(GLOB program_files LIST_DIRECTORIES false "${PRODUCT}/Assistant/*")
list(FILTER program_files EXCLUDE REGEX "/(tarvikmon\\.txt|tarvikmon-launch|tarvikmon-bridge)$")
string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
  set(folder "${PRODUCT}/languages/${language}")
  file(MAKE_DIRECTORY "${folder}/Assistant" "${folder}/Parvela/Help")
  set(made "")
  set(linked ${program_files})
  if(DEFINED ENV{ASSISTANT_PACKAGING})
    set(linked "")
  endif()
  foreach(file IN LISTS linked)
    get_filename_component(name "${file}" NAME)
    file(REMOVE "${folder}/Assistant/${name}")
    file(CREATE_LINK "${file}" "${folder}/Assistant/${name}" COPY_ON_ERROR)
    list(APPEND made "${folder}/Assistant/${name}")
  endforeach()
  file(COPY_FILE "${ASSETS}/${language}/tarvikmon.txt" "${folder}/Assistant/tarvikmon.txt" ONLY_IF_DIFFERENT)
  list(APPEND made "${folder}/Assistant/tarvikmon.txt")
  if(EXISTS "${ASSETS}/${language}/Printer02.chm")
    file(COPY_FILE "${ASSETS}/${language}/Printer02.chm" "${folder}/Parvela/Help/Printer02.chm" ONLY_IF_DIFFERENT)
    list(APPEND made "${folder}/Parvela/Help/Printer02.chm")
  endif()
  if(IN_MANIFEST)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${made})
  endif()
endforeach()
