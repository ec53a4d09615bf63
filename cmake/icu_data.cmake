# ICU's data filtered to the items that the program uses (cmake/icu_data_items.txt),
# run at build time:
#   cmake -DARCHIVE=libicudata.a -DAR=ar -DOBJCOPY=objcopy -DICUPKG=icupkg
#         -DITEMS=icu_data_items.txt -DOUTPUT=<folder>/icudt72l.dat -P icu_data.cmake
# Debian ships the whole data only inside libicudata.a, as the read-only section
# of its one object; the output keeps its name, which is the items' prefix.
get_filename_component(work ${OUTPUT} DIRECTORY)
get_filename_component(name ${OUTPUT} NAME)
set(items ${work}/items)
# The whole package under the same name, which its items' prefix must match.
set(whole ${work}/whole/${name})
file(REMOVE_RECURSE ${items} ${work}/whole)
file(MAKE_DIRECTORY ${items} ${work}/whole)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${work} RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "ICU's data: ${ARGN} failed: ${said}")
  endif()
endfunction()

execute_process(COMMAND ${AR} t ${ARCHIVE} OUTPUT_VARIABLE member OUTPUT_STRIP_TRAILING_WHITESPACE)
run(${AR} x ${ARCHIVE} ${member})
run(${OBJCOPY} -O binary -j .rodata ${member} ${whole})
run(${ICUPKG} -x ${ITEMS} -d ${items} ${whole})
file(REMOVE ${OUTPUT})
# Fails when a converter's base table is not among the items.
run(${ICUPKG} -a ${ITEMS} -s ${items} new ${OUTPUT})
file(REMOVE ${work}/${member})
file(REMOVE_RECURSE ${items} ${work}/whole)
