# Proof that the layers hold: a copy of a layer's code with one include
# against the direction must fail to build, and the same with an include
# downward must build. Each probe is one source file compiled with exactly
# what its layer sees; the test builds them one after another.
set(probe_dir "${CMAKE_BINARY_DIR}/layer-probes")
file(MAKE_DIRECTORY "${probe_dir}")
set(DUELBOARD_LAYER_PROBES)

# duelboard_layer_probe(NAME LAYER HEADER EXPECT) with EXPECT builds|fails.
function(duelboard_layer_probe name layer header expect)
  set(source "${probe_dir}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\nint duelboard_probe_${name}() { return 0; }\n")
  add_library(probe_${name} OBJECT EXCLUDE_FROM_ALL "${source}")
  target_link_libraries(probe_${name} PRIVATE ${layer})
  set(DUELBOARD_LAYER_PROBES ${DUELBOARD_LAYER_PROBES} "probe_${name}:${expect}:${header}" PARENT_SCOPE)
endfunction()

# Downward: each of these builds.
duelboard_layer_probe(duel_sees_model duelboard_duel model/duel_record.h builds)
duelboard_layer_probe(menu_sees_settings duelboard_menu settings/pref_keys.h builds)
duelboard_layer_probe(automation_sees_platform duelboard_automation platform/runtime.h builds)
duelboard_layer_probe(accessibility_sees_host_common duelboard_accessibility hosts/common/hit_test.h builds)
# Upward or sideways: each of these fails.
duelboard_layer_probe(platform_sees_model duelboard_platform model/duel_record.h fails)
duelboard_layer_probe(model_sees_settings duelboard_model settings/pref_keys.h fails)
duelboard_layer_probe(settings_sees_duel duelboard_settings duel/manager.h fails)
duelboard_layer_probe(duel_sees_tools duelboard_duel tools/counter.h fails)
duelboard_layer_probe(tools_sees_duel duelboard_tools duel/manager.h fails)
duelboard_layer_probe(duel_sees_menu duelboard_duel menu/menu.h fails)
duelboard_layer_probe(backgrounds_sees_menu duelboard_backgrounds menu/menu.h fails)
duelboard_layer_probe(ads_sees_tools duelboard_ads tools/counter.h fails)
duelboard_layer_probe(adapters_sees_app duelboard_adapters app/app_classes.h fails)
duelboard_layer_probe(accessibility_sees_settings duelboard_accessibility settings/pref_keys.h fails)
duelboard_layer_probe(host_common_sees_accessibility duelboard_host_common accessibility/reading_order.h fails)
duelboard_layer_probe(automation_sees_drive_host duelboard_automation hosts/drive/drive_app.h fails)

add_test(NAME Layering.IncludesOnlyDownward
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${DUELBOARD_LAYER_PROBES}"
                 -P "${CMAKE_SOURCE_DIR}/cmake/run_layer_probes.cmake")
# It runs the build tool in this build folder, which nothing else may do meanwhile.
set_tests_properties(Layering.IncludesOnlyDownward PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
