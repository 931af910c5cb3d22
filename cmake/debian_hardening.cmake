# Debian's hardening flags, as dpkg-buildflags gives them to a package, for every target of a Linux
# build: fortified C library calls, the stack protector, format checks, a relocation table made
# read-only and bound at start-up, and a position-independent program. The build type keeps its
# own optimisation and debug information (Release -O3), so dpkg-buildflags' -g and -O2 are dropped.
# KARUNEMO_HARDENING_FLAGS lists what was added, for the benchmark to print.
option(KARUNEMO_HARDENING
       "Build with Debian's hardening flags (Linux). The sanitizer and fuzz presets turn it off: AddressSanitizer checks the C library's calls itself and misses those that fortifying replaces."
       ON)
set(KARUNEMO_HARDENING_FLAGS "")
if(KARUNEMO_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_program(KARUNEMO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(KARUNEMO_DPKG_BUILDFLAGS)
    # Every hardening feature, bind now included, which the default leaves out; nothing of the
    # other areas (the build's paths stay as they are).
    foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
                ${KARUNEMO_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
      set(hardening_${kind} ${flags})
      list(APPEND KARUNEMO_HARDENING_FLAGS ${flags})
    endforeach()
    # Fortifying needs an optimising build: glibc warns and does nothing at -O0.
    foreach(flag IN LISTS hardening_CPPFLAGS)
      add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
    endforeach()
    foreach(flag IN LISTS hardening_CFLAGS)
      add_compile_options("$<$<COMPILE_LANGUAGE:C>:${flag}>")
    endforeach()
    foreach(flag IN LISTS hardening_CXXFLAGS)
      add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
    endforeach()
    add_link_options(${hardening_LDFLAGS})
    # Debian's compilers make programs position-independent by default, which dpkg-buildflags
    # takes for granted; said here, any compiler does.
    add_compile_options(-fPIE)
    add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
    list(APPEND KARUNEMO_HARDENING_FLAGS -fPIE -pie)
    list(REMOVE_DUPLICATES KARUNEMO_HARDENING_FLAGS)
  else()
    message(STATUS "dpkg-buildflags not found (Debian: dpkg-dev): built without Debian's "
                   "hardening flags")
  endif()
endif()
