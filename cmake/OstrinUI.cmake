# The user interface's modules: page models in C++, views in QML (see
# DESIGN.md, The user interface). Only these targets link Qt and run moc; the
# core modules never see it.
#
# ostrin_ui_module(<Name> [LINKS <modules...>] [PRIVATE_LINKS <libs...>]
#                  [TEST_LINKS <libs...>] [QML_FILES <files...>])
# Called from src/<Name>/CMakeLists.txt instead of ostrin_module. Makes the
# module's static library as ostrin_module does, linked to Qt Core, Gui, Qml
# and Quick, and attaches the static QML module <Name> ("import <Name>"): its
# QML files, listed here from any area folder, are found at
# qrc:/qt/qml/<Name>/<file name>, and the library's classes marked QML_ELEMENT
# are its types. The test binary <Name>Tests runs GoogleTest in one
# QGuiApplication on the offscreen platform (tests/ui/QtTestMain.cpp), links
# Qt Test for QSignalSpy, and has the QML plugins of the module and of the UI
# modules it links, so a test can load the module's views by URL. The test
# <Name>-qmllint fails on any qmllint warning in the module's QML files.
#
# ostrin_import_qml_plugins(<target> <UI modules...>): links the static QML
# plugins of those modules and of the UI modules they link, and names each with
# Q_IMPORT_QML_PLUGIN, as a program that loads their views must. The program
# puts "qrc:/qt/qml" on its engine's import path and loads views by URL.

# Every module's qmldir and type description side by side, where qmllint finds
# the modules a module imports.
set(QT_QML_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml")

function(ostrin_import_qml_plugins target)
  set(modules "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending module)
    if(NOT module IN_LIST modules)
      list(APPEND modules ${module})
      get_target_property(links ${module} OSTRIN_UI_LINKS)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(lines "// The static QML plugins of ${target}, named by ostrin_import_qml_plugins.\n")
  string(APPEND lines "#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(module IN LISTS modules)
    target_link_libraries(${target} PRIVATE ${module}plugin)
    string(APPEND lines "Q_IMPORT_QML_PLUGIN(${module}Plugin)\n")
  endforeach()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}QmlPlugins.cpp")
  file(CONFIGURE OUTPUT "${file}" CONTENT "${lines}")
  target_sources(${target} PRIVATE "${file}")
endfunction()

# Qt makes further targets for a QML module (its plugin, the compiled QML and
# the resources) and gives them the module's compile options; their code is
# generated, so our warnings are turned off there, as in the files Qt adds to
# the module's own library. Called once the module's folder is done, when Qt
# has made them all.
function(ostrin_quiet_generated_targets name)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT target MATCHES "^${name}(Tests)?$" AND NOT type MATCHES "^(UTILITY|INTERFACE_LIBRARY)$")
      target_compile_options(${target} PRIVATE -w)
    endif()
  endforeach()
  get_target_property(sources ${name} SOURCES)
  foreach(source IN LISTS sources)
    get_source_file_property(generated "${source}" GENERATED)
    if(generated)
      set_source_files_properties("${source}" PROPERTIES COMPILE_OPTIONS -w)
    endif()
  endforeach()
endfunction()

function(ostrin_ui_module name)
  cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS;TEST_LINKS;QML_FILES" ${ARGN})
  ostrin_module(${name} LINKS ${ARG_LINKS} Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick
                PRIVATE_LINKS ${ARG_PRIVATE_LINKS}
                TEST_LINKS Qt6::Test ${ARG_TEST_LINKS}
                TEST_MAIN "${PROJECT_SOURCE_DIR}/tests/ui/QtTestMain.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)

  set(ui_links "")
  foreach(link IN LISTS ARG_LINKS)
    if(TARGET ${link})
      get_target_property(is_ui ${link} OSTRIN_UI_MODULE)
      if(is_ui)
        list(APPEND ui_links ${link})
      endif()
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES OSTRIN_UI_MODULE ON OSTRIN_UI_LINKS "${ui_links}")

  foreach(file IN LISTS ARG_QML_FILES)
    get_filename_component(file_name "${file}" NAME)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${file_name}")
  endforeach()
  # QtQuick describes the value types (colours, fonts) a module's classes may
  # show; qmllint finds them through it.
  qt_add_qml_module(${name} URI ${name} VERSION 1.0 RESOURCE_PREFIX /qt/qml
                    QML_FILES ${ARG_QML_FILES} DEPENDENCIES QtQuick ${ui_links})

  cmake_language(EVAL CODE "cmake_language(DEFER CALL ostrin_quiet_generated_targets [[${name}]])")

  if(TARGET ${name}Tests)
    set_target_properties(${name}Tests PROPERTIES AUTOMOC ON)
    ostrin_import_qml_plugins(${name}Tests ${name})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  if(OSTRIN_TESTS AND ARG_QML_FILES)
    get_target_property(resources ${name} _qt_generated_qrc_files)
    set(resource_args "")
    foreach(resource IN LISTS resources)
      list(APPEND resource_args --resource "${resource}")
    endforeach()
    add_test(NAME ${name}-qmllint
             COMMAND Qt6::qmllint -I "${QT_QML_OUTPUT_DIRECTORY}" ${resource_args} ${ARG_QML_FILES}
             WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
endfunction()
