# Links and compiles run in Ninja's pools "link" and "compile" of sizes the memory allows: a sanitized test
# program's link takes about 2.5 GB and a compile up to 1 GB, and a build with a job per processor would run
# out of memory on a small machine. scripts/test and scripts/run size the pools and pass them in
# (-DCMAKE_JOB_POOLS="link=N;compile=M" -DCMAKE_JOB_POOL_LINK=link -DCMAKE_JOB_POOL_COMPILE=compile); a
# configure by hand that names no pools sizes them the same way (scripts/link_pool.sh).
if(NOT DEFINED CMAKE_JOB_POOLS AND NOT DEFINED CMAKE_JOB_POOL_LINK AND CMAKE_GENERATOR MATCHES "Ninja")
  execute_process(
    COMMAND bash -c "source \"$0\" && echo \"$link_jobs\" && echo \"$compile_jobs\" && echo \"$link_pool_line\""
            ${CMAKE_CURRENT_LIST_DIR}/../scripts/link_pool.sh
    OUTPUT_VARIABLE link_pool OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE link_pool_result)
  if(link_pool_result EQUAL 0 AND link_pool MATCHES "^([0-9]+)\n([0-9]+)\n(.*)$")
    set(CMAKE_JOB_POOLS link=${CMAKE_MATCH_1} compile=${CMAKE_MATCH_2})
    set(CMAKE_JOB_POOL_LINK link)
    set(CMAKE_JOB_POOL_COMPILE compile)
    message(STATUS "${CMAKE_MATCH_3}")
  else()
    message(WARNING "The job pools could not be sized; links and compiles run one per processor")
  endif()
endif()
