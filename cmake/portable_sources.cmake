# The portable sources (no windows.h), listed once for both builds: the
# Windows programs link them, and the native host build under the
# sanitizers tests and fuzzes them. Paths are relative to the repository.
set(FRAMEWORK_PORTABLE_SOURCES
  framework/cstring.cpp
  framework/mbcs_text.cpp
  framework/path_split.cpp
  framework/text_reader.cpp
  framework/create_attributes.cpp
)
set(COPYTOOL_PORTABLE_SOURCES
  copytool/command_line.cpp
  copytool/job_script.cpp
  copytool/path_compose.cpp
  copytool/split_info_format.cpp
  copytool/dest_folders.cpp
  copytool/transfer_plan.cpp
  copytool/work_names.cpp
)
set(REGISTRAR_PORTABLE_SOURCES
  registrar/assoc_values.cpp
)
