# Windows (cross) build: PCRE2 and SQLite as static libraries from QUARN_WINDOWS_PREFIX (see
# scripts/build-windows.sh), everything linked statically so the program and the DLL need only the
# system's DLLs, and the project's own jni_md.h beside the JDK's portable jni.h.
set(QUARN_WINDOWS_PREFIX "" CACHE PATH "Folder holding the static PCRE2 and SQLite built for Windows")
if(NOT EXISTS "${QUARN_WINDOWS_PREFIX}/lib/libpcre2-8.a" OR NOT EXISTS "${QUARN_WINDOWS_PREFIX}/lib/libsqlite3.a")
  message(FATAL_ERROR "QUARN_WINDOWS_PREFIX must hold lib/libpcre2-8.a and lib/libsqlite3.a (scripts/build-windows.sh builds them)")
endif()

add_library(quarn_pcre2 STATIC IMPORTED)
set_target_properties(quarn_pcre2 PROPERTIES
  IMPORTED_LOCATION "${QUARN_WINDOWS_PREFIX}/lib/libpcre2-8.a"
  INTERFACE_INCLUDE_DIRECTORIES "${QUARN_WINDOWS_PREFIX}/include"
  INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${QUARN_WINDOWS_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${QUARN_WINDOWS_PREFIX}/include")

# The C and C++ runtimes and winpthreads go into each file.
add_link_options(-static -static-libgcc -static-libstdc++)

# jni.h is portable; jni_md.h is ours (jni.h includes it by name, found through the include path).
find_package(Java 11 REQUIRED COMPONENTS Development)
file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" quarn_javac)
cmake_path(GET quarn_javac PARENT_PATH quarn_jdk_bin)
cmake_path(GET quarn_jdk_bin PARENT_PATH quarn_jdk)
if(DEFINED ENV{JAVA_HOME})
  set(quarn_jdk "$ENV{JAVA_HOME}")
endif()
set(JNI_INCLUDE_DIRS "${CMAKE_CURRENT_SOURCE_DIR}/jni/windows" "${quarn_jdk}/include")
