# The outside headers that nearly every file needs, compiled once for all targets.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled PUBLIC fmt::fmt glm::glm nlohmann_json::nlohmann_json)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory>
    <optional> <span> <string> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# tarmavion_module(<folder> [USES <folders>...] [WRAPS <libraries>...])
# Makes src/<folder> a library, named with "_" for "/". What it wraps stays private to it.
function(tarmavion_module folder)
    cmake_parse_arguments(ARG "" "" "USES;WRAPS" ${ARGN})
    string(REPLACE "/" "_" name ${folder})
    list(TRANSFORM ARG_USES REPLACE "/" "_")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    # A sub-folder that is a module of its own, such as a mode's kit, is left to that module.
    get_property(earlier GLOBAL PROPERTY TARMAVION_MODULES)
    foreach(other ${earlier})
        if(other MATCHES "^${folder}/")
            list(FILTER sources EXCLUDE REGEX "/src/${other}/")
        endif()
    endforeach()

    # The empty file lets a module consist of headers alone.
    add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/precompiled.cpp)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name}
        PUBLIC ${ARG_USES} fmt::fmt glm::glm nlohmann_json::nlohmann_json
        PRIVATE ${ARG_WRAPS})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    # One inside an earlier module, such as a mode's kit, takes its files out of that one.
    foreach(other ${earlier})
        if(folder MATCHES "^${other}/")
            string(REPLACE "/" "_" outer ${other})
            get_target_property(outerSources ${outer} SOURCES)
            list(FILTER outerSources EXCLUDE REGEX "/src/${folder}/")
            set_property(TARGET ${outer} PROPERTY SOURCES ${outerSources})
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY TARMAVION_MODULES ${folder})
endfunction()
