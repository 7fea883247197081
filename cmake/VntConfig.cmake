# One configuration target that every target of ours links: language level,
# warnings as errors, sanitizers. Third-party code never sees these flags.
add_library(vnt_config INTERFACE)
target_compile_features(vnt_config INTERFACE cxx_std_20)
target_compile_options(vnt_config INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wno-missing-field-initializers)
target_compile_definitions(vnt_config INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  $<$<CONFIG:Release>:_FORTIFY_SOURCE=2>)
# Every function and datum in a section of its own, so that the linker can
# drop what the program never reaches (see vnt_release_link_options).
target_compile_options(vnt_config INTERFACE $<$<CONFIG:Release>:-ffunction-sections -fdata-sections>)
if(VNT_BUILD_FUZZ)
  # Our libraries carry coverage instrumentation so the fuzzers are guided by
  # the code they exercise, not only by the few lines of each target.
  target_compile_options(vnt_config INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(vnt_config INTERFACE -fsanitize=address,undefined)
endif()
if(VNT_SANITIZE)
  target_compile_options(vnt_config INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vnt_config INTERFACE -fsanitize=address,undefined)
endif()

# vnt_library(NAME DIR [QT] [LINKS ...]): a static library made of every .cpp
# file of DIR (not its subfolders). QT turns on moc and links Qt Widgets; plain
# libraries must not, so the core stays free of widget code.
function(vnt_library name dir)
  cmake_parse_arguments(ARG "QT" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    # A layer with headers only (or none yet) still takes part in the link graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE vnt_config ${ARG_LINKS})
    if(ARG_QT)
      target_link_libraries(${name} INTERFACE Qt6::Widgets)
    endif()
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vnt_config ${ARG_LINKS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
  endif()
endfunction()
