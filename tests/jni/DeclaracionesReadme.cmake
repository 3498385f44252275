# Checks that the README shows the Java host class as the Java host tests compile it: the same native
# declarations, in the same order, and the package that the build uses by default.
# Run with cmake -DRAIZ=<source dir> -P.

# The native method declarations of a Java text, whitespace collapsed; ";" is replaced first because
# CMake lists are separated by it.
function(declaraciones_nativas salida archivo)
  file(READ "${archivo}" texto)
  string(REPLACE ";" "@" texto "${texto}")
  string(REGEX REPLACE "[ \t\r\n]+" " " texto "${texto}")
  string(REGEX MATCHALL "((public|protected|private|static|final) )*native []A-Za-z[]+ [A-Za-z]+\\([^)]*\\)@"
         encontradas "${texto}")
  set(${salida} "${encontradas}" PARENT_SCOPE)
endfunction()

declaraciones_nativas(en_readme "${RAIZ}/README.md")
declaraciones_nativas(en_pruebas "${RAIZ}/tests/jni/ValidadorQuarn.java.in")
list(LENGTH en_pruebas n)
if(NOT n EQUAL 6)
  message(SEND_ERROR "the Java host tests declare ${n} native methods, not 6")
endif()
if(NOT en_readme STREQUAL en_pruebas)
  list(JOIN en_readme "\n" a)
  list(JOIN en_pruebas "\n" b)
  message(SEND_ERROR "README.md declares the native methods otherwise than tests/jni/ValidadorQuarn.java.in\n"
                     "README.md:\n${a}\ntests:\n${b}")
endif()

# The package the README names is the build's default.
file(STRINGS "${RAIZ}/CMakeLists.txt" linea REGEX "^set\\(QUARN_JAVA_PACKAGE \"[^\"]*\" CACHE")
string(REGEX REPLACE "^set\\(QUARN_JAVA_PACKAGE \"([^\"]*)\".*" "\\1" paquete "${linea}")
file(READ "${RAIZ}/README.md" readme)
string(FIND "${readme}" "package ${paquete};" en)
if(paquete STREQUAL "" OR en EQUAL -1)
  message(SEND_ERROR "README.md does not show the default package line \"package ${paquete};\"")
endif()
