# QUILLBIN.EXE is a tiny first program followed by the leafview stub.  Bindery
# copies the stub out of it from the second occurrence of the stub signature
# (the ELF header), so the assembler refuses to write it unless the signature
# stands only at the two headers and the stub holds no archive signature.
#
# Every e-book carries the stub, so the stub is leafview stripped of its
# symbols and debug information; they stay beside it in leafview.debug, which
# the stub names through a debug link, so a crash can still be read
# (gdb looks for leafview.debug beside the program, or take it with
# `symbol-file`).  An optimised build without sanitizers fails when the stub
# grows past QUILLERY_STUB_MAX_BYTES.
add_executable(quillbin_head stub/quillbin_head.cpp)
set_target_properties(quillbin_head PROPERTIES OUTPUT_NAME quillbin-head)

add_executable(assemble_quillbin stub/assemble_quillbin.cpp)
target_link_libraries(assemble_quillbin PRIVATE quillery_shared)

if(QUILLERY_SANITIZE OR QUILLERY_FUZZ OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(QUILLERY_STUB_LIMIT_DEFAULT 0)  # instrumented and unoptimised stubs are checked for signatures only
else()
  set(QUILLERY_STUB_LIMIT_DEFAULT 3145728)
endif()
set(QUILLERY_STUB_MAX_BYTES ${QUILLERY_STUB_LIMIT_DEFAULT} CACHE STRING
    "Largest stub QUILLBIN.EXE may carry, in bytes (0: unchecked)")

set(STUB_DEBUG ${CMAKE_BINARY_DIR}/leafview.debug)
set(STUB_STRIPPED ${CMAKE_BINARY_DIR}/leafview.stub)
add_custom_command(
  OUTPUT ${STUB_STRIPPED} ${STUB_DEBUG}
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:leafview> ${STUB_DEBUG}
  COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${STUB_DEBUG} $<TARGET_FILE:leafview> ${STUB_STRIPPED}
  DEPENDS leafview
  COMMENT "Stripping the leafview stub (debug information kept in leafview.debug)"
  VERBATIM)

set(QUILLBIN ${CMAKE_BINARY_DIR}/QUILLBIN.EXE)
add_custom_command(
  OUTPUT ${QUILLBIN}
  COMMAND assemble_quillbin $<TARGET_FILE:quillbin_head> ${STUB_STRIPPED} ${QUILLBIN} ${QUILLERY_STUB_MAX_BYTES}
  DEPENDS quillbin_head ${STUB_STRIPPED} assemble_quillbin
  COMMENT "Assembling QUILLBIN.EXE and checking its signatures and size"
  VERBATIM)
add_custom_target(quillbin ALL DEPENDS ${QUILLBIN})
