# The Windows packages of the window program, made from the mingw build
# (`cmake --workflow --preset windows-package`, or `cpack --preset windows`
# after a build of the mingw preset), both in build/mingw:
#
#   daxie-<version>-win64-setup.exe  a 64-bit installer with Chinese pages
#                                    (packaging/windows/NSIS.template.in)
#   daxie-<version>-win64.zip        the portable programs: daxie.exe and daxie-rmb.exe alone
#
# daxie.exe (the date window) and daxie-rmb.exe (the amount window) are linked
# statically and need nothing but Windows, so both packages hold the two
# programs and nothing else. The command-line tool stays out of them: installed without
# a change to PATH it would be of no use from a prompt, and the installer is
# for the people who use the window. `cmake --install` installs it.
#
# Both packages are made from their own install component, Program: the
# program at the top of the folder, where a Windows program lives, and
# nothing else (`cmake --install` keeps its bin/ layout).
install(TARGETS daxie daxie_rmb RUNTIME DESTINATION . COMPONENT Program EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME daxie)
set(CPACK_PACKAGE_VENDOR "The daxie developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dates and times in Chinese financial numerals")
set(CPACK_PACKAGE_HOMEPAGE_URL ${DAXIE_HOMEPAGE_URL})
set(CPACK_PACKAGE_FILE_NAME daxie-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY daxie)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY daxie)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_SOURCE_GENERATOR "")
# One package of the Program component, not one section or folder per
# component (see the per-generator settings below).
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Program;/")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows/DaxieCPackGenerators.cmake)

# The installer: its name in the Start menu and in Apps & Features is the
# application's title, as the taskbar shows it.
set(CPACK_DAXIE_PROGRAM daxie.exe)
set(CPACK_NSIS_DISPLAY_NAME "桐岫大写转换器")
set(CPACK_NSIS_PACKAGE_NAME "桐岫大写转换器")
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# The mutex the running program holds (app/win32/main.cpp), by which the
# installer and the uninstaller know that it runs.
set(CPACK_DAXIE_RUNNING_MUTEX "${DAXIE_RUNNING_MUTEX}")
# The program as its window names it (the window's caption without its
# version), read from the window's layout: the installer's boxes and its
# finish page speak of the program by this name.
file(STRINGS ${PROJECT_SOURCE_DIR}/app/form/UFrmMainLayout.h daxie_caption_line ENCODING UTF-8 REGEX "FrmMainCaption = u\"")
string(REGEX REPLACE ".*FrmMainCaption = u\"([^ \"]+).*" "\\1" CPACK_DAXIE_WINDOW_NAME "${daxie_caption_line}")
if(CPACK_DAXIE_WINDOW_NAME STREQUAL "" OR CPACK_DAXIE_WINDOW_NAME STREQUAL daxie_caption_line)
  message(FATAL_ERROR "no FrmMainCaption in app/form/UFrmMainLayout.h")
endif()
# The Start-menu shortcut's description, which Start's search reads too.
set(CPACK_DAXIE_SHORTCUT_DESCRIPTION "楠舟日期大写转换器：日期 大写 支票 银行，把日期和时间写成中文大写数字")
# The amount window's shortcut beside it, under the name on its window.
set(CPACK_DAXIE_RMB_PROGRAM daxie-rmb.exe)
set(CPACK_DAXIE_RMB_NAME "楠舟人民币大写转换器")
set(CPACK_DAXIE_RMB_SHORTCUT_DESCRIPTION "楠舟人民币大写转换器：人民币 大写 金额 支票 发票，把小写金额写成大写金额")
set(CPACK_NSIS_URL_INFO_ABOUT ${DAXIE_HOMEPAGE_URL})
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/calendar.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/calendar.ico)
# CPack finds the installer's script, NSIS.template.in, on the module path.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)

include(CPack)
