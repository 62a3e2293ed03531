# The translations' build targets. `update_translations` runs lupdate over the
# sources into res/translations/*.ts (voskel.ts: the source texts alone;
# voskel_<language>.ts: one language). res/CMakeLists.txt compiles the
# languages with lrelease and builds them in.
add_custom_target(update_translations
  COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/Lupdate.cmake
  COMMENT "Updating res/translations/*.ts from the sources"
  VERBATIM)
