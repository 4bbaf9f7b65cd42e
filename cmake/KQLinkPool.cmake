# Links run in Ninja's pool "link" of a size the memory allows, while compiles keep a job per processor:
# a sanitized test program's link takes about 2 GB, and a build with a job per processor would run out of
# memory linking them all at once. scripts/test and scripts/run size the pool and pass it in
# (-DCMAKE_JOB_POOLS=link=N -DCMAKE_JOB_POOL_LINK=link); a configure by hand that names no pools sizes it
# the same way (scripts/link_pool.sh).
if(NOT DEFINED CMAKE_JOB_POOLS AND NOT DEFINED CMAKE_JOB_POOL_LINK AND CMAKE_GENERATOR MATCHES "Ninja")
  execute_process(
    COMMAND bash -c "source \"$0\" && echo \"$link_jobs\" && echo \"$link_pool_line\""
            ${CMAKE_CURRENT_LIST_DIR}/../scripts/link_pool.sh
    OUTPUT_VARIABLE link_pool OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE link_pool_result)
  if(link_pool_result EQUAL 0 AND link_pool MATCHES "^([0-9]+)\n(.*)$")
    set(CMAKE_JOB_POOLS link=${CMAKE_MATCH_1})
    set(CMAKE_JOB_POOL_LINK link)
    message(STATUS "${CMAKE_MATCH_2}")
  else()
    message(WARNING "The link pool could not be sized; links run as many at a time as compiles")
  endif()
endif()
