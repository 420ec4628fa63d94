# Build helpers shared by every layer. Sources are found by globbing so that adding a
# file to a layer needs no edit of a shared CMake file.

# kv_layer(NAME DIR [DEPS...]): a static library kv_NAME from DIR's sources (recursively,
# excluding main.cpp), linking DEPS publicly. A layer without sources yet is an interface
# library, so layers above it can link it already.
function(kv_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(kv_${name} STATIC ${sources})
    target_include_directories(kv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(kv_${name} PUBLIC ${ARGN})
  else()
    add_library(kv_${name} INTERFACE)
    target_include_directories(kv_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(kv_${name} INTERFACE ${ARGN})
  endif()
endfunction()

# kv_test(NAME DIR LABEL [LIBS...]): one GoogleTest executable test_NAME from DIR's sources,
# each test registered with ctest under LABEL, run headless from the build directory.
function(kv_test name dir label)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
