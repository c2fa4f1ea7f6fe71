# The tests that also run for Windows, under Wine (tools/windows/teste-windows.sh): the windows
# offscreen, the page files, the readers' search, the link check against loopback servers, the
# bookmarks, the start options, and a write that must be refused. The others watch Linux's own
# file systems, mounts and processes.
zeigerle_test(tst_seiten SOURCES pages/tst_seiten.cpp LIBS pages)
zeigerle_test(tst_schreibfehler SOURCES pages/tst_schreibfehler.cpp LIBS pages)
zeigerle_test(tst_start SOURCES start/tst_start.cpp LIBS start pages)
zeigerle_test(tst_suche SOURCES suche/tst_suche.cpp LIBS suche)
zeigerle_test(tst_lesezeichen SOURCES lesezeichen/tst_lesezeichen.cpp LIBS lesezeichen)
set_property(TEST tst_lesezeichen APPEND PROPERTY ENVIRONMENT "TZ=CET-1CEST,M3.5.0,M10.5.0/3")
zeigerle_test(tst_linkpruefung SOURCES linkpruefung/tst_linkpruefung.cpp LIBS linkpruefung testflotte)
zeigerle_test(zeigerle_fenster_test SOURCES linkentry/tst_fenster.cpp linkentry/fensterlauf.h
              LIBS linkentry_fenster testhilfe_fenster)
zeigerle_test(zeigerle_schreibschutz_test SOURCES linkentry/tst_schreibschutz.cpp linkentry/fensterlauf.h
              LIBS linkentry_fenster testhilfe_fenster)
zeigerle_test(tst_editor SOURCES editor/tst_editor.cpp editor/editorfenster.h LIBS editor_fenster testhilfe_fenster)

# Writers of this build under Wine and of the Linux build (build-test/, which the Linux suite
# leaves built) on one folder at once.
add_executable(zeigerle_last proof/zeigerle_last.cpp)
target_link_libraries(zeigerle_last PRIVATE pages editor_logik lesezeichen zeigerle_warnings)
set(ZEIGERLE_LINUX_LAST "${PROJECT_SOURCE_DIR}/build-test/tests/proof/zeigerle_last" CACHE FILEPATH
    "The Linux build's zeigerle_last for the mixed hammer")
add_test(NAME gemischt_hammer
         COMMAND sh ${PROJECT_SOURCE_DIR}/tools/windows/hammer.sh ${ZEIGERLE_LINUX_LAST} $<TARGET_FILE:zeigerle_last>)
set_tests_properties(gemischt_hammer PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)

# The same entries leave the same page on both systems.
add_test(NAME gleiche_seiten
         COMMAND sh ${PROJECT_SOURCE_DIR}/tools/windows/gleiche-seiten.sh ${ZEIGERLE_LINUX_LAST} $<TARGET_FILE:zeigerle_last>)
set_tests_properties(gleiche_seiten PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

# The entry window on Windows' own platform in a virtual display, in the fonts Wine's prefix
# gives it (the others run offscreen, in fonts of their own).
add_executable(zeigerle_schriften_test linkentry/tst_schriften.cpp linkentry/fensterlauf.h)
target_link_libraries(zeigerle_schriften_test PRIVATE linkentry_fenster testhilfe_fenster testhilfe Qt6::Test
                      zeigerle_warnings)
target_include_directories(zeigerle_schriften_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
add_test(NAME zeigerle_schriften_test
         COMMAND xvfb-run -a -s "-ac -screen 0 1280x1024x24" ${PROJECT_SOURCE_DIR}/tools/windows/wine-lauf.sh
                 $<TARGET_FILE:zeigerle_schriften_test>)
set_tests_properties(zeigerle_schriften_test PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=windows;LC_ALL=;LANG=de_DE.UTF-8;LANGUAGE=;LC_TIME=" TIMEOUT 300)

# Not a test: run by tools/windows/teste-windows.sh beside them.
add_executable(wine_halter support/wine_halter.cpp)
target_link_libraries(wine_halter PRIVATE Qt6::Core zeigerle_warnings)
