# The portable sources (no windows.h), listed once for both builds: the
# Windows programs link them, and the native host build under the
# sanitizers tests and fuzzes them. Paths are relative to the repository.
set(FRAMEWORK_PORTABLE_SOURCES
  framework/cstring.cpp
  framework/mbcs_text.cpp
  framework/path_split.cpp
  framework/text_reader.cpp
  framework/create_attributes.cpp
  framework/fill_inserts.cpp
)
# The copy tool's portable rules are its core folder, whole.
file(GLOB COPYTOOL_PORTABLE_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR}/..
  ${CMAKE_CURRENT_LIST_DIR}/../copytool/core/*.cpp)
set(REGISTRAR_PORTABLE_SOURCES
  registrar/assoc_values.cpp
)
