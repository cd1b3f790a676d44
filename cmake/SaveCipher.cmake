# Key and initialisation vector of the save-data cipher (AES-256-CBC). They are build settings:
#     cmake --preset dev -DKOIKOI_SAVE_KEY=... -DKOIKOI_SAVE_IV=...
# Stored save data can be read back only with the same pair, so a build that shares storage with an
# earlier one must keep them. The values are never printed by the build.
set(KOIKOI_SAVE_KEY "zj6vs2jkxan1x77nassq522n5wzzpxmw" CACHE STRING
    "Save-data cipher key: 32 characters, lowercase letters and digits")
set(KOIKOI_SAVE_IV "8JF4V8Mao8ArcXIR" CACHE STRING
    "Save-data cipher initialisation vector: 16 characters, letters and digits")
mark_as_advanced(KOIKOI_SAVE_KEY KOIKOI_SAVE_IV)

if(NOT KOIKOI_SAVE_KEY MATCHES "^[a-z0-9]+$" OR NOT KOIKOI_SAVE_KEY MATCHES "^................................$")
  message(FATAL_ERROR "KOIKOI_SAVE_KEY must be 32 characters of lowercase letters and digits")
endif()
if(NOT KOIKOI_SAVE_IV MATCHES "^[A-Za-z0-9]+$" OR NOT KOIKOI_SAVE_IV MATCHES "^................$")
  message(FATAL_ERROR "KOIKOI_SAVE_IV must be 16 characters of letters and digits")
endif()

# koikoi_save_cipher_header(DIR): writes DIR/data/SaveCipherConfig.h with the two values.
function(koikoi_save_cipher_header dir)
  configure_file(${PROJECT_SOURCE_DIR}/src/data/SaveCipherConfig.h.in ${dir}/data/SaveCipherConfig.h @ONLY)
endfunction()
