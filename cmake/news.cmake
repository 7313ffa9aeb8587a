# NEWS.md is the one list of each version's changes: its top entry must
# name the project's version, and the release date, the metainfo's releases
# and the Debian changelog are made from it (packaging/news.py).
find_program(PELK_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PELK_PYTHON python3 REQUIRED)
set(PELK_NEWS ${PROJECT_SOURCE_DIR}/NEWS.md)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PELK_NEWS} ${PROJECT_SOURCE_DIR}/packaging/news.py)

# pelk_news(VARIABLE ARGUMENT...): VARIABLE set to what news.py prints.
function(pelk_news variable)
  execute_process(COMMAND ${PELK_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/news.py ${PELK_NEWS} ${ARGN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(STRIP "${error}" error)
    message(FATAL_ERROR "${error}")
  endif()
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

pelk_news(unused check ${PROJECT_VERSION})
pelk_news(PELK_RELEASE_DATE date)
string(STRIP "${PELK_RELEASE_DATE}" PELK_RELEASE_DATE)
