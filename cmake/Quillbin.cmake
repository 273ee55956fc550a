# QUILLBIN.EXE is a tiny first program followed by the leafview stub.  Bindery
# copies the stub out of it from the second occurrence of the stub signature
# (the ELF header), so the assembler refuses to write it unless the signature
# stands only at the two headers and the stub holds no archive signature.
add_executable(quillbin_head stub/quillbin_head.cpp)
set_target_properties(quillbin_head PROPERTIES OUTPUT_NAME quillbin-head)

add_executable(assemble_quillbin stub/assemble_quillbin.cpp)
target_link_libraries(assemble_quillbin PRIVATE quillery_shared)

set(QUILLBIN ${CMAKE_BINARY_DIR}/QUILLBIN.EXE)
add_custom_command(
  OUTPUT ${QUILLBIN}
  COMMAND assemble_quillbin $<TARGET_FILE:quillbin_head> $<TARGET_FILE:leafview> ${QUILLBIN}
  DEPENDS quillbin_head leafview assemble_quillbin
  COMMENT "Assembling QUILLBIN.EXE and checking its signatures"
  VERBATIM)
add_custom_target(quillbin ALL DEPENDS ${QUILLBIN})
